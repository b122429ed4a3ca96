#pragma once
#include "comm/Response.h"

#include <QString>
#include <memory>

struct Session;
class Database;
class Statement;

// Stores the responses of a response file: one RESPON row per response, the response kind on
// every slip whose bank reference (KOD_BANK + LOK_BANK + REF_BANK + TAN_RB as yyyymmdd) is the
// response's, and TRA = "REJECT" on those slips for the rejection kinds 110, 120, 130 and 140.
//
// The row and both slip updates of one response are one transaction: a response is stored whole
// or not at all, and a failed one does not stop the next. Values are bound, so any text the
// authority sends (apostrophes included) is stored as it came. A response without its date
// record is still stored, with TAN_C and WAK_C left empty, so the authority's answer is kept.
class ResponseProcessor
{
public:
    struct Result
    {
        bool readable = false; // false: the file could not be read and nothing was stored
        int stored = 0;
        int failed = 0;       // responses rolled back whole
        int withoutDate = 0;  // stored without a usable date record
        int droppedLines = 0; // text lines past the twentieth, over all responses
        QString error;        // why the file could not be read, or the store could not be committed

        bool ok() const { return readable && failed == 0 && error.isEmpty(); }
    };

    explicit ResponseProcessor(Session& session);
    ~ResponseProcessor();
    ResponseProcessor(const ResponseProcessor&) = delete;
    ResponseProcessor& operator=(const ResponseProcessor&) = delete;

    Result ProcessResponseFile(const QString& path);

    // Stores one response in its own transaction; false when it was rolled back.
    bool storeResponse(const Response& response);

    static bool isRejection(const QString& kind);
    // Text of a response kind from table Jenis_respon; "" for a kind it does not hold.
    static QString responseDescription(Database& db, const QString& kind);

private:
    void prepare();

    Session& m_session;
    std::unique_ptr<Statement> m_insert;
    std::unique_ptr<Statement> m_setKind;
    std::unique_ptr<Statement> m_reject;
};
