#include "core/FileHelpers.h"
#include "core/LineReader.h"
#include "core/Windows1252.h"

#include <QBuffer>
#include <QTest>

namespace {
QStringList readAll(const QByteArray& bytes, qsizetype chunk, qsizetype maxLine, LineReader::Encoding* encoding,
                    qint64* truncated = nullptr)
{
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    LineReader::scan(device, encoding);
    LineReader reader(device, *encoding, chunk, maxLine);
    QStringList lines;
    QString line;
    while (reader.next(line))
        lines << line;
    if (truncated)
        *truncated = reader.truncatedLines();
    return lines;
}
} // namespace

class TestLineReader : public QObject
{
    Q_OBJECT

private slots:
    // Whatever size the reads come in, the lines are those of the whole text: a CR LF split over
    // two reads is one line end, a bare CR or LF ends a line too, a final line end opens none.
    void linesDoNotDependOnHowTheFileIsRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("CR LF") << QByteArray("ab\r\ncd\r\n") << QStringList{"ab", "cd"};
        QTest::newRow("mixed ends") << QByteArray("a\rb\nc\r\n\r\nd") << QStringList{"a", "b", "c", "", "d"};
        QTest::newRow("CR at the very end") << QByteArray("a\r") << QStringList{"a"};
        QTest::newRow("only line ends") << QByteArray("\r\n\n\r") << QStringList{"", "", ""};
        QTest::newRow("empty") << QByteArray() << QStringList{};
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBFRES\r\nx") << QStringList{"RES", "x"};
    }
    void linesDoNotDependOnHowTheFileIsRead()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        for (qsizetype chunk : {1, 2, 3, 5, 256 * 1024}) {
            LineReader::Encoding encoding;
            QCOMPARE(readAll(bytes, chunk, 100, &encoding), lines);
        }
    }

    // An endless line keeps its head; the lines after it are read as usual.
    void overlongLineKeepsItsHead()
    {
        LineReader::Encoding encoding;
        qint64 truncated = 0;
        const QByteArray bytes = "RES00801" + QByteArray(100, 'x') + "\r\nRES00101\r\n";
        for (qsizetype chunk : {1, 7, 4096}) {
            QCOMPARE(readAll(bytes, chunk, 10, &encoding, &truncated), (QStringList{"RES00801xx", "RES00101"}));
            QCOMPARE(truncated, 1);
        }
    }

    // Translator files are single-byte: the 0x80-0x9F bytes are Windows-1252's characters, not
    // control characters; a file that is valid UTF-8 throughout is read as UTF-8, also when a
    // character's bytes fall on two reads.
    void codePageIsWindows1252UnlessTheFileIsUtf8()
    {
        LineReader::Encoding encoding;
        QCOMPARE(readAll("\x80 \x91\x92 \x93\x94 \x96\x97 \xE9", 2, 100, &encoding),
                 QStringList{QStringLiteral("\u20AC \u2018\u2019 \u201C\u201D \u2013\u2014 \u00E9")});
        QCOMPARE(encoding, LineReader::Encoding::Windows1252);
        QCOMPARE(readAll("\x93SAH\x94 ok\r\nlagi", 3, 100, &encoding),
                 (QStringList{QStringLiteral("\u201CSAH\u201D ok"), QStringLiteral("lagi")}));
        QCOMPARE(encoding, LineReader::Encoding::Windows1252);
        QVERIFY(!FileHelpers::isUtf8("\xEB a"));
        QCOMPARE(FileHelpers::decodeText("\x80\x93"), QStringLiteral("\u20AC\u201C"));

        QCOMPARE(readAll("\xE2\x82\xAC \xC3\xA9", 1, 100, &encoding), QStringList{QStringLiteral("\u20AC \u00E9")});
        QCOMPARE(encoding, LineReader::Encoding::Utf8);
        // A sequence cut off by the end of the file makes it single-byte text after all.
        readAll("ok \xE2\x82", 1, 100, &encoding);
        QCOMPARE(encoding, LineReader::Encoding::Windows1252);
    }

    void codePageRoundTrip()
    {
        for (int b = 0; b < 256; ++b) {
            const QChar c(Windows1252::charOf(uchar(b)));
            QCOMPARE(Windows1252::byteOf(c.unicode()), b);
        }
        QCOMPARE(Windows1252::byteOf(0x4E2D), -1);
    }
};

QTEST_GUILESS_MAIN(TestLineReader)
#include "tst_linereader.moc"
