#pragma once
#include "core/LineReader.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

class Database;

// The translator files already folded into the database (table log_file_masuk), known by the
// SHA-256 of their content. Recording a file runs inside the transaction that stores what it
// holds, so "stored" and "recorded" are one fact: a file met again - left in the translator
// folder by a run that was cut off after storing it, or handed to process-responses twice - is
// recognised and not applied a second time.
//
// Databases made before the table existed get it on the first record().
class InboundJournal
{
public:
    // What a file is, read in one pass: its content hash and the encoding of its text.
    struct Identity
    {
        QByteArray sha256; // hex
        LineReader::Encoding encoding = LineReader::Encoding::Utf8;
    };

    explicit InboundJournal(Database& db) : m_db(db) {}

    // False (with `error`) when the file cannot be read.
    static bool identify(const QString& path, Identity* identity, QString* error = nullptr);

    bool contains(const Identity& identity);
    // False when the row cannot be written (see Database::lastFailure()); Failure::Unique when
    // the file was recorded by another workstation meanwhile.
    bool record(const Identity& identity, const QString& fileName, const QDateTime& at);

private:
    bool ensureTable();

    Database& m_db;
};
