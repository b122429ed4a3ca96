/*
 * Data-driven Qt tests that pin the text helpers: Indonesian amount wording, amount digits and
 * display with point grouping and comma decimals, keystroke filters and the caret they leave, code
 * and name splitting, NPWP display, zero padding, masking and random digits. Each `_data` slot
 * adds named rows, and QTest feeds them one at a time into the test slot of the same name through
 * QFETCH. A new case is therefore just a new row, and the column names in `_data` must match the
 * fetch names. Only shownAmountReadsBackWhateverTheWorkstationLocale changes shared state, the
 * default QLocale, and it sets the saved one back at its end.
 */
#include "core/AmountText.h"
#include "core/CodeText.h"
#include "core/KeystrokeFilters.h"
#include "support/FixedClock.h"

#include <QtTest>

class TestTextHelpers : public QObject
{
    Q_OBJECT

private slots:
    // The rows trace the wording rules. Empty text and "0" both give only "Rupiah". 10 and 11 have
    // their own words, while 12 to 19 end in "Belas". A leading thousand reads "Seribu", but a
    // thousand after a higher group reads "Satu Ribu", as in 1001500. Zero groups add nothing, so
    // 5000050 has no "Ribu". Point and comma grouping are both read as grouping.
    void amountInWords_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("words");
        QTest::newRow("empty") << ""
                               << "Rupiah";
        QTest::newRow("zero") << "0"
                              << "Rupiah";
        QTest::newRow("one") << "1"
                             << "Satu Rupiah";
        QTest::newRow("ten") << "10"
                             << "Sepuluh Rupiah";
        QTest::newRow("eleven") << "11"
                                << "Sebelas Rupiah";
        QTest::newRow("twelve") << "12"
                                << "Dua Belas Rupiah";
        QTest::newRow("nineteen") << "19"
                                  << "Sembilan Belas Rupiah";
        QTest::newRow("twenty") << "20"
                                << "Dua Puluh Rupiah";
        QTest::newRow("99") << "99"
                            << "Sembilan Puluh Sembilan Rupiah";
        QTest::newRow("100") << "100"
                             << "Seratus Rupiah";
        QTest::newRow("111") << "111"
                             << "Seratus Sebelas Rupiah";
        QTest::newRow("305") << "305"
                             << "Tiga Ratus Lima Rupiah";
        QTest::newRow("1000") << "1000"
                              << "Seribu Rupiah";
        QTest::newRow("1500") << "1500"
                              << "Seribu Lima Ratus Rupiah";
        QTest::newRow("grouping point") << "1.234"
                                        << "Seribu Dua Ratus Tiga Puluh Empat Rupiah";
        QTest::newRow("comma grouping") << "1,234"
                                        << "Seribu Dua Ratus Tiga Puluh Empat Rupiah";
        QTest::newRow("2000") << "2000"
                              << "Dua Ribu Rupiah";
        QTest::newRow("11000") << "11000"
                               << "Sebelas Ribu Rupiah";
        QTest::newRow("25000") << "25000"
                               << "Dua Puluh Lima Ribu Rupiah";
        QTest::newRow("100100") << "100100"
                                << "Seratus Ribu Seratus Rupiah";
        QTest::newRow("1000000") << "1000000"
                                 << "Satu Juta Rupiah";
        QTest::newRow("satu ribu inside juta") << "1001500"
                                               << "Satu Juta Satu Ribu Lima Ratus Rupiah";
        QTest::newRow("empty thousands") << "5000050"
                                         << "Lima Juta Lima Puluh Rupiah";
        QTest::newRow("1000000000") << "1000000000"
                                    << "Satu Milyar Rupiah";
        QTest::newRow("milyar and ribu") << "12000003000"
                                         << "Dua Belas Milyar Tiga Ribu Rupiah";
        QTest::newRow("1000000000000") << "1000000000000"
                                       << "Satu Triliyun Rupiah";
        QTest::newRow("2000000000000") << "2000000000000"
                                       << "Dua Triliyun Rupiah";
        QTest::newRow("triliyun and juta") << "1000002000000"
                                           << "Satu Triliyun Dua Juta Rupiah";
        // Fifteen nines with point grouping is the largest amount in these rows that stays under
        // the Triliyun scale. Each of the five three-digit groups reads "Sembilan Ratus Sembilan
        // Puluh Sembilan".
        QTest::newRow("fifteen digits") << "999.999.999.999.999"
                                        << "Sembilan Ratus Sembilan Puluh Sembilan Triliyun Sembilan Ratus "
                                           "Sembilan Puluh Sembilan Milyar Sembilan Ratus Sembilan Puluh "
                                           "Sembilan Juta Sembilan Ratus Sembilan Puluh Sembilan Ribu "
                                           "Sembilan Ratus Sembilan Puluh Sembilan Rupiah";
        // A leading zero must not turn a small leading group into a bare "Ribu".
        QTest::newRow("leading zeros") << "0012"
                                       << "Dua Belas Rupiah";
        // "001500" must read like "1500": once the zeros are passed, the thousands group is the
        // leading one, so it becomes "Seribu" and not "Satu Ribu".
        QTest::newRow("leading zeros before ribu") << "001500"
                                                   << "Seribu Lima Ratus Rupiah";
        // Sixteen digits go past Triliyun: the part above it, 1000, is worded as a number on its
        // own ("Seribu"), with no larger scale word.
        QTest::newRow("sixteen digits") << "1000000000000000"
                                        << "Seribu Triliyun Rupiah";
    }

    void amountInWords()
    {
        QFETCH(QString, amount);
        QFETCH(QString, words);
        // The whole expected phrase is compared, spacing and capitals included.
        QCOMPARE(AmountText::amountInWords(amount), words);
    }

    // amountDigits drops points and commas but keeps other characters. amountDisplay reads the
    // text with a comma decimal, rounds to a whole number and regroups with points. So "1234,5"
    // gives the digits "12345" but shows 1234.5 rounded to "1.235".
    void amountDigitsAndDisplay_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("display");
        // Empty text becomes "0" for both helpers, while blank text keeps its blanks as digits yet
        // shows "0".
        QTest::newRow("empty") << ""
                               << "0"
                               << "0";
        QTest::newRow("blank") << "  "
                               << "  "
                               << "0";
        QTest::newRow("plain") << "1500000"
                               << "1500000"
                               << "1.500.000";
        QTest::newRow("already shown") << "1.500.000"
                                       << "1500000"
                                       << "1.500.000";
        QTest::newRow("small") << "999"
                               << "999"
                               << "999";
        QTest::newRow("thousand") << "1000"
                                  << "1000"
                                  << "1.000";
        QTest::newRow("decimal comma rounds up") << "1234,5"
                                                 << "12345"
                                                 << "1.235";
        QTest::newRow("decimal comma rounds down") << "1234,4"
                                                   << "12344"
                                                   << "1.234";
        QTest::newRow("fifteen digits") << "999999999999999"
                                        << "999999999999999"
                                        << "999.999.999.999.999";
        // Reading stops at the first character that cannot be part of a number: "250abc" shows 250
        // and "abc" shows 0, though amountDigits leaves both texts as they are.
        QTest::newRow("text tail") << "250abc"
                                   << "250abc"
                                   << "250";
        QTest::newRow("not a number") << "abc"
                                      << "abc"
                                      << "0";
    }

    void amountDigitsAndDisplay()
    {
        QFETCH(QString, text);
        QFETCH(QString, digits);
        QFETCH(QString, display);
        QCOMPARE(AmountText::amountDigits(text), digits);
        QCOMPARE(AmountText::amountDisplay(text), display);
    }

    void formatAmountNegative()
    {
        // The minus sign stays ahead of the grouping, and 0.4 rounds to a whole "0".
        QCOMPARE(AmountText::formatAmount(-1234567.0), QStringLiteral("-1.234.567"));
        QCOMPARE(AmountText::formatAmount(0.4), QStringLiteral("0"));
    }

    // parseAmount takes the decimal separator as an argument; the other of point and comma is
    // treated as grouping and dropped.
    void parseAmount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<double>("value");
        const QChar comma(QLatin1Char(','));
        const QChar point(QLatin1Char('.'));
        QTest::newRow("comma: grouping points dropped") << "1.500.000" << comma << 1500000.0;
        QTest::newRow("comma: decimal") << "1.500,25" << comma << 1500.25;
        QTest::newRow("point: grouping commas dropped") << "1,500,000" << point << 1500000.0;
        QTest::newRow("point: decimal") << "1,500.25" << point << 1500.25;
        // With a point separator, the shown form "1.500" reads as 1.5, not 1500. This is why shown
        // amounts must be read with a comma, as the locale test below requires.
        QTest::newRow("point: shown amount reads small") << "1.500" << point << 1.5;
        QTest::newRow("empty") << "" << comma << 0.0;
        QTest::newRow("tail ignored") << "123abc" << comma << 123.0;
        QTest::newRow("leading blanks") << "  42" << comma << 42.0;
        QTest::newRow("no leading digits") << "abc123" << comma << 0.0;
        QTest::newRow("negative") << "-2.000" << comma << -2000.0;
        // With a comma separator, a second comma cannot belong to the number, so "1,2,3" stops at
        // 1.2.
        QTest::newRow("second point ends the number") << "1,2,3" << comma << 1.2;
    }

    void parseAmount()
    {
        QFETCH(QString, text);
        QFETCH(QChar, separator);
        QFETCH(double, value);
        QCOMPARE(AmountText::parseAmount(text, separator), value);
    }

    // Under both a US English and a German default locale, the separator must stay a comma, a
    // formatted amount must read back to the same value, and "1.500" must stay grouped. saved
    // holds the default locale from before the loop and is set back afterwards.
    void shownAmountReadsBackWhateverTheWorkstationLocale()
    {
        const QLocale saved;
        for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German)}) {
            QLocale::setDefault(locale);
            QCOMPARE(AmountText::decimalSeparator(), QLatin1Char(','));
            QCOMPARE(AmountText::parseAmount(AmountText::formatAmount(1234567.0)), 1234567.0);
            QCOMPARE(AmountText::amountDisplay(QStringLiteral("1.500")), QStringLiteral("1.500"));
        }
        QLocale::setDefault(saved);
    }

    // Each row names the filter, the text after a keystroke with its caret, and the text and caret
    // the filter must leave.
    void filters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("expectedCaret");
        // The numeric and date filters leave the caret where it was, pulling it back only to the
        // new end. Caret 9 in "ab12.3,4x" ends at 6, the length of "12.3,4". Caret 3 in "12a34"
        // stays 3, even though a letter before it was removed.
        QTest::newRow("numeric drops letters") << "numeric15"
                                               << "ab12.3,4x" << 9 << "12.3,4" << 6;
        QTest::newRow("numeric keeps caret place") << "numeric15"
                                                   << "12a34" << 3 << "1234" << 3;
        QTest::newRow("numeric cuts to max length") << "numeric15"
                                                    << "1234567890123456" << 16 << "123456789012345" << 15;
        QTest::newRow("numeric 19 keeps shown amount") << "numeric19"
                                                       << "999.999.999.999.999" << 19 << "999.999.999.999.999" << 19;
        // The date filter keeps digits and hyphens, drops slashes and letters, and cuts the text
        // to 10 characters.
        QTest::newRow("date digits") << "date"
                                     << "01/02-2003x" << 5 << "0102-2003" << 5;
        QTest::newRow("date cut to 10") << "date"
                                        << "01-02-20031" << 11 << "01-02-2003" << 10;
        // The digits-and-point filter moves the caret back by each dropped character in front of
        // it. In "a1b2.3" with caret 4, both "a" and "b" lie before the caret, so it ends at 4 − 2
        // = 2.
        QTest::newRow("digits and point moves caret back") << "point"
                                                           << "a1b2.3" << 4 << "12.3" << 2;
        QTest::newRow("digits and point drops comma") << "point"
                                                      << "01,2" << 4 << "012" << 3;
        QTest::newRow("digits and point caret at start") << "point"
                                                         << "xx1" << 0 << "1" << 0;
        QTest::newRow("upper") << "upper"
                               << "pt maju" << 3 << "PT MAJU" << 3;
        // A single-letter field keeps one letter of either case. A digit or an accented letter
        // clears the field and sets the caret to 0.
        QTest::newRow("letter kept") << "letter"
                                     << "a" << 1 << "a" << 1;
        QTest::newRow("letter upper kept") << "letter"
                                           << "Z" << 1 << "Z" << 1;
        QTest::newRow("digit cleared") << "letter"
                                       << "1" << 1 << "" << 0;
        QTest::newRow("accented cleared") << "letter" << QString::fromUtf8("é") << 1 << "" << 0;
    }

    void filters()
    {
        QFETCH(QString, filter);
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QString, expected);
        QFETCH(int, expectedCaret);
        // Any filter name not matched below falls through to singleLetterField, so a misspelled
        // name in a row ends up testing the letter field.
        KeystrokeFilters::Edit e;
        if (filter == QLatin1String("numeric15"))
            e = KeystrokeFilters::numericFilter(text, caret, 15);
        else if (filter == QLatin1String("numeric19"))
            e = KeystrokeFilters::numericFilter(text, caret, 19);
        else if (filter == QLatin1String("date"))
            e = KeystrokeFilters::dateDigitFilter(text, caret);
        else if (filter == QLatin1String("point"))
            e = KeystrokeFilters::digitsAndPointFilter(text, caret);
        else if (filter == QLatin1String("upper"))
            e = KeystrokeFilters::upperCaseFilter(text, caret);
        else
            e = KeystrokeFilters::singleLetterField(text, caret);
        QCOMPARE(e.text, expected);
        QCOMPARE(e.caret, expectedCaret);
    }

    // The code is the text before the first hyphen and the name the text after it, both trimmed;
    // any later hyphen stays in the name.
    void codeAndNamePart_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("code and name") << "10 - NPWP"
                                       << "10"
                                       << "NPWP";
        QTest::newRow("second hyphen stays in name") << "5- BEA - MASUK"
                                                     << "5"
                                                     << "BEA - MASUK";
        // Without a hyphen, the code is the whole entry with its blanks, while the name is the
        // trimmed entry.
        QTest::newRow("no hyphen") << " 040300 "
                                   << " 040300 "
                                   << "040300";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }

    void codeAndNamePart()
    {
        QFETCH(QString, entry);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QCOMPARE(CodeText::codePart(entry), code);
        QCOMPARE(CodeText::namePart(entry), name);
    }

    void npwp_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("display");
        QTest::newRow("fifteen") << "123456789012345"
                                 << "12.345.678.9-012.345";
        QTest::newRow("twelve") << "123456789012"
                                << "12.345.678.9-012.";
        QTest::newRow("ten") << "1234567890"
                             << "12.345.678.9-0";
        QTest::newRow("empty") << ""
                               << "";
    }

    void npwp()
    {
        QFETCH(QString, digits);
        QFETCH(QString, display);
        QCOMPARE(CodeText::npwpDisplay(digits), display);
        // Only the fifteen-digit row is checked to read back to its digits through npwpDigits.
        if (digits.size() == 15)
            QCOMPARE(CodeText::npwpDigits(display), digits);
    }

    void paddingAndMask_data()
    {
        QTest::addColumn<QString>("helper");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("expected");
        // zeroPad gives exactly the width in each row: short values get zeros on the left, long
        // ones keep their last characters, and a blank counts as a character just like a digit.
        QTest::newRow("zero-pad short") << "zeroPad"
                                        << "45" << 6 << "000045";
        QTest::newRow("zero-pad long keeps the end") << "zeroPad"
                                                     << "1234567" << 6 << "234567";
        QTest::newRow("zero-pad keeps blanks") << "zeroPad"
                                               << " 45" << 6 << "000 45";
        // zeroPadAtLeast pads the same way but leaves a longer value unchanged.
        QTest::newRow("at least short") << "zeroPadAtLeast"
                                        << "45" << 6 << "000045";
        QTest::newRow("at least long unchanged") << "zeroPadAtLeast"
                                                 << "1234567" << 6 << "1234567";
        // mask gives one asterisk per character; the width column is not used for this helper.
        QTest::newRow("mask") << "mask"
                              << "rahasia" << 0 << "*******";
    }

    void paddingAndMask()
    {
        QFETCH(QString, helper);
        QFETCH(QString, value);
        QFETCH(int, width);
        QFETCH(QString, expected);
        QString got;
        if (helper == QLatin1String("zeroPad"))
            got = CodeText::zeroPad(value, width);
        else if (helper == QLatin1String("zeroPadAtLeast"))
            got = CodeText::zeroPadAtLeast(value, width);
        else
            got = KeystrokeFilters::mask(value);
        QCOMPARE(got, expected);
    }

    void randomDigits()
    {
        FixedClock clock;
        // Three draws are queued for the three calls below. Each result is eight zero-padded
        // digits: 0.0 gives all zeros, 0.5 gives 49999999, and a draw just below 1 gives 99999998,
        // not 99999999.
        clock.queueDraws({0.0, 0.5, 0.999999999999});
        QCOMPARE(CodeText::randomDigits(clock), QStringLiteral("00000000"));
        QCOMPARE(CodeText::randomDigits(clock), QStringLiteral("49999999"));
        QCOMPARE(CodeText::randomDigits(clock), QStringLiteral("99999998"));
    }
};

// QTEST_GUILESS_MAIN supplies main with a QCoreApplication. The moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestTextHelpers)
#include "tst_texthelpers.moc"
