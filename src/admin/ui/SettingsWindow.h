#pragma once
#include <QHash>
#include <QWidget>

class QLineEdit;
struct Session;

// `fpreference_envox` (caption "Preferences", heading "Setting"): where the EDI translator lives,
// the network name it uses, and the bank's identity and defaults. Opening fills every box from the
// settings; the bank's identity boxes that already hold a value are read-only. "&Simpan" (the
// default button, also Enter in a box) checks and saves through BranchSettings and closes the
// window; a refusal keeps it open with the boxes as they are. "&Tutup" or Escape closes without
// saving. saved() tells the main window that settings it shows may have changed.
class SettingsWindow : public QWidget
{
    Q_OBJECT

public:
    explicit SettingsWindow(Session& session, QWidget* parent = nullptr);

    // The box of a setting key.
    QLineEdit* box(const QString& key) const { return m_boxes.value(key); }

    static QString chooseFolderCaption();

public slots:
    void simpan();
    void tutup();
    void browseFolder();

signals:
    void saved();

private:
    void fill();
    // "Nomor SSPCP" as it is stored: zeros in front up to six digits.
    void padCounter();

    Session& m_session;
    QHash<QString, QLineEdit*> m_boxes;
    QHash<QString, QString> m_shown; // the values the boxes were filled with
};
