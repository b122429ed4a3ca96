#pragma once
#include <QWidget>

struct Session;

// The tab "Cabang" of the maintenance window: the whole branch backed up into a dated file of a
// chosen folder ("Backup Cabang"), or restored from such a file into a new, empty data folder on
// the encrypted file ("Restore Cabang"); a restore onto a server is the command line's. The
// passphrase is asked in a dialog (twice for a backup), the work shows its progress and can be
// stopped with nothing left behind, and the outcome is told through the session's prompter. Thin:
// the work is BranchBackup's.
class BranchTab : public QWidget
{
    Q_OBJECT

public:
    BranchTab(Session& session, QWidget* parent = nullptr);

    void backUp();
    void restore();

private:
    Session& m_session;
};
