#pragma once
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
struct Session;

// What the administration windows share as children of the main window: the large heading, push
// buttons that Enter presses when they have the focus, an optional default button that Enter in a
// box presses, Escape for "&Tutup", and closing the frame they sit in (whose closing gives the
// main window its menus back).
class AdminWindow : public QWidget
{
    Q_OBJECT

public:
    // Closes the window, with the main window's frame around it when there is one.
    void closeWindow();
    // The size the window opens at (the main window sizes its frame by it).
    QSize sizeHint() const override;

protected:
    AdminWindow(Session& session, const QString& objectName, const QString& caption, QWidget* parent);

    QLabel* heading(const QString& text);
    QPushButton* button(const QString& objectName, const QString& text);
    // A text box taking at most `maxLength` characters, wide enough for `widthChars` of them.
    QLineEdit* textBox(const QString& objectName, int maxLength, int widthChars);
    // Shows a stored value whole, even one longer than the box takes when typed (rows from an
    // older installation): cutting it would change the row's identity or lose text on a save.
    static void showStored(QLineEdit* box, const QString& text);
    // Empties the box and gives it back its own limit.
    static void emptyBox(QLineEdit* box);
    // The size to open at; the layout's own minimum wins where it is larger.
    void setPreferredSize(const QSize& size) { m_preferred = size; }
    // The button Enter presses when the focus is in a box; none by default.
    void setDefaultButton(QPushButton* button) { m_default = button; }
    // The messages of these windows carry the program's name as title.
    static QString messageTitle() { return QStringLiteral("Pabeka"); }

    void keyPressEvent(QKeyEvent* event) override;

    Session& m_session;

private:
    QPushButton* m_default = nullptr;
    QSize m_preferred;
};
