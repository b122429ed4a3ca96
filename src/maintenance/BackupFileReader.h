#pragma once
#include "maintenance/BackupLayout.h"
#include "maintenance/LineProblem.h"
#include "maintenance/WorkProgress.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

// Reads a backup (.DAT) file (see BackupField for the form of the values). A line whose first
// character is "X" is a slip line; any other line is a response line of the slip line above it.
//
// A slip is read whole or not at all: when its slip line or one of its response lines is
// malformed (cut short, a "|" too many or too few, a CR inside the line, a value that is not of
// its column's kind, a response that names another slip) the slip and all its responses are passed over and every
// such line is reported with its number and the reason. The rest of the file is read on.
// Blank lines are passed over. The text is Windows-1252, unless the whole file is valid UTF-8 with
// letters beyond ASCII (saved by a text editor): then it is read as UTF-8 and readAsUtf8() says so.
class BackupFileReader
{
public:
    // One slip line and the response lines under it, with values in the layouts' column order.
    // Slip lines of files from before the levy lines 21 to 23 carry the shorter layout only.
    struct Group
    {
        int line = 0;
        QString car;    // KOD_BANK + LOK_BANK + REF_BANK + TAN_RB as ddMMyyyy (also put into CAR)
        QString nomRef; // the same with TAN_RB as yyyyMMdd: the NOM_REF of the slip's responses
        QVariantList slip;
        QList<QVariantList> responses;
    };
    // False stops the reading (the handler could not keep the group).
    using GroupHandler = std::function<bool(const Group&)>;

    BackupFileReader(const BackupLayout& slips, const BackupLayout& responses);

    // False when the file cannot be read, or the handler or the progress stopped the reading
    // (stopped() tells which). Progress counts bytes of the file.
    bool read(const QString& path, const GroupHandler& onGroup, const WorkProgress& progress = {});

    const QList<LineProblem>& problems() const { return m_problems; }
    bool stopped() const { return m_stopped; }
    QString errorString() const { return m_error; }
    int groupsRead() const { return m_groups; }
    bool readAsUtf8() const { return m_utf8; }

private:
    bool parse(const QString& text, const BackupLayout& layout, bool slip, QVariantList* values, QString* why) const;
    bool startGroup(int line, const QString& text);
    void addResponse(int line, const QString& text);
    bool finishGroup(const GroupHandler& onGroup);

    BackupLayout m_slips;
    BackupLayout m_responses;
    int m_kodBank = -1, m_lokBank = -1, m_refBank = -1, m_tanRb = -1, m_car = -1, m_nomRef = -1;

    bool m_open = false; // a slip line has been seen since the last group was finished
    bool m_groupBad = false;
    Group m_group;
    QHash<QString, int> m_seenCars;
    QList<LineProblem> m_problems;
    bool m_stopped = false;
    QString m_error;
    int m_groups = 0;
    bool m_utf8 = false;
};
