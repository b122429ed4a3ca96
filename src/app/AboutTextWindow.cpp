#include "app/AboutTextWindow.h"

#include "app/AppLog.h"
#include "core/FileHelpers.h"
#include "widgets/ChildWindow.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
// Within a 1366x768 screen with room for the frame's borders.
constexpr int minTextWidth = 480;
constexpr int maxTextWidth = 1100;
constexpr int minTextHeight = 300;

// Pixels the longest line of the box's text needs, with the box's frame and scroll bar.
int widestLine(const QTextEdit* box)
{
    const QFontMetrics metrics(box->font());
    int widest = 0;
    for (const QString& line : box->toPlainText().split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest + 2 * box->frameWidth() + int(box->document()->documentMargin() * 2) +
           box->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
}
} // namespace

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
    // The files are laid out by hand in lines and columns, so they keep their own line breaks in
    // an even-width font, and the box is as wide as their longest line as long as the frame has
    // room for it.
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_text->setLineWrapMode(QTextEdit::NoWrap);
    QFile f(file);
    if (f.open(QIODevice::ReadOnly))
        m_text->setPlainText(FileHelpers::decodeText(f.readAll()));
    else
        qCDebug(lcApp).noquote() << "no text to show:" << file << f.errorString();
    m_text->setMinimumSize(qBound(minTextWidth, widestLine(m_text), maxTextWidth), minTextHeight);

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
