#include "app/GuiPrompter.h"

#include "widgets/ProgressWindow.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>

namespace {
// Room a title bar takes besides its text: the window's icon and its close button.
constexpr int titleBarExtra = 96;

QMessageBox::Icon boxIcon(Prompter::Icon icon)
{
    switch (icon) {
    case Prompter::Icon::Information:
        return QMessageBox::Information;
    case Prompter::Icon::Warning:
        return QMessageBox::Warning;
    case Prompter::Icon::Critical:
        return QMessageBox::Critical;
    case Prompter::Icon::Question:
        return QMessageBox::Question;
    case Prompter::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}
} // namespace

void GuiPrompter::prepare(QMessageBox& box, const QString& title, const QString& text, Icon icon, Buttons buttons)
{
    box.setWindowTitle(title);
    box.setText(text);
    box.setIcon(boxIcon(icon));
    switch (buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
        break;
    case Buttons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        break;
    }
    const QList<QPair<QMessageBox::StandardButton, QString>> texts{{QMessageBox::Ok, QStringLiteral("OK")},
                                                                   {QMessageBox::Cancel, QStringLiteral("Batal")},
                                                                   {QMessageBox::Yes, QStringLiteral("Ya")},
                                                                   {QMessageBox::No, QStringLiteral("Tidak")}};
    for (const auto& [which, label] : texts)
        if (QAbstractButton* b = box.button(which))
            b->setText(label);

    // A box is as wide as its text, and " Invalid date" is narrower than most titles: without room
    // for the title, the title bar cuts it.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        QFont titleFont = box.font();
        titleFont.setBold(true);
        const int width = QFontMetrics(titleFont).horizontalAdvance(title) + titleBarExtra;
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
}

Prompter::Answer GuiPrompter::ask(const QString& title, const QString& text, Icon icon, Buttons buttons)
{
    // Work in progress steps aside: a question it asks or a report it gives is read and answered
    // in front of everything else.
    ProgressWindow::makeWayForMessages();
    QWidget* parent = m_parent ? m_parent.data() : QApplication::activeWindow();
    if (auto* progress = qobject_cast<ProgressWindow*>(parent))
        parent = progress->parentWidget() ? progress->parentWidget()->window() : nullptr;
    QMessageBox box(parent);
    prepare(box, title, text, icon, buttons);
    const int clicked = box.exec();
    // The keyboard goes back to the window the message was about, even where no window manager
    // hands it over.
    if (parent)
        parent->window()->activateWindow();
    switch (clicked) {
    case QMessageBox::Cancel:
        return Answer::Cancel;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        // Closing an OK/Cancel box by its title bar counts as Cancel, a Yes/No box as No.
        if (buttons == Buttons::OkCancel && box.clickedButton() != box.button(QMessageBox::Ok))
            return Answer::Cancel;
        if (buttons == Buttons::YesNo)
            return Answer::No;
        return Answer::Ok;
    }
}
