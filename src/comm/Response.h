#pragma once
#include <QDate>
#include <QString>
#include <array>

// One response of the customs authority as the response file carries it: the values of one
// group of records closed by its end record. Every value is text as received (trimmed).
struct Response
{
    static constexpr int MaxLines = 20;

    QString nomRef; // KOD_BANK + LOK_BANK + REF_BANK + TAN_RB as yyyymmdd
    QString kodIm;
    QString regIm;
    QString tanAp;
    QString nomAp;
    QString dateTime; // yyyymmddhhmmss of the response, "" when the response had no date record
    QString kodKpbc;
    QString jenRes;
    QString nipPej;
    QString namPej;
    QString jabatan;
    std::array<QString, MaxLines> headings;
    std::array<QString, MaxLines> texts;
    int lineCount = 0;    // text lines received and kept
    int droppedLines = 0; // text lines past the twentieth, which the row has no room for

    // The response's date and time; invalid / empty when the date record is missing or is not a
    // real moment.
    QDate date() const;
    QString time() const; // "hh:mm:ss"
};
