#include "edifact/FlatFileWriter.h"

#include "core/Clock.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "core/SlipStatus.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "edifact/EdifactLog.h"
#include "edifact/FlatFields.h"
#include "edifact/FlatGroupWriter.h"
#include "edifact/FlatSettings.h"
#include "edifact/FlatSlip.h"
#include "edifact/TranslatorFiles.h"
#include "edifact/TranslatorRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSet>

namespace {
const QString kTitle = QStringLiteral("Pabeka");
// Well below the engine's limit of bound values in one statement.
constexpr int kChunk = 500;
// Draws for a file name before giving up on finding a free one.
constexpr int kNameAttempts = 200;

QString ediNumberOf(Database& db, const QString& kodKpbc)
{
    return db.lookup(QStringLiteral("select NOM_KPBC as value_1 from KODK where KOD_KPBC=? order by rowid limit 1"),
                     {kodKpbc});
}

QString writeTime(const Clock& clock)
{
    return clock.now().time().toString(QStringLiteral("HHmm"));
}
} // namespace

bool FlatFileWriter::refuse(bool quiet, QString& message, const QString& text, bool critical)
{
    m_lastError = text;
    qCWarning(lcEdifact).noquote() << text;
    if (quiet) {
        message = text;
    } else if (critical) {
        m_session.prompter.error(kTitle, text);
    } else {
        m_session.prompter.message(kTitle, text);
    }
    return false;
}

bool FlatFileWriter::WriteSingleFlat(const QString& car, bool quiet, QString& message)
{
    message.clear();
    m_lastError.clear();
    Database& db = m_session.db;
    const QString dataDir = m_session.dataDir;

    if (TranslatorFiles::find(dataDir, QStringLiteral("PKGWQ.ESP")).isEmpty())
        return refuse(quiet, message,
                      QStringLiteral("File ") + QDir::toNativeSeparators(dataDir + QStringLiteral("/PKGWQ.esp")) +
                          QStringLiteral(" tidak ada !"));
    m_session.translatorDir = TranslatorFiles::folderSetting(db);
    const QString translatorDir = m_session.translatorDir;
    if (TranslatorFiles::findExecutable(translatorDir, QStringLiteral("ENVOX")).isEmpty())
        return refuse(quiet, message, QStringLiteral("ENVOX tidak ditemukan"));
    const FlatSettings settings = FlatSettings::load(db);
    if (!settings.bankKindValid())
        return refuse(quiet, message, settings.bankKindRefusal(), true);

    Statement row(db,
                  QStringLiteral("select ") + FlatSlip::selectColumns() + QStringLiteral(" from SSPCP where CAR = ?"));
    row.bind(1, car);
    const bool found = row.next();
    if (!row.error().isEmpty())
        return refuse(quiet, message, QStringLiteral("Data SSPCP tidak dapat dibaca: ") + row.error(), true);

    const QString flatPath = dataDir + QStringLiteral("/SSPCP.FLT");
    QString ediNumber;
    QString reference;
    QByteArray bytes;
    if (found) {
        const FlatSlip slip = FlatSlip::read(row);
        ediNumber = ediNumberOf(db, slip.kodKpbc);
        // Taken once: the reference stored as SNRF is the one written into ENV00101.
        reference = FlatGroupWriter::messageReference(slip.car, writeTime(m_session.clock));
        bytes = FlatFields::toBytes(
            FlatGroupWriter::group(slip, settings, ediNumber, reference, FlatGroupWriter::Layout::Single));
    }
    // Whole or not at all: the translator must never read half a group.
    QSaveFile file(flatPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return refuse(quiet, message,
                      QStringLiteral("File ") + QDir::toNativeSeparators(flatPath) +
                          QStringLiteral(" tidak dapat ditulis: ") + file.errorString(),
                      true);
    if (!found) {
        m_lastError = QStringLiteral("Data SSPCP %1 tidak ditemukan").arg(car);
        if (quiet)
            message = m_lastError;
        return false;
    }
    if (ediNumber.isEmpty())
        return refuse(quiet, message, QStringLiteral("Kantor KPBC Belum Terdaftar di Pabeka"), true);

    m_session.translatorDir = TranslatorFiles::folderSetting(db);
    if (!TranslatorFiles::removeAll(m_session.translatorDir, QStringLiteral("PKGWQ.STA")) ||
        !TranslatorFiles::removeAll(m_session.translatorDir, QStringLiteral("PKGWQ.LOG")))
        return refuse(quiet, message,
                      QStringLiteral("File status lama di ") + m_session.translatorDir +
                          QStringLiteral(" tidak dapat dihapus"),
                      true);

    if (!m_runner.BuildEdifact(m_session.translatorDir, flatPath, ediNumber, quiet, message)) {
        m_lastError = message.isEmpty() ? QStringLiteral("Proses Construct Data gagal") : message;
        return false;
    }
    if (!db.exec(QStringLiteral("update SSPCP set TRA=?, SNRF=?, TGL_EDIFACT=? where CAR=?"),
                 {SlipStatuses::text(SlipStatus::Queued), reference, m_session.clock.today(), car}))
        return refuse(quiet, message,
                      QStringLiteral("Status SSPCP %1 tidak dapat disimpan: %2").arg(car, db.lastError()), true);
    return true;
}

bool FlatFileWriter::WriteBatchFlat(const QStringList& cars, const QString& targetFolder, QString* writtenFile)
{
    m_lastError.clear();
    if (writtenFile)
        writtenFile->clear();
    Database& db = m_session.db;
    m_session.translatorDir = TranslatorFiles::folderSetting(db);
    if (TranslatorFiles::findExecutable(m_session.translatorDir, QStringLiteral("ENVOX")).isEmpty()) {
        m_lastError = QStringLiteral("ENVOX tidak ditemukan");
        return false;
    }
    const FlatSettings settings = FlatSettings::load(db);
    if (!settings.bankKindValid()) {
        m_lastError = settings.bankKindRefusal();
        m_session.prompter.error(kTitle, m_lastError);
        return false;
    }

    QStringList keys;
    QSet<QString> seen;
    for (const QString& car : cars) {
        if (!seen.contains(car)) {
            seen.insert(car);
            keys << car;
        }
    }

    QFile file;
    QHash<QString, QString> ediNumbers;
    auto failWrite = [&](const QString& text) {
        m_lastError = text;
        m_session.prompter.message(kTitle, text);
        if (file.isOpen()) {
            file.close();
            file.remove();
        }
        return false;
    };
    auto openFile = [&]() {
        const QString stamp = m_session.clock.today().toString(QStringLiteral("yyMMdd"));
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            const int digits = qBound(0, static_cast<int>(m_session.clock.random() * 10000.0), 9999);
            const QString path = targetFolder + QLatin1Char('/') + stamp +
                                 QStringLiteral("%1").arg(digits, 4, 10, QLatin1Char('0')) + QStringLiteral(".FLT");
            if (QFileInfo::exists(path))
                continue;
            file.setFileName(path);
            // NewOnly: a file that appeared since the check is never overwritten either.
            if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                return true;
            if (QFileInfo::exists(path))
                continue;
            return false;
        }
        file.setFileName(QString());
        return false;
    };

    for (qsizetype start = 0; start < keys.size(); start += kChunk) {
        const QStringList chunk = keys.mid(start, kChunk);
        QString marks = QStringLiteral("?");
        for (qsizetype i = 1; i < chunk.size(); ++i)
            marks += QStringLiteral(",?");
        Statement rows(db, QStringLiteral("select ") + FlatSlip::selectColumns() +
                               QStringLiteral(" from SSPCP where CAR in (") + marks +
                               QStringLiteral(") order by rowid"));
        for (qsizetype i = 0; i < chunk.size(); ++i)
            rows.bind(static_cast<int>(i + 1), chunk.at(i));
        while (rows.next()) {
            if (!file.isOpen() && !openFile())
                return failWrite(QStringLiteral("File baru di folder %1 tidak dapat dibuat: %2")
                                     .arg(QDir::toNativeSeparators(targetFolder),
                                          file.fileName().isEmpty() ? QStringLiteral("tidak ada nama yang bebas")
                                                                    : file.errorString()));
            const FlatSlip slip = FlatSlip::read(rows);
            auto edi = ediNumbers.constFind(slip.kodKpbc);
            if (edi == ediNumbers.constEnd())
                edi = ediNumbers.insert(slip.kodKpbc, ediNumberOf(db, slip.kodKpbc));
            const QString reference = FlatGroupWriter::messageReference(slip.car, writeTime(m_session.clock));
            const QByteArray bytes = FlatFields::toBytes(
                FlatGroupWriter::group(slip, settings, *edi, reference, FlatGroupWriter::Layout::Batch));
            if (file.write(bytes) != bytes.size())
                return failWrite(QString::number(int(file.error())) + QLatin1Char(' ') + file.errorString());
        }
        if (!rows.error().isEmpty())
            return failWrite(QStringLiteral("Data SSPCP tidak dapat dibaca: ") + rows.error());
    }
    if (!file.isOpen()) {
        m_lastError = QStringLiteral("Tidak ada data SSPCP yang ditemukan");
        return false;
    }
    if (!file.flush())
        return failWrite(QString::number(int(file.error())) + QLatin1Char(' ') + file.errorString());
    file.close();
    if (writtenFile)
        *writtenFile = file.fileName();
    return true;
}
