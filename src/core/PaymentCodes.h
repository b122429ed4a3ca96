#pragma once
#include <QString>

// The payment codes whose slips carry a basis-document number and date, and those that carry an
// instalment number. Kept in the " c," text form that stored data and older code searched, so a
// code matches only whole ("5" never matches "55").
struct PaymentCodes
{
    static const QString& documentNumberCodes();
    // The document-number codes whose document number has 6 characters; the others take 30.
    static const QString& shortNumberCodes();
    static const QString& instalmentCodes();

    // `code` is a payment code as text ("54"); blanks around it are ignored.
    static bool isDocumentNumberCode(const QString& code);
    static bool isShortNumberCode(const QString& code);
    static bool isInstalmentCode(const QString& code);
};
