/*
 * Splits a translator log into blocks of five counted lines, each starting at a marker line or at
 * the log's first line, and hands a block over only when its fifth line arrives. addLine keeps the
 * block being built and the line count between calls. completedBlocks runs one reader over a whole
 * text and gathers what it hands over.
 */
#include "comm/StatusBlockReader.h"

#include "core/TextLines.h"

const QString& StatusBlockReader::statusMarker()
{
    static const QString marker = QStringLiteral("SSPCP");
    return marker;
}

const QString& StatusBlockReader::receiptMarker()
{
    static const QString marker = QStringLiteral("RSSPCP");
    return marker;
}

std::optional<StatusBlock> StatusBlockReader::addLine(const QString& line)
{
    // A marker line restarts the count at 1, dropping any block that had not reached its fifth
    // line; after the fifth, lines only raise the count until the next marker.
    m_number = (m_number == 0 || line == m_marker) ? 1 : m_number + 1;
    switch (m_number) {
    case 1:
        m_current = StatusBlock{TextLines::trimBlanks(line), {}, {}};
        break;
    case 2:
        m_current.reference = line;
        break;
    case 4:
        m_current.status = line;
        break;
    case 5:
        return m_current;
    default:
        break;
    }
    return std::nullopt;
}

QList<StatusBlock> StatusBlockReader::completedBlocks(const QString& text, const QString& marker)
{
    QList<StatusBlock> blocks;
    StatusBlockReader reader(marker);
    for (const QString& line : TextLines::split(text)) {
        if (const std::optional<StatusBlock> block = reader.addLine(line))
            blocks << *block;
    }
    return blocks;
}
