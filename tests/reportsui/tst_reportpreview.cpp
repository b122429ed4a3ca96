// The print preview: pages drawn one at a time, navigation, zoom, saving as PDF, and the
// pre-printed form's offset.
#include "core/IniFile.h"
#include "reports/ReportCanvas.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportLayout.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/ReportPrinting.h"
#include "support/TestSession.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

// Tests the print preview that ReportPrinting::open returns for a report request built from new
// slips. It covers page navigation by keys, methods and the page spin box, where the window opens,
// zoom steps, writing a PDF and its file permissions, asking before replacing a PDF, and the
// pre-printed form's offset boxes saving to pabeka.ini. Widgets inside the preview are found by
// object name ("pageNumber", "page", "offsetRight", "offsetDown"). Every preview is top-level, and
// each test closes or deletes it.
class TestReportPreview : public QObject
{
    Q_OBJECT

private:
    // Adds one slip per page wanted, with totals 1000, 2000 and so on, and puts their keys in the
    // request's selection. The parent is null, so the preview is a top-level window.
    static ReportPreview* open(TestSession& t, ReportCatalog::Kind kind, int slips)
    {
        ReportCatalog::Request request;
        request.kind = kind;
        for (int i = 0; i < slips; ++i)
            request.selection << t.addSlip({{QStringLiteral("TOT"), 1000.0 * (i + 1)}});
        return ReportPrinting::open(t.session(), request, nullptr);
    }

private slots:
    void pages()
    {
        TestSession t;
        // A QPointer becomes null when the preview is destroyed, which lets the test see that
        // Escape deletes it. Three slips give three SSPCP pages.
        QPointer<ReportPreview> preview = open(t, ReportCatalog::Kind::Sspcp, 3);
        QVERIFY(preview);
        QCOMPARE(preview->windowTitle(), QStringLiteral("Cetak SSPCP"));
        QCOMPARE(preview->pageCount(), 3);
        QCOMPARE(preview->currentPage(), 0);
        auto* pageBox = preview->findChild<QSpinBox*>(QStringLiteral("pageNumber"));
        QVERIFY(QTest::qWaitForWindowActive(preview));
        QTest::keyClick(preview, Qt::Key_PageDown);
        QCOMPARE(preview->currentPage(), 1);
        // The spin box counts from 1 while currentPage counts from 0.
        QCOMPARE(pageBox->value(), 2);
        QTest::keyClick(preview, Qt::Key_End);
        QCOMPARE(preview->currentPage(), 2);
        preview->nextPage(); // stays on the last page
        QCOMPARE(preview->currentPage(), 2);
        pageBox->setValue(1);
        QCOMPARE(preview->currentPage(), 0);
        // The visible page label holds a drawn pixmap.
        QVERIFY(!preview->findChild<QLabel*>(QStringLiteral("page"))->pixmap().isNull());
        QTest::keyClick(preview, Qt::Key_Escape);
        QTRY_VERIFY(!preview);
    }

    // Each report opens centred on the screen, inside it, and a page wide where the screen allows.
    void opensCentredAndAPageWide()
    {
        // Uses the available geometry, which leaves out areas the desktop reserves.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        for (const ReportCatalog::Kind kind :
             {ReportCatalog::Kind::Sspcp, ReportCatalog::Kind::Preprinted, ReportCatalog::Kind::Recap}) {
            TestSession t;
            QPointer<ReportPreview> preview = open(t, kind, 1);
            QVERIFY(preview);
            QVERIFY(QTest::qWaitForWindowExposed(preview));
            const QRect at = preview->frameGeometry();
            QVERIFY2(screen.contains(at), qPrintable(QStringLiteral("%1x%2").arg(at.width()).arg(at.height())));
            // The left and right gaps differ by at most one pixel, so the window is centred
            // across.
            QVERIFY(qAbs((at.left() - screen.left()) - (screen.right() - at.right())) <= 1);
            // Converts millimetres to pixels. For example, 25.4 mm at 96 dpi is 96 pixels, rounded
            // up.
            const int pageWidth = qCeil(ReportCanvas::kPageWidth * preview->logicalDpiX() / 25.4);
            QVERIFY(preview->sizeHint().width() > pageWidth);
            // As wide as asked where the screen allows, else nearly the whole screen.
            QVERIFY(preview->width() == preview->sizeHint().width() || preview->width() > screen.width() - 20);
            delete preview;
        }
    }

    void zoom()
    {
        TestSession t;
        ReportPreview* preview = open(t, ReportCatalog::Kind::Recap, 1);
        // A fixed size keeps the label sizes comparable between zoom steps.
        preview->resize(900, 700);
        preview->zoomIn();
        const double larger = preview->zoom();
        preview->zoomIn();
        QVERIFY(preview->zoom() > larger);
        preview->zoomOut();
        // Zooming out after zooming in returns to exactly the previous value.
        QCOMPARE(preview->zoom(), larger);
        const QSize shown = preview->findChild<QLabel*>(QStringLiteral("page"))->size();
        preview->zoomOut();
        QVERIFY(preview->findChild<QLabel*>(QStringLiteral("page"))->width() < shown.width());
        preview->close();
    }

    // Saving writes every page to a file only the owner reads.
    void saveAsPdf()
    {
        TestSession t;
        ReportPreview* preview = open(t, ReportCatalog::Kind::Sspcp, 2);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cetak.pdf"));
        QVERIFY(preview->savePdf(path));
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        // Counts page objects by "/Type /Page" followed by a newline, carriage return or space,
        // which leaves out "/Type /Pages". Two slips must give two pages.
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 2);
        // Neither group nor others may read the file.
        QVERIFY(!(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther)));
        QVERIFY(t.prompter().messages().isEmpty());
        preview->close();
    }

    // A name typed without ".pdf" names the PDF of that name: saving over an existing one is asked
    // about first, and "Tidak" leaves it as it was.
    void saveAsPdfAsksBeforeReplacing()
    {
        TestSession t;
        ReportPreview* preview = open(t, ReportCatalog::Kind::Sspcp, 1);
        QTemporaryDir dir;
        QFile existing(dir.filePath(QStringLiteral("rekap.pdf")));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("lama");
        existing.close();

        QString asked;
        bool typed = false;
        // saveAsPdf blocks in modal dialogs, so a timer polls every 10 ms for the active modal
        // one. On the first file dialog it types "rekap" without an extension. A replace question
        // is answered No, and any later file dialog is rejected so the call returns.
        QTimer answer;
        answer.setInterval(10);
        connect(&answer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                asked = box->text();
                box->button(QMessageBox::No)->click();
            } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                if (!typed) {
                    typed = true;
                    dialog->setDirectory(dir.path());
                    dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("rekap"));
                    // Queued, so accept runs after this timer slot has returned.
                    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
                } else {
                    dialog->reject();
                }
            }
        });
        answer.start();
        preview->saveAsPdf();
        answer.stop();

        QVERIFY(typed);
        // The question names the file with ".pdf" added.
        QVERIFY2(asked.startsWith(QStringLiteral("rekap.pdf")), qPrintable(asked));
        QVERIFY(existing.open(QIODevice::ReadOnly));
        QCOMPARE(existing.readAll(), QByteArray("lama"));
        preview->close();
    }

    // The offset boxes belong to the pre-printed form only; a change is kept in pabeka.ini.
    void preprintedOffset()
    {
        TestSession t;
        ReportPreview* plain = open(t, ReportCatalog::Kind::Sspcp, 1);
        // The SSPCP preview has no offset boxes.
        QVERIFY(!plain->findChild<QDoubleSpinBox*>(QStringLiteral("offsetRight")));
        plain->close();

        ReportPreview* preview = open(t, ReportCatalog::Kind::Preprinted, 1);
        auto* right = preview->findChild<QDoubleSpinBox*>(QStringLiteral("offsetRight"));
        auto* down = preview->findChild<QDoubleSpinBox*>(QStringLiteral("offsetDown"));
        QVERIFY(right && down);
        right->setValue(2.5);
        down->setValue(-1);
        // Each box change is written at once. 2.5 is stored as "2.5" and -1 as "-1.0".
        const QString ini = t.dataDir() + QStringLiteral("/pabeka.ini");
        QCOMPARE(IniFile::readValue(ini, QStringLiteral("preprinted"), QStringLiteral("offset_x_mm"), {}),
                 QStringLiteral("2.5"));
        QCOMPARE(IniFile::readValue(ini, QStringLiteral("preprinted"), QStringLiteral("offset_y_mm"), {}),
                 QStringLiteral("-1.0"));
        // A layout loaded again from the data folder picks up the saved offset in millimetres.
        QCOMPARE(ReportCatalog::layout(ReportCatalog::Kind::Preprinted, t.dataDir())->offset(), QPointF(2.5, -1));
        preview->close();
    }
};

QTEST_MAIN(TestReportPreview)
#include "tst_reportpreview.moc"
