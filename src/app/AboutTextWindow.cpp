#include "app/AboutTextWindow.h"

#include "app/AppLog.h"
#include "core/FileHelpers.h"
#include "widgets/ChildWindow.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

AboutTextWindow* AboutTextWindow::aboutText(const QString& dataDir, QWidget* parent)
{
    return new AboutTextWindow(QStringLiteral("fabout1"), QStringLiteral("About"), QStringLiteral("About"),
                               dataDir + QStringLiteral("/about.txt"), parent);
}

AboutTextWindow* AboutTextWindow::versionHistory(const QString& dataDir, QWidget* parent)
{
    return new AboutTextWindow(QStringLiteral("fversion"), QStringLiteral("About"), QStringLiteral("Version"),
                               dataDir + QStringLiteral("/version.txt"), parent);
}

AboutTextWindow::AboutTextWindow(const QString& objectName, const QString& caption, const QString& heading,
                                 const QString& file, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(objectName);
    setWindowTitle(caption);

    auto* title = new QLabel(heading);
    QFont big = title->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    title->setFont(big);

    m_text = new QTextEdit;
    m_text->setObjectName(QStringLiteral("rtbText"));
    m_text->setReadOnly(true);
    m_text->setMinimumSize(480, 300);
    QFile f(file);
    if (f.open(QIODevice::ReadOnly))
        m_text->setPlainText(FileHelpers::decodeText(f.readAll()));
    else
        qCDebug(lcApp).noquote() << "no text to show:" << file << f.errorString();

    auto* tutupButton = new QPushButton(QStringLiteral("&Tutup"));
    tutupButton->setObjectName(QStringLiteral("cmdTutup"));
    tutupButton->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(tutupButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(m_text, 1);
    layout->addLayout(buttons);

    connect(tutupButton, &QPushButton::clicked, this, [this] { ChildWindow::close(this); });
    setFocusProxy(tutupButton);
}

QString AboutTextWindow::text() const
{
    return m_text->toPlainText();
}
