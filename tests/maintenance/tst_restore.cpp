// Backup of slips with their responses and restore into the same or another installation.
#include "MaintenanceFixture.h"
#include "core/SlipCount.h"
#include "core/Windows1252.h"
#include "db/Transaction.h"
#include "maintenance/SlipBackup.h"
#include "maintenance/SlipLists.h"
#include "maintenance/SlipRestore.h"
#include "maintenance/StagingArea.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace MaintenanceFixture;

namespace {
// Returns the path only when the folder holds exactly one file; with none or several it returns an
// empty string.
QString onlyFile(const QString& dir)
{
    const QStringList files = QDir(dir).entryList(QDir::Files);
    return files.size() == 1 ? QDir(dir).filePath(files.first()) : QString();
}

} // namespace

class TestRestore : public QObject
{
    Q_OBJECT

private slots:
    void backupWritesEachSlipThenItsResponsesNewestFirst()
    {
        TestSession t;
        QVERIFY(t.ok());
        const QString withThree = addAwkwardSlip(t, QStringLiteral("000010"));
        // A second slip whose NAM_IM is NULL, to check how an empty field is written.
        const QString without = t.addSlip({{"NAM_IM", QVariant()}});
        QTemporaryDir out;
        // The confirmation is answered Yes; the prompter then holds the question and the final
        // message.
        t.prompter().answer(Prompter::Answer::Yes);
        QVERIFY(SlipBackup(t.session()).backupChecked({withThree, without}, out.path()));
        QCOMPARE(t.prompter().texts(),
                 (QStringList{QStringLiteral("Backup data terpilih ?"), QStringLiteral("Proses Backup Selesai")}));

        const QString file = onlyFile(out.path());
        // The file name comes from the session's moment, with no suffix, since the folder is
        // empty.
        QCOMPARE(QFileInfo(file).fileName(), QStringLiteral("01032026090507.dat"));
        // The backup must not be readable by group or others.
        QCOMPARE(QFileInfo(file).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                 QFileDevice::Permissions());
        const QList<QByteArray> lines = fileBytes(file).split('\n');
        QCOMPARE(lines.size(), 6); // five lines, each ended by CR LF
        QCOMPARE(lines.at(5), QByteArray());
        // A slip line starts with X|; below it come its three responses newest first, 02/03 10:15,
        // then 01/03 17:00, then 01/03 12:00.
        QVERIFY(lines.at(0).startsWith("X|008|0101|000010|01/03/2026|"));
        QVERIFY(lines.at(1).startsWith("02/03/2026 10:15:00|"));
        QVERIFY(lines.at(2).startsWith("01/03/2026 17:00:00|"));
        QVERIFY(lines.at(3).startsWith("01/03/2026 12:00:00|"));
        QVERIFY(lines.at(4).startsWith("X|"));
        // Each field, the last one included, is closed by |, and the line then ends in CR.
        QVERIFY(lines.at(0).endsWith("|\r"));
        // NAM_IM of the second slip is NULL: nothing between its two marks.
        const int namIm = static_cast<int>(t.db().columns(QStringLiteral("SSPCP")).indexOf(QStringLiteral("NAM_IM")));
        QCOMPARE(lines.at(4).split('|').at(namIm), QByteArray());
        // The name is written as single Windows-1252 bytes, not as UTF-8.
        QVERIFY(lines.at(0).contains("|CV Kopi O'Neil \x96 Caf\xe9 \xd1usantara|"));
    }

    // A period of awkward slips written a slip at a time as they are read gives, byte for byte,
    // the file of the same slips backed up one by one (kept in the fixture as earlier versions
    // wrote it): the period's slips of a known payment code in order of receipt, each with its
    // responses newest first, the slips that cannot travel left out with their reason.
    void aPeriodIsWrittenAsItsSlipsOneByOne()
    {
        TestSession t;
        QVERIFY(t.ok());
        // Received 28 February, outside the period 1 to 2 March, so it is not among the period's
        // slips.
        t.addSlip({{"REF_BANK", "000030"}, {"TAN_RB", "2026-02-28"}});
        // Edge values that must survive byte for byte: an empty name, spaces around an address, a
        // negative and a very large amount, and a zero flag.
        const QString second = t.addSlip({{"REF_BANK", "000031"},
                                          {"TAN_RB", "2026-03-02"},
                                          {"NAM_IM", QStringLiteral("")},
                                          {"ALA1_IM", QStringLiteral(" Jl. A ")},
                                          {"TGL_EDIFACT", "2026-03-02 23:59"},
                                          {"TGL_KIRIM", "02/03/2026"},
                                          {"TOT", 2500.5},
                                          {"JUM_P1", -42.25},
                                          {"JUM_P2", 1e15},
                                          {"MAR", 0}});
        addResponse(t, {{"created_date", "2026-03-03 08:00:00"}, {"NOM_REF", nomRef(t, second)}, {"JEN_RES", "100"}});
        const QString awkward = addAwkwardSlip(t, QStringLiteral("000032"));
        // A | inside a field would break the line apart, so this slip is refused.
        const QString bar = t.addSlip({{"REF_BANK", "000033"}, {"ALA1_IM", "Jl. A | B"}});
        // Characters outside Windows-1252 cannot be written, so this slip is refused.
        const QString foreign = t.addSlip({{"REF_BANK", "000034"}, {"NAM_IM", QStringLiteral("PT 漢字")}});
        const QString answered = t.addSlip({{"REF_BANK", "000035"}, {"TAN_RB", "2026-03-02"}});
        // A response with | in UR_RES1 makes its slip refused as well.
        addResponse(t, {{"created_date", "2026-03-02 09:00:00"}, {"NOM_REF", nomRef(t, answered)}, {"UR_RES1", "a|b"}});
        // Payment code 999 is unknown, so this slip is in no list and does not appear in the
        // period at all.
        t.addSlip({{"REF_BANK", "000036"}, {"KOD_P", 999}});
        t.addSlip({{"REF_BANK", "000037"}, {"TAN_RB", "2026-03-03"}});
        const QString plain = t.addSlip({{"REF_BANK", "000038"}, {"TAN_RB", "2026-03-01"}});
        // Refusals in the order the slips stand in the period.
        const QStringList refusals{
            bar + QStringLiteral(": tidak dibackup: kolom ALA1_IM memuat tanda | atau ganti baris"),
            foreign + QStringLiteral(": tidak dibackup: kolom NAM_IM memuat huruf di luar kode Windows-1252"),
            answered + QStringLiteral(": tidak dibackup: respon kolom UR_RES1 memuat tanda | atau ganti baris")};

        QStringList period;
        for (const SlipLists::Row& row : SlipLists(t.db()).backupRows(QDate(2026, 3, 1), QDate(2026, 3, 2)))
            period << row.car;
        // The period holds refused slips too; they are listed and only dropped when written.
        QCOMPARE(period, (QStringList{awkward, bar, foreign, plain, second, answered}));
        const QByteArray known = fileBytes(TestSession::fixture(QStringLiteral("maintenance/period_backup.DAT")));
        QVERIFY(!known.isEmpty());
        QTemporaryDir byCar;
        const SlipBackup::Result one = SlipBackup(t.session()).write(period, byCar.path());
        QVERIFY2(!one.file.isEmpty(), qPrintable(one.error));
        // Only the three refused slips fail, each with its reason.
        QCOMPARE(SlipOutcome::failures(one.outcomes), refusals);
        QCOMPARE(fileBytes(one.file), known);

        QTemporaryDir byPeriod;
        QList<SlipOutcome> told;
        // The callback receives one outcome per slip, in the same order and with the same messages
        // as the one-by-one write.
        const SlipBackup::Result all = SlipBackup(t.session())
                                           .writePeriod(QDate(2026, 3, 1), QDate(2026, 3, 2), byPeriod.path(), {},
                                                        [&](const SlipOutcome& o) { told << o; });
        QVERIFY2(!all.file.isEmpty(), qPrintable(all.error));
        QCOMPARE(all.slips, qint64(period.size()));
        QCOMPARE(told.size(), period.size());
        for (qsizetype i = 0; i < told.size(); ++i) {
            QCOMPARE(told.at(i).car, one.outcomes.at(i).car);
            QCOMPARE(told.at(i).outcome.message, one.outcomes.at(i).outcome.message);
        }
        QCOMPARE(fileBytes(all.file), known);
    }

    // A period longer than one read of the database, most of it on one day: every slip once, in
    // the order and with the bytes of the same slips backed up one by one.
    void aLongPeriodIsReadPartByPart()
    {
        TestSession t;
        QVERIFY(t.ok());
        {
            Transaction tx(t.db());
            // i % 7 == 0 puts 329 of the 2300 slips on 2 March and the other 1971 on 1 March.
            for (int i = 0; i < 2300; ++i)
                t.addSlip({{"REF_BANK", QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0'))},
                           {"TAN_RB", i % 7 == 0 ? "2026-03-02" : "2026-03-01"}});
            QVERIFY(tx.commit());
        }
        QStringList period;
        for (const SlipLists::Row& row : SlipLists(t.db()).backupRows(QDate(2026, 3, 1), QDate(2026, 3, 2)))
            period << row.car;
        QTemporaryDir byCar;
        const QString one = SlipBackup(t.session()).write(period, byCar.path()).file;
        QTemporaryDir byPeriod;
        const SlipBackup::Result all =
            SlipBackup(t.session()).writePeriod(QDate(2026, 3, 1), QDate(2026, 3, 2), byPeriod.path());
        QCOMPARE(all.slips, 2300);
        // These slips have no responses, so the file has one line per slip: 2300.
        QCOMPARE(fileBytes(all.file).count('\n'), 2300);
        QCOMPARE(fileBytes(all.file), fileBytes(one));
    }

    void backupThenRestoreIntoAnotherInstallationIsExact()
    {
        TestSession from;
        QVERIFY(from.ok());
        QStringList cars;
        cars << addAwkwardSlip(from, QStringLiteral("000011")) << addAwkwardSlip(from, QStringLiteral("000012"))
             << from.addSlip({{"TRA", "EDIT"}, {"NAM_IM", QStringLiteral("")}, {"JUM_P23", 5.0}});
        QTemporaryDir out;
        const SlipBackup::Result backup = SlipBackup(from.session()).write(cars, out.path());
        QVERIFY2(!backup.file.isEmpty(), qPrintable(backup.error));

        TestSession to;
        QVERIFY(to.ok());
        SlipRestore restore(to.session());
        // read only stages the file: three slips staged, no problems, three rows listed.
        const StagedFile staged = restore.read(backup.file);
        QCOMPARE(staged.staged, 3);
        QVERIFY(staged.problems.isEmpty());
        QCOMPARE(restore.listedRows().size(), 3);
        const StagingArea::CopyResult result = restore.restore(cars);
        QCOMPARE(result.copied, 3);
        QCOMPARE(result.outcomes.first().outcome.message, QStringLiteral("direstore (3 respon)"));

        // Every column of every slip and response matches the source installation.
        QCOMPARE(rows(to.db(), QStringLiteral("SSPCP"), QStringLiteral("CAR")),
                 rows(from.db(), QStringLiteral("SSPCP"), QStringLiteral("CAR")));
        QCOMPARE(rows(to.db(), QStringLiteral("RESPON"), QStringLiteral("NOM_REF, created_date")),
                 rows(from.db(), QStringLiteral("RESPON"), QStringLiteral("NOM_REF, created_date")));
        // After the copy, the staging tables are empty.
        QCOMPARE(count(to, QStringLiteral("select count(*) from tmpSSPCP")), 0);
        QCOMPARE(count(to, QStringLiteral("select count(*) from tmpRESPON")), 0);
    }

    void restoresTheIndonesianRegionalFile()
    {
        TestSession t;
        QVERIFY(t.ok());
        SlipRestore restore(t.session());
        // The file reads without any message.
        QVERIFY(restore.readShown(TestSession::fixture(QStringLiteral("maintenance/regional_indonesia.DAT"))));
        QVERIFY(t.prompter().messages().isEmpty());
        const QList<SlipLists::Row> listed = restore.listedRows();
        QCOMPARE(listed.size(), 2);
        QCOMPARE(listed.first().cells,
                 (QStringList{QStringLiteral("PIB (Pemberitahuan Impor Barang)"),
                              QStringLiteral("04030012345620260215000321"), QStringLiteral("01/03/2026"),
                              QStringLiteral("0080101000123"), QStringLiteral("CV Kopi O'Neil – Café Ñusantara")}));
        t.prompter().answer(Prompter::Answer::Yes);
        // Both listed slips are ticked and the confirmation is answered Yes.
        QVERIFY(restore.restoreChecked({listed.at(0).car, listed.at(1).car}));

        auto value = [&](const QString& car, const QString& column) {
            return t.db().scalar(QStringLiteral("select %1 from SSPCP where CAR=?").arg(column), {car});
        };
        const QString a = QStringLiteral("008010100012301032026");
        const QString b = QStringLiteral("008010100012401032026");
        QCOMPARE(value(a, QStringLiteral("TRA")).toString(), QStringLiteral("COMPLETED"));
        QCOMPARE(value(a, QStringLiteral("SNRF")).toString(), QStringLiteral("0001230103200905"));
        QCOMPARE(value(a, QStringLiteral("JEN_RES")).toString(), QStringLiteral("100"));
        QCOMPARE(value(a, QStringLiteral("TGL_EDIFACT")).toString(), QStringLiteral("2026-03-01 09:05:07"));
        QCOMPARE(value(a, QStringLiteral("JUM_P1")).toDouble(), 1500000.0);
        QCOMPARE(value(a, QStringLiteral("JUM_P16")).toDouble(), 150000.5);
        QCOMPARE(value(a, QStringLiteral("MAR")).toInt(), -1);
        QCOMPARE(value(a, QStringLiteral("JAN")).toInt(), 0);
        QCOMPARE(value(a, QStringLiteral("PNBP_Terutang")).toString(), QStringLiteral(""));
        QCOMPARE(value(b, QStringLiteral("TAN_RB")).toString(), QStringLiteral("2026-03-01"));
        QCOMPARE(value(b, QStringLiteral("JUM_P1")).toDouble(), 2500.5);
        QCOMPARE(value(b, QStringLiteral("PEB")).toInt(), -1);
        QVERIFY(value(b, QStringLiteral("NAM_IM")).isNull());
        // Written before levy lines 21 to 23 existed: they take their defaults.
        QCOMPARE(value(b, QStringLiteral("KOD_JP21")).toString(), QStringLiteral("ADD"));
        // One query gives the count and the earliest and latest dates of one slip's responses.
        QCOMPARE(
            t.db().lookup(QStringLiteral("select count(*) || ': ' || min(created_date) || ', ' || max(created_date) "
                                         "from RESPON where NOM_REF='008010100012320260301'")),
            QStringLiteral("2: 2026-03-01 17:00:00, 2026-03-02 10:15:00"));
        QCOMPARE(t.db().lookup(QStringLiteral("select UR_RES1 from RESPON where JEN_RES='100'")),
                 QStringLiteral("Pembayaran diterima; ref 'A-1' – selesai"));
    }

    void restoreReplacesAStoredSlipAndLeavesUntickedSlipsWithTheirResponses()
    {
        TestSession from;
        QVERIFY(from.ok());
        const QString a = addAwkwardSlip(from, QStringLiteral("000021"));
        const QString b = addAwkwardSlip(from, QStringLiteral("000022"));
        QTemporaryDir out;
        const QString file = SlipBackup(from.session()).write({a, b}, out.path()).file;

        TestSession to;
        QVERIFY(to.ok());
        // The destination already holds a slip with the same CAR as a, in EDIT and named LAMA,
        // which the restore must replace.
        QCOMPARE(to.addSlip({{"REF_BANK", "000021"}, {"TRA", "EDIT"}, {"NAM_IM", "LAMA"}}), a);
        // One response is already there exactly as in the file; it is not added twice.
        addResponse(to, {{"created_date", "2026-03-01 12:00:00"}, {"NOM_REF", nomRef(to, a)}, {"JEN_RES", "000"}});
        SlipRestore restore(to.session());
        restore.read(file);
        to.prompter().answer(Prompter::Answer::Yes);
        // Only a is ticked; b stays staged.
        QVERIFY(restore.restoreChecked({a}));
        QCOMPARE(to.prompter().texts(),
                 (QStringList{QStringLiteral("Restore data ?"), QStringLiteral("Data sudah direstore")}));
        QCOMPARE(count(to, QStringLiteral("select count(*) from SSPCP where CAR=?"), {a}), 1);
        // The kept slip count follows a replaced slip (one out, one in).
        QCOMPARE(SlipCount::read(to.db()), 1);
        QCOMPARE(to.db().lookup(QStringLiteral("select TRA from SSPCP where CAR=?"), {a}), QStringLiteral("COMPLETED"));
        // Three responses, not four: the one already present is not added again.
        QCOMPARE(count(to, QStringLiteral("select count(*) from RESPON where NOM_REF=?"), {nomRef(to, a)}), 3);
        // b was not ticked: it and its responses stay staged, none of its responses arrive alone.
        QCOMPARE(count(to, QStringLiteral("select count(*) from RESPON where NOM_REF like '%000022%'")), 0);
        // b's three responses stay in tmpRESPON.
        QCOMPARE(count(to, QStringLiteral("select count(*) from tmpRESPON")), 3);
        QCOMPARE(restore.listedRows().size(), 1);
        QCOMPARE(restore.listedRows().first().car, b);
    }

    void restoreMovesTheReferenceCounterPastThisBranchsSlips()
    {
        TestSession from;
        QVERIFY(from.ok());
        // Two slips from different locations: reference 123 at 0101 and reference 900 at 0202.
        const QStringList cars{from.addSlip({{"REF_BANK", "000123"}}),
                               from.addSlip({{"REF_BANK", "000900"}, {"LOK_BANK", "0202"}})};
        QTemporaryDir out;
        const QString file = SlipBackup(from.session()).write(cars, out.path()).file;

        TestSession to;
        QVERIFY(to.ok());
        to.setSetting(QStringLiteral("kode_bank"), QStringLiteral("008"));
        to.setSetting(QStringLiteral("lokasi_bank"), QStringLiteral("0101"));
        // The destination's branch is 008/0101 and its counter is 41; only the 0101 slip counts,
        // so the counter moves to 123 + 1 = 124, and 900 from location 0202 is ignored.
        to.setSetting(QStringLiteral("No_sspcp"), QStringLiteral("41"));
        SlipRestore restore(to.session());
        restore.read(file);
        QCOMPARE(restore.restore(cars).copied, 2);
        QCOMPARE(to.db().lookup(QStringLiteral("select setting_value from SETTING where setting_id='No_sspcp'")),
                 QStringLiteral("124"));
    }

    void refusalsAndFileProblems_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("stagedAfter");
        // With an empty path, the staged row inserted before stays (1).
        QTest::newRow("empty path") << QString() << QStringLiteral("Harap check source data terlebih dahulu") << 1;
        // A missing file still empties the staging tables (0) before reporting.
        QTest::newRow("missing file") << QStringLiteral("/tidak/ada.DAT")
                                      << QStringLiteral("File /tidak/ada.DAT tidak ditemukan") << 0;
        // The bad lines are skipped, and the two slips the file still yields replace the old
        // staged row.
        QTest::newRow("malformed lines")
            << TestSession::fixture(QStringLiteral("maintenance/broken_lines.DAT"))
            << QStringLiteral("Sebagian isi file tidak dapat dibaca:\r\nBaris 1: baris respon tanpa baris SSPCP di "
                              "atasnya; tidak dibaca\r\nBaris 4: tidak diakhiri tanda | (baris terpotong?); SSPCP ini "
                              "beserta responnya tidak dibaca")
            << 2;
    }
    void refusalsAndFileProblems()
    {
        QFETCH(QString, path);
        QFETCH(QString, message);
        QFETCH(int, stagedAfter);
        TestSession t;
        QVERIFY(t.ok());
        // A staged row put there beforehand shows whether reading clears the staging tables.
        t.db().exec(QStringLiteral("insert into tmpSSPCP (CAR, KOD_P) values ('LAMA', 1)"));
        SlipRestore(t.session()).readShown(path);
        QVERIFY2(t.prompter().last().text.startsWith(message), qPrintable(t.prompter().last().text));
        QCOMPARE(count(t, QStringLiteral("select count(*) from tmpSSPCP")), stagedAfter);
    }

    // A backup that a text editor saved again as UTF-8 is read as UTF-8, not letter by letter as
    // Windows-1252, and the window says so.
    void aBackupSavedAsUtf8IsReadAsSuchAndSaysSo()
    {
        TestSession t;
        QVERIFY(t.ok());
        const QString original = TestSession::fixture(QStringLiteral("maintenance/regional_indonesia.DAT"));
        const QString nameSql = QStringLiteral("select NAM_IM as value_1 from tmpSSPCP where NAM_IM like 'CV Kopi%'");
        SlipRestore(t.session()).readShown(original);
        QVERIFY(t.prompter().messages().isEmpty());
        const QString name = t.db().lookup(nameSql);
        QVERIFY2(name.contains(QStringLiteral("Café")), qPrintable(name));

        QTemporaryDir dir;
        QFile saved(dir.filePath(QStringLiteral("disimpan-ulang.DAT")));
        // The backup's text is re-saved as UTF-8, the way an editor would save it.
        QVERIFY(saved.open(QIODevice::WriteOnly) && saved.write(Windows1252::decode(fileBytes(original)).toUtf8()) > 0);
        saved.close();
        SlipRestore(t.session()).readShown(saved.fileName());
        QVERIFY2(t.prompter().last().text.startsWith(
                     QStringLiteral("File ini tersimpan sebagai UTF-8, bukan Windows-1252 seperti file backup Pabeka")),
                 qPrintable(t.prompter().last().text));
        // The name reads the same from both files, and both slips are still staged.
        QCOMPARE(t.db().lookup(nameSql), name);
        QCOMPARE(count(t, QStringLiteral("select count(*) from tmpSSPCP")), 2);
    }

    // Slips are copied in batches; one the slip table refuses is left out alone, wherever it stands
    // in its batch, and the others of the batch go in with their responses.
    void aRefusedSlipLeavesOnlyItselfOut_data()
    {
        QTest::addColumn<int>("slips");
        QTest::addColumn<int>("refused");
        // The refused slip is first of three, inside a batch of 70, and last of 70.
        QTest::newRow("first of a batch") << 3 << 0;
        QTest::newRow("inside a batch") << 70 << 40;
        QTest::newRow("last of the file") << 70 << 69;
    }
    void aRefusedSlipLeavesOnlyItselfOut()
    {
        QFETCH(int, slips);
        QFETCH(int, refused);
        TestSession t;
        QVERIFY(t.ok());
        StagingArea staging(t.db());
        QVERIFY(staging.prepare());
        const QStringList columns{"KOD_BANK", "LOK_BANK", "REF_BANK", "TAN_RB", "CAR", "NAM_IM"};
        QStringList cars;
        for (int i = 0; i < slips; ++i) {
            const QString reference = QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0'));
            // 30 February passes the date's pattern but not the table's rule for a real date.
            const QString date = i == refused ? QStringLiteral("2026-02-30") : QStringLiteral("2026-02-03");
            // CAR is "0080101" + reference + "03022026": i = 0 gives 008010100000103022026.
            cars << QStringLiteral("0080101") + reference + QStringLiteral("03022026");
            QVERIFY(staging.insertSlip(columns, {"008", "0101", reference, date, cars.last(), "PT " + reference}));
            // Each slip gets one response whose NOM_REF is "0080101" + reference + "20260203".
            QVERIFY(staging.insertResponse(
                {"NOM_REF", "JEN_RES"}, {QStringLiteral("0080101") + reference + QStringLiteral("20260203"), "100"}));
        }
        const StagingArea::CopyResult result = staging.copy(cars, {true, true, QStringLiteral("direstore"), {}});
        QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
        QCOMPARE(result.copied, slips - 1);
        // There is one outcome per slip, in staging order, including the refused one.
        QCOMPARE(result.outcomes.size(), slips);
        for (int i = 0; i < slips; ++i) {
            QCOMPARE(result.outcomes.at(i).car, cars.at(i));
            QCOMPARE(result.outcomes.at(i).outcome.ok, i != refused);
        }
        QCOMPARE(result.outcomes.at(refused).outcome.message,
                 QStringLiteral("gagal: tanggal terima atau nomor dokumen (CAR) tidak sah"));
        // A neighbour of the refused slip still arrives with its one response.
        QCOMPARE(result.outcomes.at(refused == 0 ? 1 : 0).outcome.message, QStringLiteral("direstore (1 respon)"));
        QCOMPARE(t.db().scalar("select count(*) from SSPCP").toInt(), slips - 1);
        QCOMPARE(t.db().scalar("select count(*) from RESPON").toInt(), slips - 1);
        QCOMPARE(t.db().scalar("select count(*) from SSPCP where CAR = ?", {cars.at(refused)}).toInt(), 0);
        // The kept slip count rises only for the slips that went in.
        QCOMPARE(SlipCount::read(t.db()), qint64(slips - 1));
        // The refused slip stays staged, the others have left.
        QCOMPARE(staging.stagedCars(), QStringList{cars.at(refused)});
    }

    void nothingTickedIsRefused()
    {
        TestSession t;
        QVERIFY(t.ok());
        // An empty selection is refused both ways, each with its own message, in the order called.
        QVERIFY(!SlipRestore(t.session()).restoreChecked({}));
        QVERIFY(!SlipBackup(t.session()).backupChecked({}, t.dataDir()));
        QCOMPARE(t.prompter().texts(),
                 (QStringList{QStringLiteral("Data tidak ada"), QStringLiteral("Harap check data terlebih dahulu")}));
    }

    void stoppingBetweenSlipsKeepsWholeSlips()
    {
        TestSession from;
        QVERIFY(from.ok());
        QStringList cars;
        for (int i = 1; i <= 5; ++i)
            cars << addAwkwardSlip(from, QStringLiteral("00010%1").arg(i));
        QTemporaryDir out;
        const QString file = SlipBackup(from.session()).write(cars, out.path()).file;

        TestSession to;
        QVERIFY(to.ok());
        SlipRestore restore(to.session());
        restore.read(file);
        to.prompter().answer(Prompter::Answer::Yes);
        // The callback returns false once two slips are done, so the restore stops after exactly
        // two.
        QVERIFY(!restore.restoreChecked(cars, [](qint64 done, qint64) { return done < 2; }));
        QCOMPARE(to.prompter().last().text, QStringLiteral("Restore dihentikan: 2 dari 5 SSPCP sudah direstore."));
        // The two restored slips arrive with their 2 × 3 = 6 responses; the other three slips and
        // their nine responses stay staged.
        QCOMPARE(count(to, QStringLiteral("select count(*) from SSPCP")), 2);
        QCOMPARE(SlipCount::read(to.db()), 2);
        QCOMPARE(count(to, QStringLiteral("select count(*) from RESPON")), 6);
        QCOMPARE(count(to, QStringLiteral("select count(*) from tmpSSPCP")), 3);
        QCOMPARE(count(to, QStringLiteral("select count(*) from tmpRESPON")), 9);
    }

    void aBackupNeverReplacesAnEarlierOne()
    {
        TestSession t;
        QVERIFY(t.ok());
        const QString car = t.addSlip();
        QTemporaryDir out;
        const QString first = SlipBackup(t.session()).write({car}, out.path()).file;
        const QString second = SlipBackup(t.session()).write({car}, out.path()).file;
        QCOMPARE(QFileInfo(first).fileName(), QStringLiteral("01032026090507.dat"));
        // The second backup, taken at the same moment, gets the suffix _2 instead of overwriting
        // the first.
        QCOMPARE(QFileInfo(second).fileName(), QStringLiteral("01032026090507_2.dat"));
        QCOMPARE(QDir(out.path()).entryList(QDir::Files).size(), 2);
    }

    // Another backup (another workstation or program) takes the moment's name while this one is
    // being written: this one takes the next name and the other's file stays as it is.
    void aBackupTakesNoNameAnotherTookMeanwhile()
    {
        TestSession t;
        QVERIFY(t.ok());
        const QStringList cars{t.addSlip(), t.addSlip()};
        QTemporaryDir out;
        QFile other(out.path() + QStringLiteral("/01032026090507.dat"));
        // After the first slip is written, another file takes the moment's name; the callback
        // always returns true, so the backup goes on.
        const auto otherBackupEnds = [&](qint64 done, qint64) {
            if (done == 1 && other.open(QIODevice::WriteOnly)) {
                other.write("backup lain\r\n");
                other.close();
            }
            return true;
        };
        const QString file = SlipBackup(t.session()).write(cars, out.path(), otherBackupEnds).file;
        QCOMPARE(QFileInfo(file).fileName(), QStringLiteral("01032026090507_2.dat"));
        QCOMPARE(fileBytes(other.fileName()), QByteArray("backup lain\r\n"));
        // Two lines, one per slip, since these slips have no responses.
        QCOMPARE(fileBytes(file).count("\r\n"), 2);
        // Hidden files are counted too, so nothing beyond the two backups is left in the folder.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }

    void backupLeavesOutWhatCannotBeReadBack()
    {
        TestSession t;
        QVERIFY(t.ok());
        const QString good = t.addSlip();
        const QString bar = t.addSlip({{"ALA1_IM", "Jl. A | B"}});
        QTemporaryDir out;
        t.prompter().answer(Prompter::Answer::Yes);
        // The backup returns false because a slip was left out, even though the file is written.
        QVERIFY(!SlipBackup(t.session()).backupChecked({good, bar, QStringLiteral("TIDAKADA")}, out.path()));
        QCOMPARE(t.prompter().last().text,
                 QStringLiteral("Proses Backup Selesai\r\nFile: %1\r\nSSPCP berikut tidak dibackup:\r\n%2: tidak "
                                "dibackup: kolom ALA1_IM memuat tanda | atau ganti baris\r\nTIDAKADA: tidak ada di "
                                "database")
                     .arg(QDir::toNativeSeparators(onlyFile(out.path())), bar));
        // Only the good slip's line is in the file.
        QCOMPARE(fileBytes(onlyFile(out.path())).count('\n'), 1);
    }

    void backupToAFolderThatIsNotThere()
    {
        TestSession t;
        QVERIFY(t.ok());
        const SlipBackup::Result r = SlipBackup(t.session()).write({t.addSlip()}, QStringLiteral("/tidak/ada"));
        QVERIFY(r.file.isEmpty());
        // No file is written, and the error names the folder.
        QCOMPARE(r.error, QStringLiteral("Folder tujuan /tidak/ada tidak ada atau tidak dapat ditulis"));
    }
};

QTEST_GUILESS_MAIN(TestRestore)
#include "tst_restore.moc"
