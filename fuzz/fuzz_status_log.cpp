// The translator's message-status logs (PKGWQ.LOG, PKCCOM.LOG) and receipt log (PKCXTC.LOG): read
// line by line, numbered in status blocks. A block is handed over at its fifth line only, carries
// what its lines 1, 2 and 4 said, and the streamed reading agrees with the whole-text one.
#include "FuzzSupport.h"
#include "comm/StatusBlockReader.h"
#include "core/TextLines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Fuzz::Input in = Fuzz::Input::from(data, size);
    LineReader::Encoding encoding;
    const QStringList lines = Fuzz::readLines(in, &encoding);

    for (const QString& marker : {StatusBlockReader::statusMarker(), StatusBlockReader::receiptMarker()}) {
        StatusBlockReader reader(marker);
        QList<StatusBlock> streamed;
        // The line numbers within blocks, counted here the plain way, tell where a block completes.
        int number = 0;
        QString first, reference, status;
        for (const QString& line : lines) {
            number = (number == 0 || line == marker) ? 1 : number + 1;
            if (number == 1)
                first = TextLines::trimBlanks(line), reference.clear(), status.clear();
            else if (number == 2)
                reference = line;
            else if (number == 4)
                status = line;
            const std::optional<StatusBlock> block = reader.addLine(line);
            FUZZ_REQUIRE(block.has_value() == (number == 5));
            if (!block)
                continue;
            FUZZ_REQUIRE(block->firstLine == first && block->reference == reference && block->status == status);
            FUZZ_REQUIRE(Fuzz::trimmed(block->firstLine));
            streamed << *block;
        }
        // Streamed or read whole, the log gives the same blocks (where no line was cut).
        if (!in.linesCut()) {
            const QList<StatusBlock> whole =
                StatusBlockReader::completedBlocks(FileHelpers::decodeText(in.bytes), marker);
            FUZZ_REQUIRE(whole.size() == streamed.size());
            for (qsizetype i = 0; i < whole.size(); ++i)
                FUZZ_REQUIRE(whole[i].firstLine == streamed[i].firstLine &&
                             whole[i].reference == streamed[i].reference && whole[i].status == streamed[i].status);
        }
    }
    return 0;
}
