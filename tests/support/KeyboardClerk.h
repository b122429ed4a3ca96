#pragma once
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>

// A clerk at the keyboard in front of the program's message boxes: reads each box as it comes up
// and presses Enter. Enter goes where the keyboard is: to the box, or to whatever window came up
// over it. Records what each answered box said and each other modal window found up beside a box.
class KeyboardClerk : public QObject
{
public:
    // The first box is read for `firstReading` milliseconds before Enter, the others at once.
    explicit KeyboardClerk(int firstReading = 0) : m_firstReading(firstReading)
    {
        connect(&m_look, &QTimer::timeout, this, &KeyboardClerk::look);
        m_look.start(5);
    }

    QStringList answered; // the text of each box, as Enter answered it
    QStringList covered;  // "<box text> with <window title>", once for each modal window beside a box

private:
    void look()
    {
        QMessageBox* box = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible())
                box = b;
        if (!box)
            return;
        // Another modal window up beside the box lies over it or behind it; either way it stands
        // between the clerk and the message.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w == box || !w->isVisible() || w->windowModality() == Qt::NonModal)
                continue;
            const QString entry = box->text() + QStringLiteral(" with ") + w->windowTitle();
            if (!covered.contains(entry))
                covered << entry;
        }
        QWidget* top = QApplication::activeModalWidget();
        if (box != m_box) {
            m_box = box;
            m_reading.start();
        }
        if (m_reading.elapsed() < (answered.isEmpty() ? m_firstReading : 0))
            return;
        QWidget* target = top ? top : box;
        if (target == box)
            answered << box->text();
        // Enter where the keyboard is; a window over the box that Enter did not send away gets
        // Escape next.
        const bool again = target != box && target == m_cover;
        m_cover = target == box ? nullptr : target;
        QTest::keyClick(target->focusWidget() ? target->focusWidget() : target,
                        again ? Qt::Key_Escape : Qt::Key_Return);
    }

    QTimer m_look;
    QPointer<QMessageBox> m_box;
    QPointer<QWidget> m_cover;
    QElapsedTimer m_reading;
    int m_firstReading;
};
