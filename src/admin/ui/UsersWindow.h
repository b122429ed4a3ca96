#pragma once
#include <QWidget>
#include <memory>

class QComboBox;
class QLineEdit;
class QStandardItemModel;
class QTreeView;
class UserAccounts;
struct Session;

// `Fuser_list`, heading "Pengguna": the people who may log in and their division. Clicking a row
// puts the user into the boxes for editing; "&Baru" starts a new one; "&Simpan" saves, "&Hapus"
// makes the selected user inactive, "Tam&pilkan" reads the list again.
//
// Stored passwords are hashes and never come back into the window: the password boxes stay empty
// when a user is picked, and left empty they keep the user's password. A new password is typed
// twice. Both password boxes are emptied after every save and whenever the window hides, so no
// password outlives its use in a widget.
class UsersWindow : public QWidget
{
    Q_OBJECT

public:
    explicit UsersWindow(Session& session, QWidget* parent = nullptr);
    ~UsersWindow() override;

    QTreeView* list() const { return m_list; }
    // The User_id of the user being edited; "" for a new one.
    QString editedId() const { return m_editedId; }

    // The row of a user id in the list as shown (after sorting), -1 when absent.
    int rowOfUser(qint64 id) const;

public slots:
    void tampilkan();
    void baru();
    void simpan();
    void hapus();
    void tutup();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void showRow(int row);
    void forgetPasswords();
    void selectUser(qint64 id);
    void info(const QString& text);

    Session& m_session;
    std::unique_ptr<UserAccounts> m_accounts;
    QLineEdit* m_user;
    QLineEdit* m_password;
    QLineEdit* m_passwordAgain;
    QLineEdit* m_fullName;
    QComboBox* m_division;
    QTreeView* m_list;
    QStandardItemModel* m_model;
    QString m_editedId;
};
