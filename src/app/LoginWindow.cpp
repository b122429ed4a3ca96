/*
 * Runs the login child window in two stages. masuk asks LoginService to check the typed user and
 * password. A good login normally emits loggedIn at once. A login whose password is too short is
 * held in m_pending, and the window swaps its login boxes for the change-password part.
 * simpanPassword then saves the new password through UserAccounts and emits loggedIn with the held
 * result only once the save succeeds. Both Tutup buttons only emit closeRequested.
 */
#include "app/LoginWindow.h"

#include "admin/UserAccounts.h"
#include "app/Banner.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "login/PasswordRule.h"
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
    // The login boxes accept up to 50 characters, while the new-password boxes take their limit
    // from UserAccounts::maxLength.
    m_user->setMaxLength(50);
    m_password = new QLineEdit;
    m_password->setObjectName(QStringLiteral("txtPassword"));
    m_password->setMaxLength(50);
    PasswordStyle::mask(m_password);

    m_loginPart = new QWidget;
    auto* fields = new QGridLayout(m_loginPart);
    fields->setContentsMargins(0, 0, 0, 0);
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
    fields->addLayout(buttons, 2, 0, 1, 2);

    m_changePart = new QWidget;
    m_changePart->setObjectName(QStringLiteral("pnlGantiPassword"));
    auto* notice = new QLabel(PasswordRule::changeRequestMessage());
    notice->setWordWrap(true);
    m_newPassword = new QLineEdit;
    m_newPassword->setObjectName(QStringLiteral("txtPasswordBaru"));
    m_newPassword->setMaxLength(UserAccounts::maxLength);
    PasswordStyle::mask(m_newPassword);
    m_newPasswordAgain = new QLineEdit;
    m_newPasswordAgain->setObjectName(QStringLiteral("txtUlangiPassword"));
    m_newPasswordAgain->setMaxLength(UserAccounts::maxLength);
    PasswordStyle::mask(m_newPasswordAgain);
    auto* simpanButton = new QPushButton(QStringLiteral("&Simpan"));
    simpanButton->setObjectName(QStringLiteral("cmdSimpanPassword"));
    auto* tutupChange = new QPushButton(QStringLiteral("&Tutup"));
    tutupChange->setObjectName(QStringLiteral("cmdTutupPassword"));
    auto* change = new QGridLayout(m_changePart);
    change->setContentsMargins(0, 0, 0, 0);
    change->addWidget(notice, 0, 0, 1, 2);
    change->addWidget(new QLabel(QStringLiteral("Password Baru :")), 1, 0);
    change->addWidget(m_newPassword, 1, 1);
    change->addWidget(new QLabel(QStringLiteral("Ulangi Password :")), 2, 0);
    change->addWidget(m_newPasswordAgain, 2, 1);
    auto* changeButtons = new QHBoxLayout;
    changeButtons->addStretch();
    changeButtons->addWidget(simpanButton);
    changeButtons->addWidget(tutupChange);
    change->addLayout(changeButtons, 3, 0, 1, 2);
    // The change-password part stays hidden until askForNewPassword shows it in place of the login
    // part.
    m_changePart->hide();

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 12, 16, 16);
    body->setSpacing(10);
    body->addWidget(intro);
    body->addWidget(m_loginPart);
    body->addWidget(m_changePart);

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
    connect(m_newPassword, &QLineEdit::returnPressed, this, &LoginWindow::simpanPassword);
    connect(m_newPasswordAgain, &QLineEdit::returnPressed, this, &LoginWindow::simpanPassword);
    connect(simpanButton, &QPushButton::clicked, this, &LoginWindow::simpanPassword);
    connect(tutupChange, &QPushButton::clicked, this, &LoginWindow::closeRequested);
    // Each of the four entry boxes gets the same lilac colour from FocusColours, whichever part is
    // showing.
    auto* colours = new FocusColours(this);
    colours->watch(m_user, FocusColours::LeaveColour::Lilac);
    colours->watch(m_password, FocusColours::LeaveColour::Lilac);
    colours->watch(m_newPassword, FocusColours::LeaveColour::Lilac);
    colours->watch(m_newPasswordAgain, FocusColours::LeaveColour::Lilac);
    // Focusing the window itself lands in the user-name box. askForNewPassword and simpanPassword
    // move this proxy when the visible part changes.
    setFocusProxy(m_user);
}

void LoginWindow::masuk()
{
    const LoginService::Result user = LoginService(m_session).login(m_user->text(), m_password->text());
    // On a refused login both boxes are emptied and the cursor goes back to the user name, so the
    // next try starts clean. No message is shown here.
    if (!user.ok) {
        m_user->clear();
        m_password->clear();
        m_user->setFocus();
        return;
    }
    // The password box is emptied on success too, so the typed password does not linger once the
    // window moves on.
    m_password->clear();
    // A too-short password does not log the user in yet. The result waits in m_pending until a new
    // password is saved.
    if (user.passwordTooShort) {
        m_pending = user;
        askForNewPassword();
        return;
    }
    emit loggedIn(user);
}

void LoginWindow::askForNewPassword()
{
    m_loginPart->hide();
    m_changePart->show();
    setFocusProxy(m_newPassword);
    // The change part differs in size from the login part, so the frame holding this window is
    // resized to fit it.
    if (QWidget* frame = parentWidget())
        frame->adjustSize();
    m_newPassword->setFocus();
}

void LoginWindow::simpanPassword()
{
    // The user is identified by the pending login's userId, read as a number. Both new-password
    // boxes are cleared whatever the outcome.
    const Outcome saved = UserAccounts(m_session).changePassword(m_pending.userId.toLongLong(), m_newPassword->text(),
                                                                 m_newPasswordAgain->text());
    m_newPassword->clear();
    m_newPasswordAgain->clear();
    const QString title = QStringLiteral("Pabeka");
    // On a failed save the window stays on the change part with the boxes empty, so the user types
    // both passwords again.
    if (!saved) {
        m_session.prompter.warning(title, saved.message);
        m_newPassword->setFocus();
        return;
    }
    m_session.prompter.info(title, saved.message);
    // The login part is restored before loggedIn is emitted, so the window is back in its first
    // state if it is shown again.
    m_changePart->hide();
    m_loginPart->show();
    setFocusProxy(m_user);
    emit loggedIn(m_pending);
}
