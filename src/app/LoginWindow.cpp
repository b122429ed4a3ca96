#include "app/LoginWindow.h"

#include "app/Banner.h"
#include "widgets/FocusColours.h"
#include "widgets/PasswordStyle.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QString LoginWindow::introText()
{
    return QStringLiteral("Masukkan  username  dan  password untuk dapat menggunakan program pabeka. otorisasi ini "
                          "digunakan untuk menghindari pemakaian dari pihak yang tidak berkepentingan.");
}

LoginWindow::LoginWindow(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("flogin"));
    setWindowTitle(QStringLiteral("Login"));

    auto* intro = new QLabel(introText());
    intro->setWordWrap(true);

    m_user = new QLineEdit;
    m_user->setObjectName(QStringLiteral("txtUserName"));
    m_user->setMaxLength(50);
    m_password = new QLineEdit;
    m_password->setObjectName(QStringLiteral("txtPassword"));
    m_password->setMaxLength(50);
    PasswordStyle::mask(m_password);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Username :")), 0, 0);
    fields->addWidget(m_user, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Password  :")), 1, 0);
    fields->addWidget(m_password, 1, 1);

    auto* masukButton = new QPushButton(QStringLiteral("&Masuk"));
    masukButton->setObjectName(QStringLiteral("cmdMasuk"));
    masukButton->setDefault(true);
    auto* tutupButton = new QPushButton(QStringLiteral("&Tutup"));
    tutupButton->setObjectName(QStringLiteral("cmdTutup"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(masukButton);
    buttons->addWidget(tutupButton);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 12, 16, 16);
    body->setSpacing(10);
    body->addWidget(intro);
    body->addLayout(fields);
    body->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new Banner(QStringLiteral("PABEKA")));
    layout->addLayout(body);
    setFixedWidth(400);

    // A child window is no dialog, so the default button needs Enter wired by hand.
    connect(m_user, &QLineEdit::returnPressed, this, &LoginWindow::masuk);
    connect(m_password, &QLineEdit::returnPressed, this, &LoginWindow::masuk);
    connect(masukButton, &QPushButton::clicked, this, &LoginWindow::masuk);
    connect(tutupButton, &QPushButton::clicked, this, &LoginWindow::closeRequested);
    auto* colours = new FocusColours(this);
    colours->watch(m_user, FocusColours::LeaveColour::Lilac);
    colours->watch(m_password, FocusColours::LeaveColour::Lilac);
    setFocusProxy(m_user);
}

void LoginWindow::masuk()
{
    const LoginService::Result user = LoginService(m_session).login(m_user->text(), m_password->text());
    if (!user.ok) {
        m_user->clear();
        m_password->clear();
        m_user->setFocus();
        return;
    }
    m_password->clear();
    emit loggedIn(user);
}
