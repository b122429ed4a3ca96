#include "edifact/EdifactWorkflow.h"

#include "core/Prompter.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "core/SlipStatus.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "edifact/EdifactLog.h"
#include "edifact/FlatFileWriter.h"
#include "edifact/TranslatorFiles.h"
#include "edifact/TranslatorRunner.h"

#include <QDir>

namespace {
const QString kTitle = QStringLiteral("Pabeka");

QString scriptMissing(const QString& dataDir, const QString& name)
{
    return QStringLiteral("File ") + QDir::toNativeSeparators(dataDir + QLatin1Char('/') + name) +
           QStringLiteral(" tidak ada !");
}
} // namespace

bool EdifactWorkflow::checkBuildReady()
{
    Prompter& p = m_session.prompter;
    const Settings settings(m_session.db);
    if (settings.value(QStringLiteral("Direktori ENVOX")).trimmed().isEmpty()) {
        p.message(kTitle, QStringLiteral("Direktory ENVOX tidak ada !"));
        return false;
    }
    if (settings.value(QStringLiteral("Nama Network")).trimmed().isEmpty()) {
        p.message(kTitle, QStringLiteral("Nama network tidak ada !"));
        return false;
    }
    if (TranslatorFiles::find(m_session.dataDir, QStringLiteral("PKGWQ.ESP")).isEmpty()) {
        p.message(kTitle, scriptMissing(m_session.dataDir, QStringLiteral("PKGWQ.esp")));
        return false;
    }
    m_session.translatorDir = TranslatorFiles::folderSetting(m_session.db);
    if (TranslatorFiles::findExecutable(m_session.translatorDir, QStringLiteral("ENVOX")).isEmpty()) {
        p.message(kTitle, QStringLiteral("Harap check folder ENVOX terlebih dahulu"));
        return false;
    }
    return true;
}

bool EdifactWorkflow::checkCancelReady()
{
    Prompter& p = m_session.prompter;
    m_session.translatorDir = TranslatorFiles::folderSetting(m_session.db);
    if (Settings(m_session.db).value(QStringLiteral("Nama Network")).trimmed().isEmpty()) {
        p.message(kTitle, QStringLiteral("Nama network tidak ada !"));
        return false;
    }
    if (TranslatorFiles::find(m_session.dataDir, QStringLiteral("PKGWUNQ.ESP")).isEmpty()) {
        p.message(kTitle, scriptMissing(m_session.dataDir, QStringLiteral("PKGWUNQ.esp")));
        return false;
    }
    if (TranslatorFiles::findExecutable(m_session.translatorDir, QStringLiteral("ENVOX")).isEmpty()) {
        p.error(m_session.messageTitle, QStringLiteral("EDI Enabler Tidak Ditemukan\nHubungin Administrator Anda !"));
        return false;
    }
    return true;
}

Outcome EdifactWorkflow::buildSlip(const QString& car)
{
    const QString status = m_session.db.lookup(QStringLiteral("select TRA as value_1 from SSPCP where CAR = ?"), {car});
    static const QList<SlipStatus> notBuildable{SlipStatus::Edit, SlipStatus::Queued, SlipStatus::Delivered,
                                                SlipStatus::Completed};
    if (const std::optional<SlipStatus> known = SlipStatuses::fromText(status); known && notBuildable.contains(*known))
        return Outcome::failure(QStringLiteral("Status dokumen ") + status +
                                QStringLiteral(" tidak bisa dibentuk EDIFACT"));
    QString message;
    if (m_writer.WriteSingleFlat(car, true, message))
        return Outcome::success(QStringLiteral("Berhasil"));
    return Outcome::failure(message.isEmpty() ? m_writer.lastError() : message);
}

Outcome EdifactWorkflow::cancelSlip(const QString& car)
{
    Database& db = m_session.db;
    Statement slip(db, QStringLiteral("select SNRF, TRA from SSPCP where CAR = ?"));
    slip.bind(1, car);
    if (!slip.next())
        return Outcome::failure(QStringLiteral("Data SSPCP %1 tidak ditemukan").arg(car));
    const QString snrf = slip.text(0);
    const QString status = slip.text(1);
    if (!SlipStatuses::is(status, SlipStatus::Queued))
        return Outcome::failure(QStringLiteral("Status dokumen ") + status +
                                QStringLiteral(" tidak bisa dibatalkan EDIFACT"));

    m_session.translatorDir = TranslatorFiles::folderSetting(db);
    const int code = m_runner.CancelEdifact(snrf);
    const QString newStatus = SlipStatuses::text(code == 0 ? SlipStatus::Ready : SlipStatus::Queued);
    if (!db.exec(QStringLiteral("update SSPCP set TRA=? where SNRF=? and CAR=?"), {newStatus, snrf, car}))
        return Outcome::failure(QStringLiteral("Status SSPCP %1 tidak dapat disimpan: %2").arg(car, db.lastError()));
    if (code != 0) {
        qCWarning(lcEdifact).noquote() << "translator kept" << snrf << "queued, code" << code;
        return Outcome::failure(QStringLiteral("Batal EDIFACT gagal, kode %1").arg(code), code);
    }
    return Outcome::success(QStringLiteral("Berhasil"));
}
