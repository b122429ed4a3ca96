// The response flat file (RSSPCP.FLT) as the authority's answers reach Pabeka: read line by line,
// gathered into responses. Every response obeys the file's fixed positions, and exactly one is
// handed over per end record.
#include "FuzzSupport.h"
#include "comm/ResponseFile.h"
#include "core/TextLines.h"

#include <QRegularExpression>

namespace {
void checkResponse(const Response& r)
{
    // Each value comes from its field: never wider than the field, and trimmed, except the four
    // parts of the reference field, which is trimmed as a whole before it is cut.
    const std::pair<const QString*, int> fields[] = {{&r.nomRef, 21}, {&r.dateTime, 14}, {&r.kodKpbc, 6},
                                                     {&r.jenRes, 3},  {&r.nipPej, 16},   {&r.namPej, 50},
                                                     {&r.jabatan, 70}};
    for (const auto& [value, width] : fields) {
        FUZZ_REQUIRE(value->size() <= width);
        FUZZ_REQUIRE(Fuzz::trimmed(*value));
    }
    FUZZ_REQUIRE(r.kodIm.size() <= 6 && r.regIm.size() <= 6 && r.tanAp.size() <= 8 && r.nomAp.size() <= 6);
    FUZZ_REQUIRE(r.regIm.isEmpty() || r.kodIm.size() == 6);
    FUZZ_REQUIRE(r.lineCount >= 0 && r.lineCount <= Response::MaxLines);
    FUZZ_REQUIRE(r.droppedLines >= 0);
    FUZZ_REQUIRE(r.droppedLines == 0 || r.lineCount == Response::MaxLines);
    for (int i = 0; i < Response::MaxLines; ++i) {
        FUZZ_REQUIRE(r.headings[size_t(i)].size() <= 22 && Fuzz::trimmed(r.headings[size_t(i)]));
        FUZZ_REQUIRE(r.texts[size_t(i)].size() <= 60 && Fuzz::trimmed(r.texts[size_t(i)]));
        if (i >= r.lineCount)
            FUZZ_REQUIRE(r.headings[size_t(i)].isEmpty() && r.texts[size_t(i)].isEmpty());
    }
    // A date is only ever made of the digits the record holds; a time only of a real moment.
    static const QRegularExpression digits8(QStringLiteral("^[0-9]{8}"));
    if (r.date().isValid())
        FUZZ_REQUIRE(digits8.match(r.dateTime).hasMatch());
    const QString time = r.time();
    if (!time.isEmpty()) {
        static const QRegularExpression clock(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]$"));
        FUZZ_REQUIRE(clock.match(time).hasMatch());
        FUZZ_REQUIRE(time == r.dateTime.mid(8, 2) + QLatin1Char(':') + r.dateTime.mid(10, 2) + QLatin1Char(':') +
                                 r.dateTime.mid(12, 2));
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Fuzz::Input in = Fuzz::Input::from(data, size);
    LineReader::Encoding encoding;
    const QStringList lines = Fuzz::readLines(in, &encoding);

    qsizetype endRecords = 0;
    for (const QString& line : lines)
        endRecords += line.startsWith(QLatin1String("RES00801")) ? 1 : 0;

    QList<Response> streamed;
    ResponseFile::Parser parser([&streamed](const Response& r) {
        checkResponse(r);
        streamed << r;
        return true;
    });
    for (const QString& line : lines)
        parser.addRecord(line);
    FUZZ_REQUIRE(streamed.size() == endRecords);

    // Streamed or read whole, the file gives the same responses (where no line was cut).
    if (!in.linesCut()) {
        const QList<Response> whole = ResponseFile::parse(FileHelpers::decodeText(in.bytes));
        FUZZ_REQUIRE(whole.size() == streamed.size());
        for (qsizetype i = 0; i < whole.size(); ++i) {
            FUZZ_REQUIRE(whole[i].nomRef == streamed[i].nomRef && whole[i].jenRes == streamed[i].jenRes &&
                         whole[i].kodIm == streamed[i].kodIm && whole[i].dateTime == streamed[i].dateTime &&
                         whole[i].namPej == streamed[i].namPej && whole[i].texts == streamed[i].texts &&
                         whole[i].droppedLines == streamed[i].droppedLines);
        }
    }
    return 0;
}
