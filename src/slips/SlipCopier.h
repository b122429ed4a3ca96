#pragma once
#include <QString>

struct Session;

// Makes a new slip from a stored one, for a payer who pays the same levies again: every column
// is copied except the document key and the bank reference; the copy starts as "EDIT" with no
// response ("000"), an empty reference, NTB and NTPN, and today's document date and time. The
// source row is not touched. The user is told the outcome through the session's prompter.
class SlipCopier
{
public:
    explicit SlipCopier(Session& session) : m_session(session) {}

    // rowid of the new row; 0 when nothing was copied (nothing is written then).
    qint64 copy(qint64 sourceRowid);

    static QString duplicateMessage();

private:
    Session& m_session;
};
