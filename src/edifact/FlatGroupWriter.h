#pragma once
#include <QString>

struct FlatSettings;
struct FlatSlip;

// One slip's group of records in the SSPCP flat file: ENV00101 ... UNZ00101, every record
// exactly as long as its layout and followed by CR LF. The result holds one QChar per byte of
// the file (see FlatFields::singleByte); FlatFields::toBytes() gives the bytes.
class FlatGroupWriter
{
public:
    enum class Layout {
        Single, // the file the translator builds from
        Batch   // the exported file: KOD_ID and NPWP_IM run together in the payer record
    };

    // R(CAR, 10) followed by the write time "HHMM": the 14 characters that name the message.
    static QString messageReference(const QString& car, const QString& writeTime);

    // The caller has checked settings.bankKindValid().
    static QString group(const FlatSlip& slip, const FlatSettings& settings, const QString& ediNumber,
                         const QString& messageReference, Layout layout);

    // The payment code of a KOD_P text: the part before the first "-", trimmed.
    static QString paymentCode(const QString& kodP);
};
