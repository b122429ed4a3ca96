#pragma once
#include <QDialog>
#include <functional>

class Prompter;
class QLineEdit;

// Asks, on the very first start of a new database, for the folder of the older installation
// whose data is carried over. Ok is refused until the folder holds a pabeka.db; Cancel (or
// closing the dialog) means the program must end.
class PreviousVersionDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PreviousVersionDialog(Prompter& prompter, QWidget* parent = nullptr);

    QString folder() const;
    void setFolder(const QString& folder);
    // Replaces the folder-selection dialog of "Ubah" (it returns "" when cancelled).
    void setFolderChooser(std::function<QString()> chooser) { m_chooser = std::move(chooser); }

    // Shows the dialog modally; the chosen folder, or "" when the user cancelled.
    static QString choose(Prompter& prompter);

public slots:
    void ubah();
    void ok();

private:
    Prompter& m_prompter;
    QLineEdit* m_folder = nullptr;
    std::function<QString()> m_chooser;
};
