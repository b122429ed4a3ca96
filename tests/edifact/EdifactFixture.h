#pragma once
// Shared set-up of the flat file and translator tests: the bank's settings, one registered customs
// office, and the stand-in translator installed in a folder of its own (with a blank in its path,
// since the translator receives paths as arguments).
#include "support/TestSession.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class EdifactFixture
{
public:
    explicit EdifactFixture(TestSession& t, int bankKind = 1) : m_t(t)
    {
        t.setSetting(QStringLiteral("nama_bank"), QStringLiteral("Bank Contoh Sejahtera"));
        t.setSetting(QStringLiteral("cabang"), QStringLiteral("Cabang Jakarta Pusat"));
        t.setSetting(QStringLiteral("npwp"), QStringLiteral("013456789012000"));
        t.setSetting(QStringLiteral("kpkn_kode"), QStringLiteral("019"));
        t.setSetting(QStringLiteral("kpkn_name"), QStringLiteral("KPPN JAKARTA II"));
        t.setSetting(QStringLiteral("jnbank"), QString::number(bankKind));
        t.setSetting(QStringLiteral("Nama Network"), QStringLiteral("SIMULASI"));
        // An office the test registered already stays as it is.
        t.db().exec(QStringLiteral("insert into KODK (KOD_KPBC, NAM_KPBC, NOM_KPBC, KET_KPBC) select ?, ?, ?, ? "
                                   "where not exists (select 1 from KODK where KOD_KPBC = ?)"),
                    {QStringLiteral("040300"), QStringLiteral("TANJUNG PRIOK"), QStringLiteral("EDI040300"),
                     QStringLiteral("KPU BEA DAN CUKAI TANJUNG PRIOK"), QStringLiteral("040300")});

        m_dir = m_tmp.path() + QStringLiteral("/folder translator/");
        m_ok = QDir().mkpath(m_dir);
        m_ok = m_ok && copy(QStringLiteral(PABEKA_BIN_DIR "/esp"), m_dir + QStringLiteral("esp"));
        m_ok = m_ok && copy(QStringLiteral(PABEKA_BIN_DIR "/ENVOX.EXE"), m_dir + QStringLiteral("ENVOX.EXE"));
        for (const QString& script : {QStringLiteral("PKGWQ.ESP"), QStringLiteral("PKGWUNQ.ESP"),
                                      QStringLiteral("PKCCOM.ESP"), QStringLiteral("PKCXTC.ESP")})
            m_ok = m_ok && copy(QStringLiteral(PABEKA_SOURCE_DIR "/tools/translator-sim/scripts/") + script,
                                t.dataDir() + QLatin1Char('/') + script);
        t.setSetting(QStringLiteral("Direktori ENVOX"), m_dir);
        t.session().translatorDir = m_dir;
    }

    bool ok() const { return m_ok; }
    // The translator folder, ending with "/".
    QString dir() const { return m_dir; }
    // Places a file in the translator folder (a failure switch, a stale status file).
    void put(const QString& name, const QByteArray& content = {}) const
    {
        QFile f(m_dir + name);
        if (f.open(QIODevice::WriteOnly))
            f.write(content);
    }
    QByteArray read(const QString& path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString slipValue(const QString& car, const QString& column) const
    {
        return m_t.db().lookup(QStringLiteral("select %1 from SSPCP where CAR=?").arg(column), {car});
    }

private:
    static bool copy(const QString& from, const QString& to)
    {
        QFile::remove(to);
        return QFile::copy(from, to) &&
               QFile::setPermissions(to, QFile::permissions(from) | QFile::ExeOwner | QFile::ReadOwner);
    }

    TestSession& m_t;
    QTemporaryDir m_tmp;
    QString m_dir;
    bool m_ok = false;
};
