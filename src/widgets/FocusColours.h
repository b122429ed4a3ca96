#pragma once
#include <QColor>
#include <QHash>
#include <QObject>

class QWidget;

// Gives the watched text and combo boxes the entry forms' focus look: pale yellow while the box
// has the focus, with the caret at the start and the text selected; on leaving, white or the pale
// lilac of the login and importer boxes or the grey of the settings window, chosen per box.
class FocusColours : public QObject
{
    Q_OBJECT

public:
    enum class LeaveColour { White, Lilac, Grey };

    explicit FocusColours(QObject* parent = nullptr);

    static QColor focusColour() { return QColor(255, 250, 151); }
    static QColor leaveColour(LeaveColour leave);
    // Back colour of a lockable box of a slip form: RGB(224, 224, 224) when locked, white when not.
    static QColor lockColour(bool locked) { return locked ? QColor(224, 224, 224) : QColor(Qt::white); }

    // Watches a QLineEdit or QComboBox and gives it its leaving colour now.
    void watch(QWidget* box, LeaveColour leave = LeaveColour::White);
    // Watches every line edit and combo box inside the form (the line edits of editable combo
    // boxes go with their combo box).
    void watchChildren(QWidget* form, LeaveColour leave = LeaveColour::White);

    // Gives a text or combo box its back colour; a list that is not editable is drawn like a
    // button, so its button colour changes with it.
    static void paint(QWidget* box, const QColor& colour);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static void selectFromStart(QWidget* box);

    QHash<QObject*, LeaveColour> m_boxes;
};
