/*
 * Tests the reference-data classes without their windows. CustomsOffices::check and
 * Importers::check return a FieldRefusal: a message plus the column that should get focus, both
 * empty when the record passes. save, all and remove are tested against a TestSession database.
 * DocumentCodeGroups is tested for activating, listing, adding and deleting document codes.
 * CsvReader is tested on raw bytes, and ReferenceImport on loading whole CSV files into a Report
 * of stored, replaced and refused rows. Refusal tests usually also check that the database is left
 * as it was.
 */
#include "admin/CsvReader.h"
#include "admin/CustomsOffices.h"
#include "admin/DocumentCodeGroups.h"
#include "admin/Importers.h"
#include "admin/ReferenceImport.h"
#include "support/EngineSql.h"
#include "support/TestSession.h"

#include <QtTest>

namespace {
// EDI number and office name have defaults, so most tests vary only the code and the local name.
CustomsOffice office(const QString& code, const QString& localName, const QString& edi = QStringLiteral("EDI1"),
                     const QString& name = QStringLiteral("KPPBC CONTOH"))
{
    CustomsOffice o;
    o.code = code;
    o.localName = localName;
    o.ediNumber = edi;
    o.name = name;
    return o;
}

Importer importer(const QString& name, const QString& npwp, int kind = 5)
{
    Importer i;
    i.name = name;
    i.npwp = npwp;
    i.kind = kind;
    return i;
}

// Table and column names are put into the text with arg, while the value is bound as a parameter.
// coalesce makes a NULL PDE read as an empty string.
QString pde(Database& db, const char* table, const char* column, int value)
{
    return db.lookup(QStringLiteral("select coalesce(PDE, '') from %1 where %2 = ?")
                         .arg(QLatin1String(table), QLatin1String(column)),
                     {value});
}

DocumentCode listed(int code, int group)
{
    DocumentCode c;
    c.code = code;
    c.group = group;
    return c;
}
} // namespace

class TestReferenceData : public QObject
{
    Q_OBJECT

private slots:
    // The boxes are, in order: code, local name, EDI number, office name. They are checked in that
    // order, so the first empty box decides the refusal; with all four empty, KOD_KPBC is named.
    void officeRefusals_data()
    {
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("message");
        QTest::newRow("no code") << QStringList{"", "", "", ""} << "KOD_KPBC"
                                 << "Harap Melengkapi Kolom Kode Kantor Terlebih Dahulu";
        QTest::newRow("no local name") << QStringList{"040300", "", "E", "K"} << "NAM_KPBC"
                                       << "Harap Melengkapi Kolom Nama Lokal Terlebih Dahulu";
        QTest::newRow("no EDI number") << QStringList{"040300", "PRIOK", "", "K"} << "NOM_KPBC"
                                       << "Harap Melengkapi Kolom EDI Number Terlebih Dahulu";
        QTest::newRow("no office name") << QStringList{"040300", "PRIOK", "E", ""} << "KET_KPBC"
                                        << "Harap Melengkapi Kolom KPBC Terlebih Dahulu";
        // "0403001" is seven characters, one over the limit.
        QTest::newRow("code too long") << QStringList{"0403001", "PRIOK", "E", "K"} << "KOD_KPBC"
                                       << "Kolom Kode Kantor lebih dari 6 karakter";
        // A complete office gives an empty message and an empty column.
        QTest::newRow("complete") << QStringList{"040300", "PRIOK", "E", "K"} << ""
                                  << "";
    }

    void officeRefusals()
    {
        QFETCH(QStringList, boxes);
        QFETCH(QString, column);
        QFETCH(QString, message);
        const FieldRefusal refusal = CustomsOffices::check(office(boxes[0], boxes[1], boxes[2], boxes[3]));
        QCOMPARE(refusal.message, message);
        QCOMPARE(refusal.column, column);
    }

    // The local name is an office's identity: a new code under an old local name replaces it.
    void officeSavedUnderAnExistingLocalNameReplacesIt()
    {
        TestSession t;
        const QString user = t.addUser(QStringLiteral("siti"), QStringLiteral("x"), QStringLiteral("Administrator"),
                                       QStringLiteral("Siti Aminah"));
        CustomsOffices offices(t.db());
        // The stored creator is expected to be the user's full name given to addUser, not the
        // value addUser returns.
        QVERIFY(offices.save(office(QStringLiteral("040300"), QStringLiteral("PRIOK")), user, t.clock().now()));
        // The apostrophe is stored and later matched by remove, so the local name goes through SQL
        // intact.
        QVERIFY(offices.save(office(QStringLiteral("050100"), QStringLiteral("SOEKARNO'S")), user, t.clock().now()));
        t.clock().advance(60);
        // Same local name, new code: the 040300 row is replaced, so all() still returns two
        // offices. The replacement carries the new EDI number and the creation time taken after
        // the clock advanced.
        QVERIFY(offices.save(office(QStringLiteral("040399"), QStringLiteral("PRIOK"), QStringLiteral("EDI9")), user,
                             t.clock().now()));

        const QList<CustomsOffice> all = offices.all();
        QCOMPARE(all.size(), 2);
        QCOMPARE(all[0].code, QStringLiteral("040399"));
        QCOMPARE(all[0].ediNumber, QStringLiteral("EDI9"));
        QCOMPARE(all[0].createdDate, QStringLiteral("2026-03-01 09:06:07"));
        QCOMPARE(all[0].createdBy, QStringLiteral("Siti Aminah"));
        QCOMPARE(all[1].localName, QStringLiteral("SOEKARNO'S"));

        // remove takes the local name, which identifies an office.
        QVERIFY(offices.remove(QStringLiteral("SOEKARNO'S")));
        QCOMPARE(offices.all().size(), 1);
    }

    void importerRefusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("npwp");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("officeCode");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("message");
        // NPWP length rules depend on the kind: kinds 15, 12 and 10 need that many digits. The
        // first row shows a kind-5 NPWP with no office code passing the earlier checks.
        const QString name = QStringLiteral("PT MAJU");
        QTest::newRow("no name") << ""
                                 << "012345678901000" << 5 << ""
                                 << "NAM_IM"
                                 << "Harap Melengkapi Kolom Nama Importir Terlebih Dahulu";
        QTest::newRow("no NPWP") << name << "" << 5 << ""
                                 << "NPWP_IM"
                                 << "Harap Melengkapi Kolom NPWP Terlebih Dahulu";
        QTest::newRow("kind 15, 15 digits") << name << "012345678901234" << 15 << ""
                                            << ""
                                            << "";
        QTest::newRow("kind 15, 14 digits") << name << "01234567890123" << 15 << ""
                                            << ""
                                            << "Panjang NPWP kurang dari 15 digit, Harap dilengkapi";
        QTest::newRow("kind 12 shown grouped, 11 digits") << name << "01.234.567.8-90" << 12 << ""
                                                          << ""
                                                          << "Panjang NPWP kurang dari 12 digit, Harap dilengkapi";
        // The length message replaces the empty-field one; the focus stays where that one put it.
        QTest::newRow("kind 10, no NPWP") << name << "" << 10 << ""
                                          << "NPWP_IM"
                                          << "Panjang NPWP kurang dari 10 digit, Harap dilengkapi";
        QTest::newRow("kind 10, no name") << ""
                                          << "123" << 10 << ""
                                          << "NAM_IM"
                                          << "Panjang NPWP kurang dari 10 digit, Harap dilengkapi";
        QTest::newRow("other kinds have no length rule") << name << "123" << 3 << ""
                                                         << ""
                                                         << "";
        // Letters in the NPWP or in the office code give the same "Pengisian Salah" message. Only
        // the column tells them apart.
        QTest::newRow("letters in the NPWP") << name << "01234567890123X" << 5 << ""
                                             << "NPWP_IM"
                                             << "Pengisian Salah";
        QTest::newRow("letters in the office code") << name << "012345678901000" << 5 << "04A3"
                                                    << "KOD_IM"
                                                    << "Pengisian Salah";
    }

    void importerRefusals()
    {
        QFETCH(QString, name);
        QFETCH(QString, npwp);
        QFETCH(int, kind);
        QFETCH(QString, officeCode);
        QFETCH(QString, column);
        QFETCH(QString, message);
        Importer i = importer(name, npwp, kind);
        i.officeCode = officeCode;
        const FieldRefusal refusal = Importers::check(i);
        QCOMPARE(refusal.message, message);
        QCOMPARE(refusal.column, column);
    }

    void importerSavedTwiceLeavesOneRowWithTheNewerValues()
    {
        TestSession t;
        Importers importers(t.db());
        Importer first = importer(QStringLiteral("PT O'BRIEN JAYA"), QStringLiteral("01.234.567.8-901.000"), 15);
        first.address1 = QStringLiteral("JL LAMA");
        // Both saves use the same NPWP, so the second updates the first row instead of adding one.
        QVERIFY(importers.save(first, QStringLiteral("1"), t.clock().now()));
        Importer second = first;
        second.address1 = QStringLiteral("JL BARU");
        second.kind = 5;
        QVERIFY(importers.save(second, QStringLiteral("1"), t.clock().now()));

        const QList<Importer> all = importers.all();
        QCOMPARE(all.size(), 1);
        QCOMPARE(all[0].address1, QStringLiteral("JL BARU"));
        // The NPWP is stored as digits only, and kind 5 is named "NPWP".
        QCOMPARE(all[0].npwp, QStringLiteral("012345678901000"));
        QCOMPARE(all[0].kindName, QStringLiteral("NPWP"));
        // In SQL, NULL concatenated with text gives NULL, so this yields "null" for a NULL ID_IM
        // and "[]" only for an empty string. The test expects the empty string.
        QCOMPARE(t.db().lookup(QStringLiteral("select coalesce('[' || ID_IM || ']', 'null') from IDI")),
                 QStringLiteral("[]"));
    }

    void identityKindsInTableOrder()
    {
        TestSession t;
        Importers importers(t.db());
        // The kinds come back in table order, with "NPWP" third.
        const QList<IdentityKind> kinds = importers.kinds();
        QVERIFY(kinds.size() > 2);
        QCOMPARE(kinds[2].name, QStringLiteral("NPWP"));
        // kindNumber maps a kind's name to its number. An unknown name gives 0.
        QCOMPARE(importers.kindNumber(QStringLiteral("NPWP 15 DIGIT")), 15);
        QCOMPARE(importers.kindNumber(QStringLiteral("TIDAK ADA")), 0);
    }

    // A group stays active while one of its codes is; it follows its last active code out.
    void deactivatingTheLastActiveCodeDeactivatesItsGroup()
    {
        TestSession t;
        Database& db = t.db();
        QVERIFY(
            db.exec(QStringLiteral("insert into KODE_GROUP (ID, KDGROUP, NMGROUP, PDE) values (50, 50, 'Uji', 'E')")));
        QVERIFY(db.exec(QStringLiteral("insert into kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE) values "
                                       "(501, 'Satu', '50', 'E'), (502, 'Dua', '50', 'E')")));
        DocumentCodeGroups groups(db);

        // Deactivating 501 clears its own PDE. The group keeps 'E' because 502 is still active.
        QVERIFY(groups.setActive({listed(501, 50)}, false));
        QCOMPARE(pde(db, "kode_pembayaran", "KDDOK", 501), QString());
        QCOMPARE(pde(db, "KODE_GROUP", "KDGROUP", 50), QStringLiteral("E"));

        QVERIFY(groups.setActive({listed(502, 50)}, false));
        QCOMPARE(pde(db, "KODE_GROUP", "KDGROUP", 50), QString());

        // Activating a code of an inactive group activates the group.
        QVERIFY(groups.setActive({listed(502, 50)}, true));
        QCOMPARE(pde(db, "kode_pembayaran", "KDDOK", 502), QStringLiteral("E"));
        QCOMPARE(pde(db, "KODE_GROUP", "KDGROUP", 50), QStringLiteral("E"));
    }

    // Codes of several groups at once: each group is counted on its own.
    void eachGroupIsCountedOnItsOwn()
    {
        TestSession t;
        Database& db = t.db();
        QVERIFY(db.exec(QStringLiteral("insert into KODE_GROUP (ID, KDGROUP, NMGROUP, PDE) values "
                                       "(50, 50, 'A', 'E'), (51, 51, 'B', 'E')")));
        QVERIFY(db.exec(QStringLiteral("insert into kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE) values "
                                       "(501, 'a1', '50', 'E'), (502, 'a2', '50', 'E'), (511, 'b1', '51', 'E')")));
        // Group 50 still has 502 active and keeps 'E'. Group 51 lost its only code and is cleared.
        QVERIFY(DocumentCodeGroups(db).setActive({listed(501, 50), listed(511, 51)}, false));
        QCOMPARE(pde(db, "KODE_GROUP", "KDGROUP", 50), QStringLiteral("E"));
        QCOMPARE(pde(db, "KODE_GROUP", "KDGROUP", 51), QString());
    }

    void listFilters()
    {
        TestSession t;
        DocumentCodeGroups groups(t.db());
        const QList<DocumentCode> active = groups.codes(DocumentCodeGroups::Filter::Active);
        QVERIFY(!active.isEmpty());
        QVERIFY(std::is_sorted(active.begin(), active.end(),
                               [](const DocumentCode& a, const DocumentCode& b) { return a.code < b.code; }));
        // Deactivating the lowest active code must move it into the Inactive list with active set
        // to false.
        QVERIFY(groups.setActive({listed(active[0].code, active[0].group)}, false));
        const QList<DocumentCode> inactive = groups.codes(DocumentCodeGroups::Filter::Inactive);
        QVERIFY(std::any_of(inactive.begin(), inactive.end(),
                            [&](const DocumentCode& c) { return c.code == active[0].code && !c.active; }));
        // Active and Inactive together must add up to All, so every code falls under exactly one
        // of the two.
        QCOMPARE(groups.codes(DocumentCodeGroups::Filter::Active).size() + inactive.size(),
                 groups.codes(DocumentCodeGroups::Filter::All).size());
        QCOMPARE(DocumentCodeGroups::filterOf(QStringLiteral("Non Aktif")), DocumentCodeGroups::Filter::Inactive);
        // filterOf maps the filter combo's text to a Filter value. The lower-case "semua" maps to
        // All.
        QCOMPARE(DocumentCodeGroups::filterOf(QStringLiteral("semua")), DocumentCodeGroups::Filter::All);
    }

    void newCodeWithImporAndTertentu()
    {
        TestSession t;
        Database& db = t.db();
        DocumentCodeGroups groups(db);
        NewDocumentCode code;
        code.code = QStringLiteral("901");
        code.name = QStringLiteral("Dokumen Uji");
        code.group = QStringLiteral("1");
        code.impor = true;
        code.tertentu = true;
        // addCode's result converts to false when the code is accepted. The refusal tests read its
        // message.
        QVERIFY(!groups.addCode(code));
        // Concatenates group 1, PDE 'E', the flags IMPOR 1, EKSPOR 0, CUKAI 0 and TERTENTU 1, then
        // JENIS. Impor plus tertentu gives JENIS "IT".
        QCOMPARE(
            db.lookup(QStringLiteral("select KDGROUP || PDE || IMPOR || EKSPOR || CUKAI || TERTENTU || '/' || JENIS "
                                     "from kode_pembayaran where KDDOK = 901")),
            QStringLiteral("1E1001/IT"));
    }

    void newCodeInANewGroup()
    {
        TestSession t;
        Database& db = t.db();
        const int maxId = db.lookup(QStringLiteral("select max(ID) from KODE_GROUP")).toInt();
        NewDocumentCode code;
        code.code = QStringLiteral("902");
        code.name = QStringLiteral("Kode Baru");
        code.newGroup = true;
        code.group = QStringLiteral("77");
        code.groupName = QStringLiteral("Group Uji");
        code.cukai = true;
        // The new group gets ID max+1, the given name, PDE 'E' and flags 0010 from cukai. The code
        // takes JENIS "C".
        QVERIFY(!DocumentCodeGroups(db).addCode(code));
        QCOMPARE(db.lookup(QStringLiteral("select ID || '/' || NMGROUP || '/' || PDE || IMPOR || EKSPOR || CUKAI || "
                                          "TERTENTU from KODE_GROUP where KDGROUP = 77")),
                 QStringLiteral("%1/Group Uji/E0010").arg(maxId + 1));
        QCOMPARE(db.lookup(QStringLiteral("select KDGROUP || JENIS from kode_pembayaran where KDDOK = 902")),
                 QStringLiteral("77C"));
    }

    void newCodeRefusals_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("newGroup");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("message");
        QTest::newRow("no code") << "" << false << "1"
                                 << "Kode Dokumen Tidak Ada";
        QTest::newRow("code taken") << "1" << false << "1"
                                    << "Kode Dokumen sudah ada";
        // "001" counts as taken because code 1 exists, so codes are compared as numbers.
        QTest::newRow("code taken, leading zero") << "001" << false << "1"
                                                  << "Kode Dokumen sudah ada";
        QTest::newRow("code not a number") << "9A" << false << "1"
                                           << "Kode Dokumen harus berupa angka";
        QTest::newRow("no group chosen") << "903" << false << ""
                                         << "Group tidak ada";
        QTest::newRow("no new group") << "903" << true << ""
                                      << "Group tidak ada";
        // A new group under number 1 is refused because group 1 already exists.
        QTest::newRow("new group under a taken number") << "903" << true << "1"
                                                        << "Kode Group sudah ada";
    }

    void newCodeRefusals()
    {
        QFETCH(QString, code);
        QFETCH(bool, newGroup);
        QFETCH(QString, group);
        QFETCH(QString, message);
        TestSession t;
        // Row counts of both tables are read before and after, to show that a refusal inserts
        // neither a code nor a group.
        const QString before =
            t.db().lookup(QStringLiteral("select count(*) || '/' || (select count(*) from KODE_GROUP) "
                                         "from kode_pembayaran"));
        NewDocumentCode c;
        c.code = code;
        c.newGroup = newGroup;
        c.group = group;
        QCOMPARE(DocumentCodeGroups(t.db()).addCode(c).message, message);
        QCOMPARE(t.db().lookup(QStringLiteral("select count(*) || '/' || (select count(*) from KODE_GROUP) "
                                              "from kode_pembayaran")),
                 before);
    }

    void deletingCodesKeepsTheirGroups()
    {
        TestSession t;
        Database& db = t.db();
        const int groups = db.lookup(QStringLiteral("select count(*) from KODE_GROUP")).toInt();
        // Deleting codes 1 and 2 leaves the number of groups unchanged. An empty list of codes
        // still reports success.
        QVERIFY(DocumentCodeGroups(db).deleteCodes({1, 2}));
        QCOMPARE(db.lookup(QStringLiteral("select count(*) from kode_pembayaran where KDDOK in (1, 2)")),
                 QStringLiteral("0"));
        QCOMPARE(db.lookup(QStringLiteral("select count(*) from KODE_GROUP")).toInt(), groups);
        QVERIFY(DocumentCodeGroups(db).deleteCodes({}));
    }

    void csvReading_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("header");
        QTest::addColumn<QStringList>("firstRecord");
        // firstLine is the 1-based line in the input where the first record starts.
        QTest::addColumn<int>("firstLine");
        QTest::addColumn<int>("records");
        QTest::newRow("commas") << QByteArray("a,b\n1,2\n3,4\n") << QStringList{"a", "b"} << QStringList{"1", "2"} << 2
                                << 2;
        QTest::newRow("semicolons, CRLF, blank line")
            << QByteArray("a;b\r\n\r\n1,5;2\r\n") << QStringList{"a", "b"} << QStringList{"1,5", "2"} << 3 << 1;
        // Inside quotes, a doubled quote becomes one quote and the comma is kept. Blanks outside
        // the quotes are trimmed, giving x, "y" and z.
        QTest::newRow("quotes") << QByteArray("a,b\n\"x, \"\"y\"\"\" , z \n") << QStringList{"a", "b"}
                                << QStringList{"x, \"y\"", "z"} << 2 << 1;
        QTest::newRow("quoted line break")
            << QByteArray("a,b\n\"1\n2\",3\n4,5\n") << QStringList{"a", "b"} << QStringList{"1\n2", "3"} << 2 << 2;
        // The UTF-8 byte-order mark is dropped, so the first header name is "a". The last record
        // has no closing newline and is still read.
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF"
                                                       "a,b\n1,2")
                                         << QStringList{"a", "b"} << QStringList{"1", "2"} << 2 << 1;
        // Bytes that are not valid UTF-8 are read as Windows-1252.
        QTest::newRow("Windows-1252") << QByteArray("a\nJL. PEMUDA \xE9\n") << QStringList{"a"}
                                      << QStringList{QStringLiteral("JL. PEMUDA \u00e9")} << 2 << 1;
    }

    void csvReading()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, header);
        QFETCH(QStringList, firstRecord);
        QFETCH(int, firstLine);
        QFETCH(int, records);
        const CsvReader::Table table = CsvReader::read(bytes);
        QCOMPARE(table.error, QString());
        QCOMPARE(table.header, header);
        QCOMPARE(table.records.size(), records);
        QCOMPARE(table.records[0].fields, firstRecord);
        QCOMPARE(table.records[0].line, firstLine);
    }

    void csvThatCannotBeRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        // Input made only of blank lines has no header line.
        QTest::newRow("empty") << QByteArray("\n\n") << "File kosong: tidak ada baris judul kolom";
        QTest::newRow("open quote") << QByteArray("a,b\n1,2\n\"3,4\n")
                                    << "Tanda petik (\") yang dibuka di baris 3 tidak ditutup";
    }

    void csvThatCannotBeRead()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        QCOMPARE(CsvReader::read(bytes).error, error);
    }

    // Good rows are stored together; each refused row is named by its line, with the window's own
    // message; a second row of one local name is refused rather than silently winning.
    void officeImportStoresTheGoodRowsAndNamesTheRefusedOnes()
    {
        TestSession t;
        CustomsOffices(t.db()).save(office(QStringLiteral("040300"), QStringLiteral("PRIOK")), {}, t.clock().now());
        // The header uses display names rather than column names, and ';' as the separator.
        const QByteArray csv = "Kode Kantor;Nama Lokal;Nomor EDI;KPBC\n"
                               "040300;PRIOK;EDI0403;KPU TANJUNG PRIOK\n"
                               "050100;;EDI0501;KPU SOEKARNO HATTA\n"
                               "060100;MERAK;EDI0601;KPPBC MERAK\n"
                               "060199;MERAK;EDI0699;KPPBC MERAK LAGI\n"
                               "0701000;BELAWAN;EDI;KPPBC BELAWAN\n"
                               "080100;TANJUNG EMAS;EDI0801;KPPBC TANJUNG EMAS;lebih\n";
        const ReferenceImport::Report report = ReferenceImport(t.db(), {}, t.clock().now()).offices(csv);
        QCOMPARE(report.error, QString());
        QCOMPARE(report.stored, 2);
        QCOMPARE(report.replaced, 1);
        QCOMPARE(report.refusals,
                 (QStringList{QStringLiteral("Baris 3: Harap Melengkapi Kolom Nama Lokal Terlebih Dahulu"),
                              QStringLiteral("Baris 5: Nama Lokal MERAK sudah ada di baris 4"),
                              QStringLiteral("Baris 6: Kolom Kode Kantor lebih dari 6 karakter"),
                              QStringLiteral("Baris 7: ada 5 kolom, baris judul hanya 4 kolom")}));
        const QList<CustomsOffice> all = CustomsOffices(t.db()).all();
        QCOMPARE(all.size(), 2);
        QCOMPARE(all[0].name, QStringLiteral("KPU TANJUNG PRIOK"));
        QCOMPARE(all[1].code, QStringLiteral("060100"));
    }

    void importWithAWrongHeaderStoresNothing_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("error");
        // An unknown header name is refused with a list of the column names that are accepted.
        QTest::newRow("unknown column") << QByteArray("KOD_KPBC,NAM_KPBC,NOM_KPBC,KET_KPBC,Catatan\n1,A,B,C,D\n")
                                        << "Kolom \"Catatan\" di baris judul tidak dikenal. Kolom yang dikenal: "
                                           "KOD_KPBC, NAM_KPBC, NOM_KPBC, KET_KPBC";
        QTest::newRow("missing column") << QByteArray("KOD_KPBC,NAM_KPBC,KET_KPBC\n1,A,C\n")
                                        << "Kolom NOM_KPBC tidak ada di baris judul";
        // "Kode Kantor" is another name for KOD_KPBC, so together they are the same column twice.
        QTest::newRow("column twice") << QByteArray("KOD_KPBC,Kode Kantor,NAM_KPBC,NOM_KPBC,KET_KPBC\n1,1,A,B,C\n")
                                      << "Kolom KOD_KPBC muncul dua kali di baris judul";
    }

    void importWithAWrongHeaderStoresNothing()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QString, error);
        TestSession t;
        const ReferenceImport::Report report = ReferenceImport(t.db(), {}, t.clock().now()).offices(csv);
        QCOMPARE(report.error, error);
        QCOMPARE(report.stored, 0);
        // Every header error stores nothing, so the office table stays empty.
        QCOMPARE(t.db().lookup(QStringLiteral("select count(*) from KODK")), QStringLiteral("0"));
    }

    void importerImportReadsKindsByNumberOrName()
    {
        TestSession t;
        const QString user = t.addUser(QStringLiteral("adm"), QStringLiteral("x"), QStringLiteral("Administrator"),
                                       QStringLiteral("Budi"));
        // Kinds are given empty (kind 5, as PT SATU shows), by name in another case, as "number-
        // name", as an unknown 99, and as 15 with only 14 digits. The last row has letters in the
        // office code.
        const QByteArray csv = "NAM_IM,NPWP_IM,KOD_ID,KOD_IM,REG_IM,ALA1_IM\n"
                               "pt satu,01.234.567.8-901.000,,040300,000123,jl satu\n"
                               "pt dua,012345678901234,NPWP 15 digit,,,\n"
                               "pt tiga,0123456789,10- NPWP 10 DIGIT,,,\n"
                               "pt empat,0123456789,99,,,\n"
                               "pt lima,01234567890123,15,,,\n"
                               "pt enam,012345678901000,,04B,,\n";
        const ReferenceImport::Report report = ReferenceImport(t.db(), user, t.clock().now()).importers(csv);
        QCOMPARE(report.refusals, (QStringList{QStringLiteral("Baris 5: Kode ID \"99\" tidak dikenal"),
                                               QStringLiteral("Baris 6: Panjang NPWP kurang dari 15 digit, Harap "
                                                              "dilengkapi"),
                                               QStringLiteral("Baris 7: Pengisian Salah")}));
        QCOMPARE(report.stored, 3);
        const QList<Importer> all = Importers(t.db()).all();
        QCOMPARE(all.size(), 3);
        // Names and addresses are stored in upper case. In the order all() returns, PT DUA comes
        // before PT SATU.
        QCOMPARE(all[0].name, QStringLiteral("PT DUA"));
        QCOMPARE(all[0].kind, 15);
        QCOMPARE(all[1].name, QStringLiteral("PT SATU"));
        QCOMPARE(all[1].kind, 5);
        QCOMPARE(all[1].npwp, QStringLiteral("012345678901000"));
        QCOMPARE(all[1].address1, QStringLiteral("JL SATU"));
        QCOMPARE(all[1].registerNumber, QStringLiteral("000123"));
        // createdBy holds the name given to addUser, not the value addUser returned.
        QCOMPARE(all[1].createdBy, QStringLiteral("Budi"));
        QCOMPARE(all[2].kind, 10);
    }

    // All accepted rows go in one transaction: when the database refuses one of them, none stays.
    void importIsAllOrNothingInTheDatabase()
    {
        TestSession t;
        // Installs a database rule that refuses any IDI insert whose name is 'BOOM', so the last
        // row fails inside the database and not in the checks.
        QVERIFY(EngineSql::addRefusal(t.db(), QStringLiteral("refuse_boom"), QStringLiteral("INSERT"),
                                      QStringLiteral("IDI"), QStringLiteral("NEW.NAM_IM = 'BOOM'")));
        Importers(t.db()).save(importer(QStringLiteral("PT LAMA"), QStringLiteral("012345678901000")), {},
                               t.clock().now());
        // The headers "Nama" and "NPWP" are accepted. The rows move PT LAMA to a new NPWP, give
        // its old NPWP to PT BARU, and then fail on BOOM.
        const QByteArray csv = "Nama,NPWP\nPT LAMA,111111111111111\nPT BARU,012345678901000\nBOOM,012345678901000\n";
        const ReferenceImport::Report report = ReferenceImport(t.db(), {}, t.clock().now()).importers(csv);
        QVERIFY(report.error.startsWith(QStringLiteral("Data Importir gagal disimpan, tidak ada yang berubah: ")));
        QCOMPARE(report.stored, 0);
        // Only the row saved before the import remains, with its original NPWP, so the two earlier
        // writes were undone.
        QCOMPARE(EngineSql::joined(t.db(), QStringLiteral("select NAM_IM || '=' || NPWP_IM from IDI")),
                 QStringLiteral("PT LAMA=012345678901000"));
    }
};

// Runs on a QCoreApplication, since no widgets are created.
QTEST_GUILESS_MAIN(TestReferenceData)
#include "tst_referencedata.moc"
