#pragma once
#include <QWidget>

class QLabel;

// The about child window `fabout`: the bank this installation belongs to and the program's
// version. "About" and "Version History" ask for the two text windows; "Tutup" closes it.
class AboutWindow : public QWidget
{
    Q_OBJECT

public:
    explicit AboutWindow(QWidget* parent = nullptr);

    void setBankValues(const QString& bank, const QString& branch, const QString& bankCode, const QString& branchCode);

signals:
    void aboutRequested();
    void versionRequested();

private:
    QLabel* m_bank = nullptr;
    QLabel* m_branch = nullptr;
    QLabel* m_bankCode = nullptr;
    QLabel* m_branchCode = nullptr;
};
