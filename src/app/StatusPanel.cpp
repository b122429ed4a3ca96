/*
 * Builds the status panel: an icon beside the user and division lines, with the translator warning
 * hidden below them. fill() sets the two lines and checks at once, and every showEvent checks
 * again against the setting as it is stored now.
 */
#include "app/StatusPanel.h"

#include "core/Session.h"
#include "core/Settings.h"
#include "core/TranslatorFolder.h"

#include <QGridLayout>
#include <QLabel>
#include <QStyle>

QString StatusPanel::warningText()
{
    return QStringLiteral("Direktori ENVOX Belum Benar  !");
}

StatusPanel::StatusPanel(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("fstatus"));
    setWindowTitle(QStringLiteral("Status"));
    setAutoFillBackground(true);

    auto* picture = new QLabel;
    // A standard platform icon, so the panel needs no image resource.
    picture->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48));
    m_user = new QLabel(QStringLiteral("Nama User  : "));
    m_user->setObjectName(QStringLiteral("lblNamaUser"));
    m_division = new QLabel(QStringLiteral("Nama Divisi : "));
    m_division->setObjectName(QStringLiteral("lblNamaDivisi"));
    m_warning = new QLabel(warningText());
    m_warning->setObjectName(QStringLiteral("lblEnvox"));
    m_warning->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0); font-weight: bold;"));
    // The warning stays hidden until checkTranslator() finds that the folder lacks the program.
    m_warning->hide();

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(16, 12, 24, 12);
    layout->setHorizontalSpacing(16);
    // The icon spans all three rows, and column 1 takes the spare width.
    layout->addWidget(picture, 0, 0, 3, 1, Qt::AlignTop);
    layout->addWidget(m_user, 0, 1);
    layout->addWidget(m_division, 1, 1);
    layout->addWidget(m_warning, 2, 1);
    layout->setColumnStretch(1, 1);
    setMinimumWidth(360);
}

void StatusPanel::fill(const QString& fullName, const QString& division)
{
    // The prefixes stay fixed; an empty name leaves only the prefix.
    m_user->setText(QStringLiteral("Nama User  : ") + fullName);
    m_division->setText(QStringLiteral("Nama Divisi : ") + division);
    checkTranslator();
}

void StatusPanel::checkTranslator()
{
    // Read afresh: the settings window may have changed the folder since start-up.
    m_warning->setVisible(!translatorFound(Settings(m_session.db).value(QStringLiteral("Direktori ENVOX"))));
}

bool StatusPanel::warningShown() const
{
    // This uses isHidden rather than isVisible, so the answer still holds while the panel itself
    // is not on screen.
    return !m_warning->isHidden();
}

bool StatusPanel::translatorFound(const QString& folder)
{
    return TranslatorFolder::holdsProgram(folder);
}

void StatusPanel::showEvent(QShowEvent* event)
{
    // Checks before the panel appears, so the warning matches the current setting.
    checkTranslator();
    QWidget::showEvent(event);
}
