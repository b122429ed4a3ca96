/*
 * Checks FileLines on hand-made files: each row's bytes are written to a temporary file and read
 * back through the callback, and every line received is recorded as "number:text" and compared
 * with the expected list. The rows cover CR LF and doubled-CR endings, blank or all-space lines
 * that are skipped while still counted, and a long line placed mid-file and last.
 */
#include "maintenance/FileLines.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestFileLines : public QObject
{
    Q_OBJECT
private slots:
    void linesAsTheReadersTakeThem_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines"); // "number:text"
        // 10000 bytes of 'a' and then byte 0xE9, which the expected rows decode as U+00E9, the
        // Windows-1252 reading.
        const QByteArray longLine = QByteArray(10000, 'a') + "\xe9";
        QTest::newRow("CR LF and a last line without an end")
            << QByteArray("satu\r\ndua\r\r\ntiga") << QStringList{"1:satu", "2:dua", "3:tiga"};
        QTest::newRow("blank lines keep their numbers")
            << QByteArray("satu\n\n   \ndua\n") << QStringList{"1:satu", "4:dua"};
        QTest::newRow("a line longer than any buffer, in Windows-1252")
            << longLine + "\r\nakhir\n"
            << QStringList{QStringLiteral("1:") + QString(10000, QLatin1Char('a')) + QChar(0xe9), "2:akhir"};
        QTest::newRow("the long line last, without an end")
            << "x\n" + longLine
            << QStringList{"1:x", QStringLiteral("2:") + QString(10000, QLatin1Char('a')) + QChar(0xe9)};
    }
    void linesAsTheReadersTakeThem()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("data.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        QStringList read;
        FileLines reader;
        QVERIFY(reader.read(file.fileName(), [&](int number, const QString& line) {
            read << QString::number(number) + QLatin1Char(':') + line;
            return true;
        }));
        QCOMPARE(read, lines);
    }
};

QTEST_GUILESS_MAIN(TestFileLines)
#include "tst_filelines.moc"
