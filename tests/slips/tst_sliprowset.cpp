/*
 * Tests SlipRowSet, the cursor the entry form browses slips with, against an order computed
 * directly in SQL. It also tests SlipEntry saves that move a slip to a new place in that order. A
 * small table checks walking both ways, the 1-based position and the "Halaman n dari m" label,
 * jumps by rowid or CAR, and the edges before the first and after the last row. A shared database
 * of 100,000 slips puts upper bounds on the time of each move, each row read and each save. Each
 * test builds its own TestSession, adds slips, and then opens the row set over that session's
 * database.
 */
#include "db/Statement.h"
#include "slips/SlipControls.h"
#include "slips/SlipEntry.h"
#include "slips/SlipRowSet.h"
#include "support/LargeDatabase.h"
#include "support/TestSession.h"

#include <QElapsedTimer>
#include <QtTest>
#include <algorithm>

// The entry form's browsing row set: its order and cursor edges on a small table, and its speed
// and page numbers on a hundred thousand slips.
class TestSlipRowSet : public QObject
{
    Q_OBJECT

private:
    // Builds the reference order. Dated slips come first, because TAN_RB IS NULL is 0 for them,
    // and the newest date leads. Equal dates and all undated slips fall back to rowid descending.
    // Every order check compares SlipRowSet against this list, not against the row set's own
    // query.
    static QList<qint64> expectedOrder(Database& db)
    {
        QList<qint64> ids;
        Statement st(db, QStringLiteral("SELECT rowid FROM SSPCP ORDER BY TAN_RB IS NULL, TAN_RB DESC, rowid DESC"));
        while (st.next())
            ids << st.value(0).toLongLong();
        return ids;
    }

    // Runs the move once and returns the wall time in fractional milliseconds: 2,500,000 ns gives
    // 2.5.
    template <typename Move> static double millis(Move move)
    {
        QElapsedTimer timer;
        timer.start();
        move();
        return timer.nsecsElapsed() / 1e6;
    }

    // Column map for TestSession::addSlip. An invalid QVariant date leaves TAN_RB NULL in the row.
    static QVariantMap slip(const char* reference, const QVariant& date)
    {
        return {{QStringLiteral("REF_BANK"), QString::fromLatin1(reference)}, {QStringLiteral("TAN_RB"), date}};
    }

private slots:
    void walksNewestFirstBothWays()
    {
        TestSession t;
        QVERIFY(t.ok());
        t.addSlip(slip("000001", QStringLiteral("2026-01-10")));
        t.addSlip(slip("000002", QVariant())); // no receipt date: after every dated slip
        t.addSlip(slip("000003", QStringLiteral("2026-02-01")));
        t.addSlip(slip("000004", QStringLiteral("2026-01-10")));
        t.addSlip(slip("000005", QVariant()));
        t.addSlip(slip("000006", QStringLiteral("2025-12-31")));
        // Traced through the order: 000003 (1 Feb), then 000004 and 000001 (both 10 Jan, higher
        // rowid first), then 000006 (31 Dec), then the undated 000005 and 000002.
        const QList<qint64> order = expectedOrder(t.db());

        SlipRowSet rows(t.db());
        QVERIFY(rows.open());
        QCOMPARE(rows.count(), 6);
        QList<qint64> forward;
        // Position counts from 1, so after each append it equals the number of rows seen so far.
        for (rows.first(); !rows.atEnd(); rows.next()) {
            forward << rows.rowid();
            QCOMPARE(rows.position(), forward.size());
            QCOMPARE(rows.pageLabel(), QStringLiteral("Halaman %1 dari 6").arg(forward.size()));
        }
        QCOMPARE(forward, order);

        QList<qint64> backward;
        // Walking back from last() gives positions 6 down to 1, and the loop stops once previous()
        // steps before the first row.
        for (rows.last(); !rows.atStart(); rows.previous()) {
            backward.prepend(rows.rowid());
            QCOMPARE(rows.position(), 6 - backward.size() + 1);
        }
        QCOMPARE(backward, order);

        // Jumping to a row counts its place; moving on from there carries it along.
        for (int i = 0; i < order.size(); ++i) {
            QVERIFY(rows.moveToRowid(order[i]));
            QCOMPARE(rows.position(), i + 1);
        }
        // The CAR is bank code, location, reference and receipt date as ddmmyyyy, the layout the
        // query at the end of hundredThousandSlips composes. That names 000004, second in the
        // trace. Moving on from it reaches 000001 at position 3 without a fresh count.
        QVERIFY(rows.moveToCar(QStringLiteral("008010100000410012026")));
        QCOMPARE(rows.position(), 2);
        rows.next();
        QCOMPARE(rows.position(), 3);
        QCOMPARE(rows.record().text(QStringLiteral("REF_BANK")), QStringLiteral("000001"));
        QVERIFY(!rows.moveToCar(QStringLiteral("NOSUCHCAR")));
    }

    void cursorEdges()
    {
        TestSession t;
        QVERIFY(t.ok());
        SlipRowSet rows(t.db());
        QVERIFY(rows.open());
        // On an empty table the cursor stands at both edges at once, and record() is empty.
        QVERIFY(rows.atStart() && rows.atEnd());
        QVERIFY(rows.record().isEmpty());

        t.addSlip(slip("000001", QStringLiteral("2026-01-10")));
        t.addSlip(slip("000002", QStringLiteral("2026-01-11")));
        // Opened again so the two slips added after the first open are in the set.
        QVERIFY(rows.open());
        // previous() from the first row steps before it, giving atStart and position 0, rather
        // than wrapping or staying put.
        rows.previous();
        QVERIFY(rows.atStart());
        QVERIFY(!rows.atEnd());
        QCOMPARE(rows.position(), 0);
        rows.next();
        QCOMPARE(rows.position(), 1);
        rows.next();
        // With two rows the second next() lands on row 2 and the third goes past the end, so
        // position is count + 1 = 3.
        rows.next();
        QVERIFY(rows.atEnd());
        QCOMPARE(rows.position(), 3);
        rows.previous();
        QCOMPARE(rows.position(), 2);
        // Stepping back from past the end lands on the last row, the older slip 000001.
        QCOMPARE(rows.record().text(QStringLiteral("REF_BANK")), QStringLiteral("000001"));
    }

    void savingMovesTheSlipToItsPlace()
    {
        TestSession t;
        QVERIFY(t.ok());
        t.addSlip(slip("000001", QStringLiteral("2026-01-10")));
        const QString car = t.addSlip(slip("000002", QStringLiteral("2026-01-20")));
        t.addSlip(slip("000003", QStringLiteral("2026-01-30")));
        SlipEntry entry(t.session());
        entry.FromList(car);
        QCOMPARE(entry.values().text(SlipControls::PageLabel), QStringLiteral("Halaman 2 dari 3"));
        entry.EditRecord();
        // Moving the receipt date to 5 Jan makes this the oldest of the three. After the save the
        // label follows it to page 3, and the CAR is rebuilt with 05012026.
        entry.values().setText(SlipControls::ReceiptDate, QStringLiteral("05-01-2026"));
        QVERIFY(entry.saveFields().saved);
        QCOMPARE(entry.values().text(SlipControls::PageLabel), QStringLiteral("Halaman 3 dari 3"));
        QCOMPARE(entry.getCAR(), QStringLiteral("008010100000205012026"));
    }

    void hundredThousandSlips()
    {
        QString error;
        // Creates the shared large database or reuses it; the error text is shown if that fails.
        QVERIFY2(LargeDatabase::ensure(&error), qPrintable(error));
        TestSession t(LargeDatabase::path());
        QVERIFY(t.ok());
        const int total = LargeDatabase::kSlips;

        SlipRowSet rows(t.db());
        const double open = millis([&] { QVERIFY(rows.open()); });
        QCOMPARE(rows.pageLabel(), QStringLiteral("Halaman 1 dari 100000"));
        const double last = millis([&] { rows.last(); });
        QCOMPARE(rows.pageLabel(), QStringLiteral("Halaman 100000 dari 100000"));
        const double previous = millis([&] { rows.previous(); });
        QCOMPARE(rows.pageLabel(), QStringLiteral("Halaman 99999 dari 100000"));
        const double first = millis([&] { rows.first(); });
        const double next = millis([&] { rows.next(); });
        QCOMPARE(rows.pageLabel(), QStringLiteral("Halaman 2 dari 100000"));
        const QList<qint64> order = expectedOrder(t.db());
        QCOMPARE(rows.rowid(), order[1]);
        // Index 54321 in the list is the 54,322nd row, because positions start at 1.
        const double jump = millis([&] { QVERIFY(rows.moveToRowid(order[54321])); });
        QCOMPARE(rows.position(), 54322);
        rows.next();
        QCOMPARE(rows.rowid(), order[54322]);
        const double show = millis([&] { (void)rows.record(); });
        qDebug("open %.2f ms, last %.2f ms, previous %.2f ms, first %.2f ms, next %.2f ms, jump %.2f ms, "
               "read row %.2f ms",
               open, last, previous, first, next, jump, show);
        // Bounds far above what a keyset move costs and far below a walk over the table.
        QVERIFY(open < 300);
        for (double move : {last, previous, first, next, show})
            QVERIFY(move < 50);
        QVERIFY(jump < 300);

        // Saves on the full table: a new slip, then a change to it.
        SlipEntry entry(t.session());
        entry.OpenForm(QString());
        QList<double> saves;
        for (int i = 0; i < 5; ++i) {
            // Each new slip gets an office and a first levy before saving. The label must read
            // page 1 of total + i + 1: each save adds one row and shows the new slip first.
            entry.newRecord();
            entry.values().setText(SlipControls::Office, QStringLiteral("040300"));
            entry.values().setText(SlipControls::levy(1), QStringLiteral("1.000.000"));
            SlipEntry::SaveResult saved;
            saves << millis([&] { saved = entry.saveFields(); });
            QVERIFY(saved.saved);
            QCOMPARE(entry.values().text(SlipControls::PageLabel),
                     QStringLiteral("Halaman 1 dari %1").arg(total + i + 1));
        }
        // The sixth timed save edits the slip just created instead of adding one.
        entry.EditRecord();
        entry.values().setText(QStringLiteral("txtNAM_IM"), QStringLiteral("PT BARU"));
        saves << millis([&] { QVERIFY(entry.saveFields().saved); });
        // Sorted so the median and the slowest can be read; with six saves, index 3 is the upper
        // of the two middle values.
        std::sort(saves.begin(), saves.end());
        qDebug("save on %d slips: median %.2f ms, slowest %.2f ms", total, saves[saves.size() / 2], saves.last());
        QVERIFY(saves[saves.size() / 2] < 100);
        // After all saves, no row's CAR may differ from bank code, location, reference and
        // ddmmyyyy date. IS NOT compares NULL as a value, so a NULL CAR beside non-NULL parts also
        // counts.
        QCOMPARE(t.db().lookup(QStringLiteral("SELECT count(*) FROM SSPCP WHERE CAR IS NOT KOD_BANK||LOK_BANK||REF_BANK"
                                              "||strftime('%d%m%Y', TAN_RB)")),
                 QStringLiteral("0"));
    }
};

// A QCoreApplication is enough here: these tests create no widgets.
QTEST_GUILESS_MAIN(TestSlipRowSet)
#include "tst_sliprowset.moc"
