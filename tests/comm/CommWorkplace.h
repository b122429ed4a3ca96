#pragma once
// A data folder and a translator folder for the communication tests.
#include "comm/CommunicationRun.h"
#include "edifact/FlatFileWriter.h"
#include "edifact/TranslatorRunner.h"
#include "support/TestSession.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {
inline bool touch(const QString& path, const QByteArray& content = {})
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
}

} // namespace

// A data folder with its database and a translator folder beside it. With `simulated` the
// translator folder holds the stand-in translator and the data folder its scripts; otherwise both
// hold empty files of the right names, enough for the checks before a run.
class Workplace
{
public:
    // On the engine PABEKA_TEST_ENGINE names (the file by default).
    explicit Workplace(bool simulated) { setUp(simulated); }
    Workplace(bool simulated, TestSession::Backend backend) : t(backend) { setUp(simulated); }

    bool ok() const { return m_ok; }

private:
    void setUp(bool simulated)
    {
        m_translator = QDir(m_dir.path()).filePath(QStringLiteral("envox")) + QLatin1Char('/');
        QDir().mkpath(m_translator);
        for (const QString& exe : {QStringLiteral("esp"), QStringLiteral("ENVOX.EXE")}) {
            if (simulated)
                m_ok = QFile::copy(QStringLiteral(PABEKA_BIN_DIR "/") + exe, m_translator + exe) && m_ok;
            else
                m_ok = touch(m_translator + exe) && m_ok;
        }
        const QDir scripts(QStringLiteral(PABEKA_SOURCE_DIR "/tools/translator-sim/scripts"));
        for (const char* script : {"PKGWQ.ESP", "PKGWUNQ.ESP", "PKCCOM.ESP", "PKCXTC.ESP"}) {
            if (simulated)
                m_ok = QFile::copy(scripts.filePath(QString::fromLatin1(script)), t.dataDir() + "/" + script) && m_ok;
            else
                m_ok = touch(t.dataDir() + "/" + script) && m_ok;
        }
        m_ok = m_ok && t.ok();
        t.setSetting("Direktori ENVOX", m_translator);
        t.setSetting("Nama Network", "SIMULASI");
        t.setSetting("lokasi_bank", "0101");
        t.setSetting("ID_Operator", "A");
        t.setSetting("kode_bank", "008");
        t.db().exec(
            "INSERT INTO KODK (KOD_KPBC, NAM_KPBC, NOM_KPBC) VALUES ('040300', 'KPPBC TANJUNG PRIOK', 'EDI040300')");
        t.session().userId = t.addUser("operator", "rahasia", "Maker");
        t.addAdministrator(); // whom the workplace's pabeka-cli runs log in as
    }

public:
    QString translator() const { return m_translator; }
    QString inbox() const { return t.dataDir() + QStringLiteral("/History/Inbox"); }

    // A READY slip built into the translator's queue; returns its CAR.
    QString queuedSlip(const QString& ref, const QString& ntb)
    {
        const QString car = t.addSlip({{"REF_BANK", ref}, {"NTB", ntb}, {"NTPN", "NTPN" + ref}, {"JUM_P1", 150000}});
        TranslatorRunner runner(t.session());
        FlatFileWriter writer(t.session(), runner);
        QString message;
        if (!writer.WriteSingleFlat(car, true, message))
            qWarning() << "build failed:" << message;
        return car;
    }

    QString slip(const QString& car, const QString& column)
    {
        return t.db().lookup(QStringLiteral("SELECT %1 FROM SSPCP WHERE CAR=?").arg(column), {car});
    }

    CommunicationRun::Result run(Prompter::Answer answer = Prompter::Answer::Yes)
    {
        t.prompter().answer(answer);
        CommunicationRun run(t.session());
        run.setStatusLineHandler([this](const QString& line) { lines << line; });
        run.setClearHandler([this] { lines.clear(); });
        return run.start();
    }

    mutable TestSession t;
    QStringList lines;

private:
    QTemporaryDir m_dir;
    QString m_translator;
    bool m_ok = true;
};
