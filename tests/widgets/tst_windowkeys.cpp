/*
 * Builds a child window with WindowKeys installed and checks how Return, keypad Enter and Escape
 * are routed. A focused button is pressed, a list or tick box presses the default button, a text
 * box keeps its Enter, and Escape from a box, a list or a button calls the close callback. Window
 * counts callback calls in closed, so tests can tell a close request from a button press. A window
 * installed without a callback is expected to keep Escape to itself, and defaultButton skips a
 * disabled default.
 */
#include "widgets/WindowKeys.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtTest>

// A child window as the program builds them: a box, a list, a tick box, an ordinary button and a
// default "&Tutup".
struct Window
{
    // install is called after the controls are added; its callback writes to this Window's closed,
    // so the struct must not be copied or moved while the window is in use.
    Window()
    {
        auto* layout = new QVBoxLayout(&widget);
        box = new QLineEdit;
        box->setObjectName(QStringLiteral("box"));
        list = new QTreeWidget;
        list->setObjectName(QStringLiteral("list"));
        new QTreeWidgetItem(list, {QStringLiteral("satu")});
        tick = new QCheckBox(QStringLiteral("Centang"));
        tick->setObjectName(QStringLiteral("tick"));
        refresh = new QPushButton(QStringLiteral("&Refresh"));
        refresh->setObjectName(QStringLiteral("refresh"));
        close = new QPushButton(QStringLiteral("&Tutup"));
        close->setObjectName(QStringLiteral("close"));
        // Made the default, so Enter from the list or the tick box is expected to press it.
        close->setDefault(true);
        for (QWidget* w : {static_cast<QWidget*>(box), static_cast<QWidget*>(list), static_cast<QWidget*>(tick),
                           static_cast<QWidget*>(refresh), static_cast<QWidget*>(close)})
            layout->addWidget(w);
        WindowKeys::install(&widget, [this] { ++closed; });
    }

    QWidget widget;
    QLineEdit* box;
    QTreeWidget* list;
    QCheckBox* tick;
    QPushButton* refresh;
    QPushButton* close;
    int closed = 0;
};

class TestWindowKeys : public QObject
{
    Q_OBJECT

private slots:
    void enterPressesTheFocusedOrTheDefaultButton_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("pressed"); // "" for none
        QTest::newRow("focused button") << "refresh" << int(Qt::Key_Return) << "refresh";
        QTest::newRow("focused button, keypad Enter") << "refresh" << int(Qt::Key_Enter) << "refresh";
        QTest::newRow("default button itself") << "close" << int(Qt::Key_Return) << "close";
        QTest::newRow("list") << "list" << int(Qt::Key_Return) << "close";
        QTest::newRow("tick box") << "tick" << int(Qt::Key_Return) << "close";
        QTest::newRow("text box keeps its Enter") << "box" << int(Qt::Key_Return) << "";
    }

    void enterPressesTheFocusedOrTheDefaultButton()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(QString, pressed);
        Window w;
        w.widget.show();
        w.widget.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.widget));
        QSignalSpy refreshed(w.refresh, &QPushButton::clicked);
        QSignalSpy closing(w.close, &QPushButton::clicked);
        auto* target = w.widget.findChild<QWidget*>(focus);
        target->setFocus();
        QVERIFY(target->hasFocus());

        // Keypad Enter is sent with KeypadModifier, as the keyboard reports it.
        QTest::keyClick(target, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);

        QCOMPARE(refreshed.count(), pressed == QLatin1String("refresh") ? 1 : 0);
        QCOMPARE(closing.count(), pressed == QLatin1String("close") ? 1 : 0);
        // Even when Tutup is pressed by Enter, only its clicked spy counts it; the close callback
        // is not expected to run.
        QCOMPARE(w.closed, 0);
    }

    void escapeClosesFromAnyControl()
    {
        Window w;
        w.widget.show();
        w.widget.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.widget));
        // Three controls of different types each get one Escape, so closed must reach 3.
        for (QWidget* target :
             {static_cast<QWidget*>(w.box), static_cast<QWidget*>(w.list), static_cast<QWidget*>(w.refresh)}) {
            target->setFocus();
            QTest::keyClick(target, Qt::Key_Escape);
        }
        QCOMPARE(w.closed, 3);
    }

    // install without a callback: Escape is expected to leave the window visible, and Return on
    // the focused button still presses it once.
    void withoutACloseEscapeIsLeftToTheWindow()
    {
        QWidget window;
        auto* button = new QPushButton(QStringLiteral("&History Respon"), &window);
        QSignalSpy pressed(button, &QPushButton::clicked);
        WindowKeys::install(&window);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Escape);
        QVERIFY(window.isVisible());
        QTest::keyClick(button, Qt::Key_Return);
        QCOMPARE(pressed.count(), 1);
    }

    // defaultButton is queried without showing the window; it returns null while Tutup is disabled
    // and Tutup again once it is enabled.
    void aDisabledDefaultButtonIsNotPressed()
    {
        Window w;
        w.close->setEnabled(false);
        QCOMPARE(WindowKeys::defaultButton(&w.widget), nullptr);
        w.close->setEnabled(true);
        QCOMPARE(WindowKeys::defaultButton(&w.widget), w.close);
    }
};

QTEST_MAIN(TestWindowKeys)
#include "tst_windowkeys.moc"
