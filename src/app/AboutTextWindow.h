#pragma once
#include <QWidget>

class QTextEdit;

// A read-only text window opened from the about window: `fabout1` shows about.txt, `fversion`
// shows version.txt, both from the data folder. A file that is missing or unreadable leaves the
// box empty without a message: these files are optional extras of an installation.
class AboutTextWindow : public QWidget
{
    Q_OBJECT

public:
    static AboutTextWindow* aboutText(const QString& dataDir, QWidget* parent = nullptr);
    static AboutTextWindow* versionHistory(const QString& dataDir, QWidget* parent = nullptr);

    AboutTextWindow(const QString& objectName, const QString& caption, const QString& heading, const QString& file,
                    QWidget* parent = nullptr);

    QString text() const;

private:
    QTextEdit* m_text = nullptr;
};
