// The reports as they leave the program: PDF files checked with pdftotext, the files' rights, and
// the pre-printed form's offset.
#include "PdfText.h"
#include "ReportFixture.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportLayout.h"
#include "reports/ReportRenderer.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

// Qt Test class that renders reports to real PDF files and reads their text back through pdfPages,
// plus one test that renders a page to an image. Each slot opens its own TestSession, so slips and
// settings never carry over from one test to the next; only m_out is shared, and each test writes
// under its own file name.
class TestReportPdf : public QObject
{
    Q_OBJECT

private:
    // Holds every PDF written during the run; QTemporaryDir deletes the directory and its files
    // when the test object is destroyed, so the files stay readable until all slots have finished.
    QTemporaryDir m_out;

    // Loads the request's data as of the session clock's today, takes the layout for the request's
    // kind from the session's data directory and renders to m_out under name. A failed Outcome
    // returns an empty string instead of the path; sspcpForms checks for that, and the other
    // callers pass the result straight on to pdfPages.
    QString write(TestSession& t, const ReportCatalog::Request& request, const QString& name)
    {
        const auto data = ReportCatalog::load(t.db(), request, t.clock().today());
        const auto layout = ReportCatalog::layout(request.kind, t.dataDir());
        const QString path = m_out.filePath(name);
        const Outcome written = ReportRenderer::writePdf(*layout, *data, path);
        return written ? path : QString();
    }

    // Only kind and selection are set; every other member of the Request keeps its default.
    static ReportCatalog::Request request(ReportCatalog::Kind kind, const QStringList& cars)
    {
        ReportCatalog::Request r;
        r.kind = kind;
        r.selection = cars;
        return r;
    }

    // The first darkened column of a page image: where the drawing starts from the left.
    static int firstInkColumn(const QImage& image)
    {
        // Scans whole columns left to right, top to bottom within each, so the first dark pixel
        // found lies in the leftmost inked column. A gray value below 128 counts as ink, which
        // passes over pale antialiased edges: a stroke starting at column 312 with a light pixel
        // at 311 gives 312.
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (qGray(image.pixel(x, y)) < 128)
                    return x;
        // A blank page gives -1, and preprintedOffset's shift check can then never pass.
        return -1;
    }

private slots:
    // Runs once before any test slot; if it fails, QtTest runs none of them, since every PDF check
    // reads its text through pdftotext.
    void initTestCase()
    {
        QVERIFY2(havePdfTools(), "pdftotext is missing: scripts/install-deps installs poppler-utils");
    }

    // One form per slip, each with the captions of the official form and its own slip's values.
    void sspcpForms()
    {
        TestSession t;
        ReportFixture::setBank(t);
        // The second slip is the fixture slip with another payer, a first levy of 2000, the
        // sixteenth levy zeroed and a matching total, so each page's values show which slip it was
        // printed from.
        QVariantMap second = ReportFixture::importSlip();
        second.insert(QStringLiteral("NAM_IM"), QStringLiteral("CV KEDUA SEJAHTERA"));
        second.insert(QStringLiteral("JUM_P1"), 2000.0);
        second.insert(QStringLiteral("JUM_P16"), 0.0);
        second.insert(QStringLiteral("TOT"), 2000.0);
        // Slips are selected in this order and the PDF carries one form per slip in the same
        // order, which is what lets page 0 and page 1 be told apart below.
        const QStringList cars{t.addSlip(ReportFixture::importSlip()), t.addSlip(second)};
        const QString pdf = write(t, request(ReportCatalog::Kind::Sspcp, cars), QStringLiteral("sspcp.pdf"));
        QVERIFY(!pdf.isEmpty());
        const QStringList pages = pdfPages(pdf);
        QCOMPARE(pages.size(), 2);
        for (const QString& page : pages) {
            // Every caption of the official form must be on every page, not only on the first.
            for (const char* caption : {"KEMENTERIAN KEUANGAN R.I",
                                        "DIREKTORAT JENDRAL BEA DAN CUKAI",
                                        "SURAT SETORAN",
                                        "PABEAN, CUKAI DAN PAJAK",
                                        "( SSPCP )",
                                        "Lembar ke-4",
                                        "A. JENIS PENERIMAAN NEGARA",
                                        "BARANG TERTENTU",
                                        "B. JENIS IDENTITAS",
                                        "C. DOKUMEN DASAR PEMBAYARAN :",
                                        "D. PEMBAYARAN PENERIMAAN NEGARA",
                                        "JUMLAH PEMBAYARAN",
                                        "Bea Masuk Anti Dumping (BMAD)",
                                        "412121",
                                        "Bunga Penagihan PPN",
                                        "411622",
                                        "Masa Pajak",
                                        "E. JUMLAH PEMBAYARAN PENERIMAAN NEGARA :",
                                        "Dengan Huruf :",
                                        "Diterima Oleh :",
                                        "Nama Bank/Pos",
                                        "NTPN :",
                                        "Cap dan tanda tangan"})
                QVERIFY2(page.contains(QString::fromUtf8(caption)), caption);
        }
        QVERIFY(pages.at(0).contains(QStringLiteral("PT CONTOH MAKMUR")));
        // The fixture slip's first levy of 1.500.000 and sixteenth levy of 150.000 give this
        // total, printed with dots as thousand separators and spelled out in words on the next
        // line.
        QVERIFY(pages.at(0).contains(QStringLiteral("1.650.000")));
        QVERIFY(pages.at(0).contains(QStringLiteral("Satu Juta Enam Ratus Lima Puluh Ribu Rupiah")));
        QVERIFY(pages.at(0).contains(QStringLiteral("01.234.567.8-901.000")));
        QVERIFY(pages.at(0).contains(QStringLiteral("BANK UJI, CABANG PUSAT")));
        QVERIFY(pages.at(1).contains(QStringLiteral("CV KEDUA SEJAHTERA")));
        QVERIFY(pages.at(1).contains(QStringLiteral("Dua Ribu Rupiah")));
        // The second form must hold only its own slip's values, with none carried over from the
        // first.
        QVERIFY(!pages.at(1).contains(QStringLiteral("PT CONTOH MAKMUR")));
    }

    void recap()
    {
        TestSession t;
        // The third slip has a null total, which the recap counts as 0, so the grand total is 1000
        // + 2500 + 0 = 3.500.
        const QStringList cars{t.addSlip({{QStringLiteral("TOT"), 1000.0}}),
                               t.addSlip({{QStringLiteral("TOT"), 2500.0}}),
                               t.addSlip({{QStringLiteral("TOT"), QVariant()}})};
        const QString pdf = write(t, request(ReportCatalog::Kind::Recap, cars), QStringLiteral("rekap.pdf"));
        const QStringList pages = pdfPages(pdf);
        QCOMPARE(pages.size(), 1);
        const QString& text = pages.at(0);
        // The date caption is the session clock's today, which write passes to the load.
        for (const char* caption : {"LAPORAN REKAP SSPCP", "Tanggal :", "01/03/2026", "Nomor Pengajuan", "Jumlah",
                                    "NPWP", "Nama", "Nomor SSCP", "Kode KPBC", "Total", "Halaman 1 dari 1"})
            QVERIFY2(text.contains(QString::fromUtf8(caption)), caption);
        // The recap's number column prints the first 13 characters of each slip key, the same
        // value the query tests check as nom_sspcp.
        for (const QString& car : cars)
            QVERIFY2(text.contains(car.left(13)), qPrintable(car));
        QVERIFY(text.contains(QStringLiteral("Total Rp. 3.500")));
    }

    // A payer's name as long and as wide as the slip takes is printed whole, over two lines where
    // one is not enough, never cut short.
    void recapPrintsLongNamesWhole()
    {
        TestSession t;
        const QString name = QStringLiteral("PT WWWWA WWWWB WWWWC WWWWD WWWWE WWWWF WWWWG WWWWH");
        const QString car = t.addSlip({{QStringLiteral("NAM_IM"), name}});
        const QStringList pages =
            pdfPages(write(t, request(ReportCatalog::Kind::Recap, {car}), QStringLiteral("rekap-nama.pdf")));
        QCOMPARE(pages.size(), 1);
        // U+2026 is the ellipsis character that a shortened text would end with; none may appear
        // anywhere on the page.
        QVERIFY2(!pages.at(0).contains(QChar(0x2026)), qPrintable(pages.at(0)));
        // Each word must appear whole with a space on both sides, so a word cut short at the
        // column edge would not match.
        for (const QString& word : name.split(QLatin1Char(' ')))
            QVERIFY2(pages.at(0).contains(QLatin1Char(' ') + word + QLatin1Char(' ')), qPrintable(word));
    }

    // Rows run on over as many pages as they need; the total follows the last row.
    void recapPages()
    {
        TestSession t;
        QStringList cars;
        // Thirty rows do not fit on one page; the grand total is 30 × 100 = 3.000.
        for (int i = 0; i < 30; ++i)
            cars << t.addSlip({{QStringLiteral("TOT"), 100.0}});
        const QStringList pages =
            pdfPages(write(t, request(ReportCatalog::Kind::Recap, cars), QStringLiteral("rekap2.pdf")));
        QCOMPARE(pages.size(), 2);
        // Page one must hold no "Total" text at all: the total line is printed only after the last
        // row, on the last page.
        QVERIFY(!pages.at(0).contains(QStringLiteral("Total")));
        QVERIFY(pages.at(1).contains(QStringLiteral("Total Rp. 3.000")));
        QVERIFY(pages.at(1).contains(QStringLiteral("Halaman 2 dari 2")));
    }

    void responses()
    {
        TestSession t;
        ReportFixture::setBank(t);
        // REF_BANK links the slip to its responses, because ReportFixture::reference builds the
        // response reference from the same value.
        const QString car = t.addSlip({{QStringLiteral("REF_BANK"), QStringLiteral("000001")}});
        const QString ref = ReportFixture::reference(QStringLiteral("000001"));
        // Two responses on successive days give one page each, in time order; codes 100 and 110
        // are expected to print as Penerimaan and Reject Validasi.
        ReportFixture::addResponse(t, ref, QStringLiteral("100"), QDateTime(QDate(2026, 3, 2), QTime(9, 0)),
                                   {QStringLiteral("PEMBAYARAN DITERIMA"), QStringLiteral("TERIMA KASIH")});
        ReportFixture::addResponse(t, ref, QStringLiteral("110"), QDateTime(QDate(2026, 3, 3), QTime(9, 0)),
                                   {QStringLiteral("NPWP TIDAK DIKENAL")});
        const QStringList pages =
            pdfPages(write(t, request(ReportCatalog::Kind::Response, {car}), QStringLiteral("respon.pdf")));
        QCOMPARE(pages.size(), 2);
        for (const char* caption :
             {"KEMENTERIAN KEUANGAN REPUBLIK INDONESIA", "Tanggal cetak :", "BANK UJI", "Jenis Respon", "Waktu Kirim",
              "Waktu Terima", "Nomor SSPCP", "Keterangan :", "Petugas", "BUDI SANTOSO"})
            QVERIFY2(pages.at(0).contains(QString::fromUtf8(caption)), caption);
        QVERIFY(pages.at(0).contains(QStringLiteral("Penerimaan")));
        // Both message lines of the first response are joined by a space in its description.
        QVERIFY(pages.at(0).contains(QStringLiteral("PEMBAYARAN DITERIMA TERIMA KASIH")));
        QVERIFY(pages.at(1).contains(QStringLiteral("Reject Validasi")));
        QVERIFY(pages.at(1).contains(QStringLiteral("NPWP TIDAK DIKENAL")));
    }

    // Taxpayer data: the PDF is the owner's alone, and a stopped run leaves an earlier file as
    // it was.
    void fileRights()
    {
        TestSession t;
        const QString car = t.addSlip();
        const auto data = ReportCatalog::load(t.db(), request(ReportCatalog::Kind::Sspcp, {car}), t.clock().today());
        const auto layout = ReportCatalog::layout(ReportCatalog::Kind::Sspcp, t.dataDir());
        const QString path = m_out.filePath(QStringLiteral("rights.pdf"));
        QVERIFY(ReportRenderer::writePdf(*layout, *data, path).ok);
        const QFile::Permissions rights = QFile::permissions(path);
        QVERIFY(rights.testFlags(QFile::ReadOwner | QFile::WriteOwner));
        // No read or write right for group or others may remain, whatever the process umask would
        // allow.
        QCOMPARE(rights & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                 QFile::Permissions());

        // Fills the same path with known bytes, so the stopped run below can be seen to leave them
        // untouched.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write("earlier");
        old.close();
        // The callback answers false on every call, which stops rendering. The Outcome must then
        // report failure and the file must still read "earlier", so the renderer may not truncate
        // or replace the target before it finishes.
        const Outcome stopped = ReportRenderer::writePdf(*layout, *data, path, [](int, int) { return false; });
        QVERIFY(!stopped.ok);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("earlier"));
    }

    // The pre-printed placement moves by the offset kept in pabeka.ini.
    void preprintedOffset()
    {
        TestSession t;
        const QString car = t.addSlip(ReportFixture::importSlip());
        const auto data =
            ReportCatalog::load(t.db(), request(ReportCatalog::Kind::Preprinted, {car}), t.clock().today());
        // 254 dots per inch over 25.4 mm per inch gives 10 dots per mm, so a 5 mm x offset should
        // move the drawing by 50 pixels.
        const double dpi = 254; // 10 dots per mm
        // Baseline column, taken before the offset below is written to pabeka.ini.
        const int plain = firstInkColumn(ReportRenderer::pageImage(
            *ReportCatalog::layout(ReportCatalog::Kind::Preprinted, t.dataDir()), *data, 0, dpi));
        QFile ini(t.dataDir() + QStringLiteral("/pabeka.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // Written with CRLF line ends. The y offset of -2 is checked only through offset(), since
        // firstInkColumn measures x alone.
        ini.write("[preprinted]\r\noffset_x_mm=5\r\noffset_y_mm=-2\r\n");
        ini.close();
        // The layout is fetched again after the file is written, because the offset is read when a
        // layout is built.
        const auto moved = ReportCatalog::layout(ReportCatalog::Kind::Preprinted, t.dataDir());
        QCOMPARE(moved->offset(), QPointF(5, -2));
        const int shifted = firstInkColumn(ReportRenderer::pageImage(*moved, *data, 0, dpi));
        // One pixel either way allows for rounding: a plain column of 120 passes with a shifted
        // column of 169, 170 or 171.
        QVERIFY2(qAbs(shifted - plain - 50) <= 1, qPrintable(QStringLiteral("%1 -> %2").arg(plain).arg(shifted)));
    }
};

// QTEST_MAIN sets up a GUI application object for the PDF and image rendering, unlike the guiless
// main of the query tests.
QTEST_MAIN(TestReportPdf)
#include "tst_reportpdf.moc"
