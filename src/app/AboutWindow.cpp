/*
 * Shows the program's version and the bank and branch values that the caller sets through
 * `setBankValues`; those labels stay empty until it is called. The About and Version History
 * buttons only emit signals, so opening the text windows is up to whoever connects to them. Tutup
 * closes the window through `ChildWindow`.
 */
#include "app/AboutWindow.h"

#include "core/ProgramVersion.h"
#include "widgets/ChildWindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// Value labels can be selected with the mouse so that their text can be copied.
QLabel* valueLabel(const char* name)
{
    auto* label = new QLabel;
    label->setObjectName(QString::fromLatin1(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}
} // namespace

AboutWindow::AboutWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fabout"));
    setWindowTitle(QStringLiteral("About"));

    auto* picture = new QLabel;
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));

    m_bank = valueLabel("lbank");
    m_branch = valueLabel("lcabang");
    m_bankCode = valueLabel("lkode_bank");
    m_branchCode = valueLabel("lkode_cabang");
    auto* version = new QLabel(QStringLiteral("Pabeka  ") + ProgramVersion::text());
    version->setObjectName(QStringLiteral("lversi"));

    auto* rows = new QGridLayout;
    rows->setHorizontalSpacing(12);
    // Each entry becomes one grid row: caption in column 0, a colon in column 1 and the value in
    // column 2.
    const QList<QPair<QString, QLabel*>> entries{{QStringLiteral("Bank"), m_bank},
                                                 {QStringLiteral("Cabang"), m_branch},
                                                 {QStringLiteral("Kode Bank"), m_bankCode},
                                                 {QStringLiteral("Kode Cabang"), m_branchCode},
                                                 {QStringLiteral("Versi"), version}};
    for (int i = 0; i < entries.size(); ++i) {
        rows->addWidget(new QLabel(entries.at(i).first), i, 0);
        rows->addWidget(new QLabel(QStringLiteral(":")), i, 1);
        rows->addWidget(entries.at(i).second, i, 2);
    }
    // Only the value column stretches, and it is kept at least 200 pixels wide, so values set
    // later have room.
    rows->setColumnStretch(2, 1);
    rows->setColumnMinimumWidth(2, 200);

    auto* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addLayout(rows, 1);

    auto* updated = new QLabel(QStringLiteral("Update Terakhir :    28-05-2015 09:43"));

    auto* aboutButton = new QPushButton(QStringLiteral("&About"));
    aboutButton->setObjectName(QStringLiteral("cmdAbout"));
    auto* versionButton = new QPushButton(QStringLiteral("&Version History"));
    versionButton->setObjectName(QStringLiteral("cmdVersion"));
    auto* tutupButton = new QPushButton(QStringLiteral("&Tutup"));
    tutupButton->setObjectName(QStringLiteral("cmdTutup"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(aboutButton);
    buttons->addWidget(versionButton);
    buttons->addStretch();
    buttons->addWidget(tutupButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addLayout(top);
    layout->addWidget(updated);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    // The buttons only forward their clicks as signals; this window opens nothing itself.
    connect(aboutButton, &QPushButton::clicked, this, &AboutWindow::aboutRequested);
    connect(versionButton, &QPushButton::clicked, this, &AboutWindow::versionRequested);
    connect(tutupButton, &QPushButton::clicked, this, [this] { ChildWindow::close(this); });
}

// Only sets the four label texts, so it can be called at any time after construction and again to
// change them.
void AboutWindow::setBankValues(const QString& bank, const QString& branch, const QString& bankCode,
                                const QString& branchCode)
{
    m_bank->setText(bank);
    m_branch->setText(branch);
    m_bankCode->setText(bankCode);
    m_branchCode->setText(branchCode);
}
