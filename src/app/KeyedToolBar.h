#pragma once
#include <QList>
#include <QToolBar>

class QAction;

// A toolbar whose entries are addressed the way the program's commands think of them: by a
// 1-based position (separators count) and by a key. Each entry is a QAction child of the toolbar
// whose objectName is its key, so the same key may live on two toolbars without clashing.
class KeyedToolBar : public QToolBar
{
    Q_OBJECT

public:
    struct Entry
    {
        QString key;
        QString caption;
        QString toolTip;
        enum Kind { Button, Separator, Hidden } kind = Button;
    };

    KeyedToolBar(const QString& objectName, const QList<Entry>& entries, QWidget* parent = nullptr);

    QAction* at(int position) const;
    QAction* action(const QString& key) const;
    int count() const { return int(m_positions.size()); }
    // False for an unknown key, so a mistyped key never grants anything.
    bool isEnabled(const QString& key) const;

signals:
    // A button (not a separator) was clicked; carries its key.
    void keyTriggered(const QString& key);

private:
    QList<QAction*> m_positions;
};
