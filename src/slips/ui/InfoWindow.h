#pragma once
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// The result window "Info" that follows every save: the validation report, read-only, above a
// "&Close" button. However it is closed (button, Esc, the frame), the report just shown replaces
// LastInfo.txt in the data folder, so the last verdict can be read again after the window is gone.
class InfoWindow : public QDialog
{
    Q_OBJECT

public:
    InfoWindow(const QString& report, const QString& dataDir, QWidget* parent = nullptr);

    QString report() const { return m_report; }

    void done(int result) override;

private:
    QString m_report;
    QString m_dataDir;
    bool m_written = false;
};
