/*
 * Drives a small entry form with simulated keystrokes and focus changes to check Enter navigation,
 * upper-casing, focus colours and the amount and date boxes. Each test builds a fresh Form, shows
 * it and waits for it to become active, because keyboard focus and key events only reach an active
 * window. Date checks report through the ScriptedPrompter that the form hands to its DateBox, so
 * tests read the recorded messages instead of facing a real dialog. Data-driven tests find a box
 * by its object name, so the names set in the Form constructor must match the data rows.
 */
#include "support/ScriptedPrompter.h"
#include "widgets/AmountBox.h"
#include "widgets/DateBox.h"
#include "widgets/EnterNavigation.h"
#include "widgets/FocusColours.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

// A small entry form: boxes in tab order, one hidden box that Enter must pass over, a password
// box, a box that keeps its case, an amount box, a date box and a button.
struct Form
{
    Form()
    {
        // The layout is set on widget, so each box added to it becomes a child of widget and is
        // destroyed with it; the member pointers below own nothing.
        auto* layout = new QVBoxLayout(&widget);
        // Sets the object name that tests pass to findChild, places the widget in the layout and
        // returns it with its own type, so each member keeps its concrete pointer type.
        auto add = [&](auto* w, const char* name) {
            w->setObjectName(QLatin1String(name));
            layout->addWidget(w);
            return w;
        };
        // Boxes are added in the order the tests expect Enter to follow: first, then hidden, then
        // second, then combo.
        first = add(new QLineEdit, "txtNAM_IM");
        hidden = add(new QLineEdit, "txtHidden");
        second = add(new QLineEdit, "txtALA1_IM");
        combo = add(new QComboBox, "cbxKOD_P");
        password = add(new QLineEdit, "txtPassword");
        kept = add(new QLineEdit, "txtKept");
        amount = add(new AmountBox, "txtJUM_P1");
        date = add(new DateBox, "txtTAN_RB");
        button = add(new QPushButton(QStringLiteral("Simpan")), "bsave");

        // Hidden after being added, so it stays a child of the form;
        // enterMovesToNextBoxAndSelectsIt checks that Enter from first goes straight to second.
        hidden->hide();
        // Editable, so the combo box has a line edit whose text can be selected and read back.
        combo->setEditable(true);
        // Password echo mode is the case the upper-casing test expects to keep its text exactly as
        // typed.
        password->setEchoMode(QLineEdit::Password);
        // Date messages go to the scripted prompter instead of a dialog; prompter is declared
        // before widget, so it is destroyed after the date box that points to it.
        date->setPrompter(&prompter);
        // Created after all boxes and parented to widget; keepCase exempts kept from upper-casing,
        // as the "opted out" row checks.
        navigation = new EnterNavigation(&widget);
        navigation->keepCase(kept);
        // watchChildren covers the children of widget; the watch call that follows gives kept its
        // own leaving colour, which focusColours expects to be (230, 232, 242).
        colours = new FocusColours(&widget);
        colours->watchChildren(&widget);
        colours->watch(kept, FocusColours::LeaveColour::Lilac);
    }

    // Returns false if the window does not become active within qWaitForWindowActive's default
    // timeout.
    bool show()
    {
        widget.show();
        widget.activateWindow();
        return QTest::qWaitForWindowActive(&widget);
    }

    // Uses TabFocusReason, as a keyboard move would, and waits up to 1000 ms because focus changes
    // arrive through events; returns whether focus arrived.
    static bool focus(QWidget* w)
    {
        w->setFocus(Qt::TabFocusReason);
        return QTest::qWaitFor([w] { return w->hasFocus(); }, 1000);
    }

    ScriptedPrompter prompter;
    QWidget widget;
    QLineEdit* first;
    QLineEdit* hidden;
    QLineEdit* second;
    QComboBox* combo;
    QLineEdit* password;
    QLineEdit* kept;
    AmountBox* amount;
    DateBox* date;
    QPushButton* button;
    EnterNavigation* navigation;
    FocusColours* colours;
};

class TestFormKeys : public QObject
{
    Q_OBJECT

private slots:
    // Enter on a line edit moves focus onward and selects the whole text of the new box, keypad
    // Enter does the same, and a focused button keeps Enter for itself.
    void enterMovesToNextBoxAndSelectsIt()
    {
        Form f;
        QVERIFY(f.show());
        f.second->setText(QStringLiteral("JL. MERDEKA 1"));
        // Texts are set before focusing, so the selection after Enter can be compared with them.
        f.combo->setEditText(QStringLiteral("54"));
        QVERIFY(Form::focus(f.first));

        QTest::keyClick(f.first, Qt::Key_Return);
        QVERIFY(f.second->hasFocus()); // the hidden box is passed over
        QCOMPARE(f.second->selectedText(), QStringLiteral("JL. MERDEKA 1"));

        // Keypad Enter arrives as Key_Enter with KeypadModifier, so it is checked separately from
        // Return.
        QTest::keyClick(f.second, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(f.combo->hasFocus());
        QCOMPARE(f.combo->lineEdit()->selectedText(), QStringLiteral("54"));
        QCOMPARE(f.combo->currentText(), QStringLiteral("54")); // Enter did not reach the combo box

        // A button keeps its own Enter.
        QVERIFY(Form::focus(f.button));
        QTest::keyClick(f.button, Qt::Key_Return);
        // Focus stays on the button, showing that Enter was not turned into a move.
        QVERIFY(f.button->hasFocus());
    }

    // Rows name the box by object name; only the plain box is expected to change case, while the
    // password box and the keepCase box keep what was typed.
    void typedLettersAreUpperCased_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain box") << "txtNAM_IM"
                                   << "pt maju-jaya 1"
                                   << "PT MAJU-JAYA 1";
        QTest::newRow("password keeps case") << "txtPassword"
                                             << "RaHasia"
                                             << "RaHasia";
        QTest::newRow("opted out") << "txtKept"
                                   << "Budi"
                                   << "Budi";
    }

    void typedLettersAreUpperCased()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Form f;
        QVERIFY(f.show());
        // findChild returns null if no box has that name, and QVERIFY then reports the failure
        // instead of crashing on the next line.
        auto* edit = f.widget.findChild<QLineEdit*>(box);
        QVERIFY(edit);
        QVERIFY(Form::focus(edit));
        // keyClicks sends each character as its own key event, so the conversion is tested per
        // keystroke rather than through setText.
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), shown);
    }

    // Each box is expected to show its leaving colour while unfocused; only the box given
    // LeaveColour::Lilac differs from white.
    void focusColours_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QColor>("leaving");
        QTest::newRow("entry box") << "txtALA1_IM" << QColor(Qt::white);
        QTest::newRow("login or importer box") << "txtKept" << QColor(230, 232, 242);
        QTest::newRow("combo box") << "cbxKOD_P" << QColor(Qt::white);
    }

    // Checks the leaving colour, then (255, 250, 151) while focused with the cursor at 0 and all
    // text selected, then the leaving colour again once focus moves to first.
    void focusColours()
    {
        QFETCH(QString, box);
        QFETCH(QColor, leaving);
        Form f;
        QVERIFY(f.show());
        auto* w = f.widget.findChild<QWidget*>(box);
        QVERIFY(w);
        // For a combo box the text and selection live in its line edit, while the colour is read
        // from the combo box itself.
        auto* edit = qobject_cast<QLineEdit*>(w);
        if (auto* combo = qobject_cast<QComboBox*>(w))
            edit = combo->lineEdit();
        // Text is set before focusing, so the select-all on entry has something to select.
        edit->setText(QStringLiteral("BANK PERSEPSI"));
        QCOMPARE(w->palette().color(QPalette::Base), leaving);

        QVERIFY(Form::focus(w));
        QCOMPARE(w->palette().color(QPalette::Base), QColor(255, 250, 151));
        QCOMPARE(edit->cursorPosition(), 0);
        QCOMPARE(edit->selectedText(), QStringLiteral("BANK PERSEPSI"));

        QVERIFY(Form::focus(f.first));
        QCOMPARE(w->palette().color(QPalette::Base), leaving);
    }

    // lockColour is static and checked without a form: true gives grey (224, 224, 224) and false
    // gives white.
    void lockedSlipBoxesAreGrey()
    {
        QCOMPARE(FocusColours::lockColour(true), QColor(224, 224, 224));
        QCOMPARE(FocusColours::lockColour(false), QColor(255, 255, 255));
    }

    // whileTyping is the text after the keystrokes and afterLeaving the text once focus moves
    // away: digits are grouped by dots, a decimal comma is rounded (1.234,6 becomes 1.235) and an
    // empty box shows 0. In the 17-digit row, typing stops after 15 digits.
    void amountBoxReformatsOnLeaving_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("whileTyping");
        QTest::addColumn<QString>("afterLeaving");
        QTest::newRow("plain digits") << "1500000"
                                      << "1500000"
                                      << "1.500.000";
        QTest::newRow("letters dropped") << "12ab34"
                                         << "1234"
                                         << "1.234";
        QTest::newRow("decimal comma rounds") << "1.234,6"
                                              << "1.234,6"
                                              << "1.235";
        QTest::newRow("fresh entry stops at 15") << "12345678901234567"
                                                 << "123456789012345"
                                                 << "123.456.789.012.345";
        QTest::newRow("nothing typed") << ""
                                       << ""
                                       << "0";
    }

    void amountBoxReformatsOnLeaving()
    {
        QFETCH(QString, typed);
        QFETCH(QString, whileTyping);
        QFETCH(QString, afterLeaving);
        Form f;
        QVERIFY(f.show());
        // The box starts at 0, which focusing selects, so the Backspace below clears it and typing
        // begins on an empty box.
        f.amount->setText(QStringLiteral("0"));
        // Counts amountLeft emissions, so the test can check there is exactly one per leave.
        QSignalSpy left(f.amount, &AmountBox::amountLeft);
        QVERIFY(Form::focus(f.amount));
        QCOMPARE(f.amount->selectedText(), QStringLiteral("0"));
        QTest::keyClick(f.amount, Qt::Key_Backspace);
        QTest::keyClicks(f.amount, typed);
        QCOMPARE(f.amount->text(), whileTyping);

        QVERIFY(Form::focus(f.first));
        QCOMPARE(f.amount->text(), afterLeaving);
        QCOMPARE(left.count(), 1);
        // After leaving, the typing limit is expected to be AmountBox::shownLength.
        QCOMPARE(f.amount->typingLimit(), int(AmountBox::shownLength));
    }

    // Runs without showing the form: a one-character text followed by a full shown amount must
    // keep all 19 characters and parse to 999999999999999.
    void amountBoxKeepsAShownAmountItIsGiven()
    {
        Form f;
        f.amount->setText(QStringLiteral("5"));                   // a one-character text while the form loads...
        f.amount->setText(QStringLiteral("999.999.999.999.999")); // ...must not cut the next one
        QCOMPARE(f.amount->text(), QStringLiteral("999.999.999.999.999"));
        QCOMPARE(f.amount->amount(), 999999999999999.0);
    }

    // Rows give the keys typed, the text expected after leaving and the prompter message expected,
    // empty for none. The two-digit years 03 and 99 become 2003 and 1999, other characters are
    // dropped, and invalid entries stay as typed. Messages, leading and trailing spaces included,
    // are compared exactly.
    void dateBoxCheckOnLeaving_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        QTest::newRow("two-digit year") << "010203"
                                        << "01-02-2003"
                                        << "";
        QTest::newRow("last century") << "010299"
                                      << "01-02-1999"
                                      << "";
        QTest::newRow("other characters dropped") << "ab01/02/2024"
                                                  << "01-02-2024"
                                                  << "";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
        QTest::newRow("too short") << "3102"
                                   << "3102"
                                   << "Invalid date";
        QTest::newRow("31 February") << "31022024"
                                     << "31022024"
                                     << " Invalid date";
        QTest::newRow("month 13") << "01132020"
                                  << "01132020"
                                  << " Format Data dd/MM/yyyy ";
    }

    void dateBoxCheckOnLeaving()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        Form f;
        QVERIFY(f.show());
        QVERIFY(Form::focus(f.date));
        QTest::keyClicks(f.date, typed);

        // Moving focus to the button is what triggers the date check.
        QVERIFY(Form::focus(f.button));
        QCOMPARE(f.date->text(), shown);
        if (message.isEmpty()) {
            // Lets any queued check run before asserting that no message came and that focus
            // stayed on the button.
            QCoreApplication::processEvents();
            QVERIFY(f.prompter.messages().isEmpty());
            QVERIFY(f.button->hasFocus());
            return;
        }
        // QTRY waits because the message may be shown after the focus change returns; exactly one
        // message is expected.
        QTRY_COMPARE(f.prompter.messages().size(), 1);
        const ScriptedPrompter::Message m = f.prompter.last();
        QCOMPARE(m.text, message);
        QCOMPARE(m.title, QStringLiteral("Pabeka"));
        QCOMPARE(m.buttons, Prompter::Buttons::Ok);
        // After a failed check, focus is expected back on the date box with the typed text
        // selected, so the user can retype at once.
        QTRY_VERIFY(f.date->hasFocus());
        QCOMPARE(f.date->selectedText(), shown);
    }

    // checkEntry is called directly, as saving would call it, with no focus change or shown
    // window: 290223 is rejected because 2023 has no 29 February, and 290224 is accepted and
    // reformatted.
    void dateBoxCheckWhenSavingWithoutLeaving()
    {
        Form f;
        f.date->setText(QStringLiteral("290223"));
        QVERIFY(!f.date->checkEntry());
        QCOMPARE(f.prompter.texts(), QStringList{QStringLiteral(" Invalid date")});
        f.date->setText(QStringLiteral("290224"));
        QVERIFY(f.date->checkEntry());
        QCOMPARE(f.date->text(), QStringLiteral("29-02-2024"));
        QCOMPARE(f.date->date(), QDate(2024, 2, 29));
    }
};

// QTEST_MAIN creates the QApplication that the widgets need and runs each private slot as a test.
QTEST_MAIN(TestFormKeys)
#include "tst_formkeys.moc"
