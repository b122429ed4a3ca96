#pragma once
#include "login/LoginService.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
struct Session;

// The borderless login child window `flogin`: user name and password boxes, "&Masuk" and
// "&Tutup". It only reads its boxes and asks LoginService; what a login unlocks is the main
// window's business (loggedIn), and so is ending the program (closeRequested).
//
// A user whose password is shorter than a new one may be (PasswordRule) is logged in only after
// choosing a new one: the window then shows the boxes `txtPasswordBaru` and `txtUlangiPassword`
// and "&Simpan" (`cmdSimpanPassword`) in place of the login boxes.
class LoginWindow : public QWidget
{
    Q_OBJECT

public:
    explicit LoginWindow(Session& session, QWidget* parent = nullptr);

    static QString introText();

signals:
    void loggedIn(const LoginService::Result& user);
    void closeRequested();

public slots:
    void masuk();
    void simpanPassword();

private:
    void askForNewPassword();

    Session& m_session;
    QLineEdit* m_user = nullptr;
    QLineEdit* m_password = nullptr;
    QWidget* m_loginPart = nullptr;
    QWidget* m_changePart = nullptr;
    QLineEdit* m_newPassword = nullptr;
    QLineEdit* m_newPasswordAgain = nullptr;
    LoginService::Result m_pending; // the login waiting for its new password
};
