#pragma once
#include "login/LoginService.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
struct Session;

// The borderless login child window `flogin`: user name and password boxes, "&Masuk" and
// "&Tutup". It only reads its boxes and asks LoginService; what a login unlocks is the main
// window's business (loggedIn), and so is ending the program (closeRequested).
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

private:
    Session& m_session;
    QLineEdit* m_user = nullptr;
    QLineEdit* m_password = nullptr;
};
