#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class Database;

// The responses a slip received, newest first, as the response history window lists them.
class ResponseHistory
{
public:
    struct Row
    {
        int number = 0; // running number from 1, the row's text
        QString key;    // created_date followed by the running number
        QString createdDate;
        QString reference;    // NOM_REF ("Reff. No.")
        QString responseTime; // TAN_C + " " + WAK_C ("Tgl Respon")
        QString receivedTime; // TAN_T + " " + WAK_T ("Tgl Terima")
        QString kind;         // KET_RESPON of JEN_RES ("Jenis Respon")
        QStringList lines;    // UR_RES1 .. UR_RES6 ("Isi Respon 1" .. "Isi Respon 6")
    };

    explicit ResponseHistory(Database& db) : m_db(db) {}

    // The slip reference responses carry: bank code, location and reference followed by the
    // receipt date as yyyymmdd, taken from a receipt-date box that holds "dd-mm-yyyy" (or
    // "dd/mm/yyyy").
    static QString reference(const QString& bankCode, const QString& location, const QString& bankReference,
                             const QString& receiptDateBox);
    // "Ditemukan : " + count + " Respon".
    static QString countLabel(int count);
    // The response kind (JEN_RES) of a slip that has had no answer yet: "000", which the kinds'
    // table names "Belum Ada Respon".
    static QString noResponseKind() { return QStringLiteral("000"); }
    // Whether a slip's response kind stands for an answer received.
    static bool isAnswer(const QString& kind)
    {
        const QString k = kind.trimmed();
        return !k.isEmpty() && k != noResponseKind();
    }

    QList<Row> rows(const QString& reference);

    // CARs of the slips a response reference names. The reference ends in the receipt date, so
    // the search stands on the receipt-date index and reads only that day's slips.
    QStringList slipsOf(const QString& reference);

private:
    Database& m_db;
};
