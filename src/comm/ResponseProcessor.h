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
// A file is the authority's answers, so it is stored whole or not at all: one transaction that
// takes the database's write lock before the first response (waiting the busy timeout for another
// process). The first response the database refuses - locked, full disk, read-only file, anything
// - ends the file with that one reason and nothing of it is stored; the caller keeps the file
// for a later try. A file stored before (same content, see InboundJournal) is not stored again,
// nor is one another workstation is storing at the same time: the second waits for the first and
// then finds it stored.
// A response is stored once, whatever file brings it: one whose slip reference, kind and date and
// time RESPON holds already (from a file that overlaps an earlier one, the same file saved with
// other line ends, or a second copy in the same file) is passed over, its row not stored again
// and its kind not put on the slip again (a later answer may have followed it).
// The file is read as it is stored, in constant memory whatever its size.
//
// Values are bound, so any text the authority sends (apostrophes included) is stored as it came.
// A response without its date record is still stored, with TAN_C and WAK_C left empty, so the
// authority's answer is kept.
class ResponseProcessor
{
public:
    struct Result
    {
        bool readable = false;      // the file could be read; false: nothing was stored
        bool alreadyStored = false; // the same file was stored before; nothing was stored again
        int stored = 0;
        int storedBefore = 0; // responses RESPON held already, passed over
        int withoutDate = 0;  // stored without a usable date record
        int droppedLines = 0; // text lines past the twentieth, over all responses
        QString error;        // why nothing was stored (one sentence for the user), "" when stored

        bool ok() const { return readable && error.isEmpty(); }
    };

    explicit ResponseProcessor(Session& session);
    ~ResponseProcessor();
    ResponseProcessor(const ResponseProcessor&) = delete;
    ResponseProcessor& operator=(const ResponseProcessor&) = delete;

    Result ProcessResponseFile(const QString& path);

    // Stores one response in its own transaction (nothing when it is stored already); false when
    // it was rolled back.
    bool storeResponse(const Response& response);

    static bool isRejection(const QString& kind);
    // Text of a response kind from table Jenis_respon; "" for a kind it does not hold.
    static QString responseDescription(Database& db, const QString& kind);

private:
    void prepare();
    bool storedBefore(const Response& response);
    bool insert(const Response& response);

    Session& m_session;
    std::unique_ptr<Statement> m_insert;
    std::unique_ptr<Statement> m_setKind;
    std::unique_ptr<Statement> m_reject;
    std::unique_ptr<Statement> m_storedBefore;
};
