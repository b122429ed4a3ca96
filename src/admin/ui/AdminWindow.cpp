/*
 * Builds the shared children of the administration windows and handles their keys. Each box made
 * by textBox() keeps its own limit in a dynamic property, so showStored() can widen the limit for
 * a longer stored value and emptyBox() can bring it back. keyPressEvent() turns Escape into
 * closeWindow() and Enter into a click on the default button. sizeHint() reports the size set
 * through setPreferredSize().
 */
#include "admin/ui/AdminWindow.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {
// The number of characters a box takes when typed into.
constexpr const char* kLimit = "pabekaLimit";
} // namespace

AdminWindow::AdminWindow(Session& session, const QString& objectName, const QString& caption, QWidget* parent)
    : QWidget(parent), m_session(session)
{
    setObjectName(objectName);
    setWindowTitle(caption);
}

QLabel* AdminWindow::heading(const QString& text)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("heading"));
    QFont font = label->font();
    // The heading's point size is 1.6 times the label's inherited size, in bold.
    font.setPointSizeF(font.pointSizeF() * 1.6);
    font.setBold(true);
    label->setFont(font);
    return label;
}

QPushButton* AdminWindow::button(const QString& objectName, const QString& text)
{
    auto* b = new QPushButton(text, this);
    b->setObjectName(objectName);
    // Outside a dialog a push button takes Enter only when asked to.
    b->setAutoDefault(true);
    return b;
}

QLineEdit* AdminWindow::textBox(const QString& objectName, int maxLength, int widthChars)
{
    auto* b = new QLineEdit(this);
    b->setObjectName(objectName);
    b->setMaxLength(maxLength);
    b->setProperty(kLimit, maxLength);
    // This is the average width of an upper-case letter, measured over the whole alphabet with
    // integer division. The extra 16 pixels leave room for the frame. For example, with a
    // 260-pixel alphabet and widthChars 20, the box is 10 * 20 + 16 = 216 pixels wide.
    const int upperCaseChar = b->fontMetrics().horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ")) / 26;
    b->setFixedWidth(upperCaseChar * widthChars + 16);
    return b;
}

void AdminWindow::showStored(QLineEdit* box, const QString& text)
{
    // The limit is raised before setText() so the text is not cut to the old limit. With limit 50
    // and a 60-character text, the limit becomes 60.
    box->setMaxLength(qMax(box->property(kLimit).toInt(), static_cast<int>(text.size())));
    box->setText(text);
}

void AdminWindow::emptyBox(QLineEdit* box)
{
    box->clear();
    // A box not made by textBox() has no property, so toInt() gives 0 and its limit is left alone.
    if (const int limit = box->property(kLimit).toInt(); limit > 0)
        box->setMaxLength(limit);
}

void AdminWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        closeWindow();
        return;
    }
    // Enter is taken only while the default button is enabled and visible. Otherwise the key goes
    // on to QWidget's handling.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_default && m_default->isEnabled() &&
        m_default->isVisible()) {
        m_default->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

QSize AdminWindow::sizeHint() const
{
    // expandedTo() keeps the larger of each dimension, so a layout needing more room still gets
    // it.
    return m_preferred.isValid() ? m_preferred.expandedTo(minimumSizeHint()) : QWidget::sizeHint();
}

void AdminWindow::closeWindow()
{
    // Closing the frame, not just this widget, is what gives the main window its menus back.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}
