#pragma once
#include <QWidget>

class QLabel;
struct Session;

// The borderless child window `fstatus` shown after login: who is logged in, their division, and
// a red warning while the translator program cannot be found in the folder of setting
// 'Direktori ENVOX'. The check runs every time the panel shows, so a corrected setting clears it.
class StatusPanel : public QWidget
{
    Q_OBJECT

public:
    explicit StatusPanel(Session& session, QWidget* parent = nullptr);

    void fill(const QString& fullName, const QString& division);
    void checkTranslator();
    bool warningShown() const;

    // True when `folder` holds the translator program ENVOX.EXE: the name compared without regard
    // to letter case, with or without the ".EXE" ending. An empty folder never holds it.
    static bool translatorFound(const QString& folder);
    static QString warningText();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Session& m_session;
    QLabel* m_user = nullptr;
    QLabel* m_division = nullptr;
    QLabel* m_warning = nullptr;
};
