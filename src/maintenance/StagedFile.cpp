/*
 * Holds what one read into the staging tables came to and turns it into the maintenance window's
 * messages. begin() opens every read: it empties the staging tables inside the caller's
 * transaction and checks that the file exists. readShown() runs a read and passes the resulting
 * StagedFile to report(). unlistedSlips() finds staged slips that the lists leave out because
 * kode_pembayaran lacks their code, and report() shows their count.
 */
#include "maintenance/StagedFile.h"

#include "core/Prompter.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "maintenance/StagingArea.h"

#include <QDir>
#include <QFileInfo>

void StagedFile::report(Session& session, const QString& path) const
{
    const QString title = QStringLiteral("Pabeka");
    const QString shown = QDir::toNativeSeparators(path);
    // The checks run from most to least serious, and each of the first four ends the report with a
    // single message, so a missing file comes before an error.
    if (!found) {
        session.prompter.warning(title, QStringLiteral("File %1 tidak ditemukan").arg(shown));
        return;
    }
    if (!error.isEmpty()) {
        session.prompter.warning(title, QStringLiteral("File %1 tidak dapat dibaca: %2").arg(shown, error));
        return;
    }
    if (stopped) {
        session.prompter.info(title, QStringLiteral("Pembacaan file dihentikan; daftar tetap seperti sebelumnya."));
        return;
    }
    if (withoutReference) {
        session.prompter.message(title, QStringLiteral("File Flat Tidak Memuat Data Nomor SSPCP"));
        return;
    }
    // Only here are several notes gathered into one warning; when none applies, nothing is shown.
    QStringList lines;
    if (readAsUtf8)
        lines << encodingNote();
    if (!problems.isEmpty())
        lines << QStringLiteral("Sebagian isi file tidak dapat dibaca:") << LineProblem::summary(problems);
    // This is reached only after a completed read, so it counts the slips of the file just staged.
    if (const int unlisted = unlistedCount(session); unlisted > 0)
        lines << QStringLiteral("%1 SSPCP tidak ditampilkan karena kode pembayarannya tidak dikenal.").arg(unlisted);
    if (!lines.isEmpty())
        session.prompter.warning(title, lines.join(QStringLiteral("\r\n")));
}

QString StagedFile::encodingNote() const
{
    if (!readAsUtf8)
        return {};
    return QStringLiteral("File ini tersimpan sebagai UTF-8, bukan Windows-1252 seperti file backup Pabeka; hurufnya "
                          "dibaca sebagai UTF-8. Periksa nama dan alamat SSPCP di daftar sebelum direstore.");
}

bool StagedFile::begin(Database& db, StagingArea& staging, Transaction& transaction, const QString& path,
                       bool responses)
{
    // The file is checked before the tables are emptied, but the tables are emptied even when no
    // file is there.
    found = QFileInfo(path).isFile();
    if (!transaction.ok() || !staging.prepare() || !staging.clearSlips() || (responses && !staging.clearResponses())) {
        // The staging area's own message is preferred; without one, the database's last failure
        // text is used.
        error = staging.lastError().isEmpty() ? db.lastFailureText() : staging.lastError();
        return false;
    }
    if (!found) {
        // The commit keeps the tables empty for a missing file, so the list then shows nothing.
        // Its result is not checked.
        transaction.commit();
        return false;
    }
    return true;
}

bool StagedFile::readShown(Session& session, const QString& path, const std::function<StagedFile()>& read)
{
    // A path of only blanks counts as empty.
    if (path.trimmed().isEmpty()) {
        session.prompter.message(QStringLiteral("Pabeka"), QStringLiteral("Harap check source data terlebih dahulu"));
        return false;
    }
    read().report(session, path);
    return true;
}

int StagedFile::unlistedCount(Session& session)
{
    return static_cast<int>(unlistedSlips(session).size());
}

QList<SlipOutcome> StagedFile::unlistedSlips(Session& session)
{
    QList<SlipOutcome> slips;
    // not exists also catches a NULL KOD_P, since no KDDOK equals NULL. Ordering by CAR keeps the
    // list stable.
    Statement st(session.db, QStringLiteral("select CAR, KOD_P from tmpSSPCP a where not exists "
                                            "(select 1 from kode_pembayaran b where b.KDDOK = a.KOD_P) order by CAR"));
    while (st.next())
        slips << SlipOutcome{st.text(0), Outcome::failure(QStringLiteral("tidak diproses: kode pembayaran %1 tidak "
                                                                         "dikenal, SSPCP ini tidak tampil di daftar")
                                                              .arg(st.text(1)))};
    return slips;
}
