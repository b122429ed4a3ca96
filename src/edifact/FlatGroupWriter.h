#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

struct FlatSettings;
struct FlatSlip;

// One slip's group of records in the SSPCP flat file: ENV00101 ... UNZ00101, every record
// exactly as long as its layout and followed by CR LF, as the bytes of the file.
//
// A group says exactly what the slip holds or is not written at all: refusal() names what the
// fixed positions cannot carry, and both writers ask it before they write a slip.
class FlatGroupWriter
{
public:
    // Which writer the group is for. Both write the payer record alike: the identity kind in its
    // one position 18 and the NPWP in 19-33, the positions the recipient reads.
    enum class Layout {
        Single, // the file the translator builds from
        Batch   // the exported file
    };

    // Amount fields hold 15 characters.
    static constexpr int kAmountWidth = 15;

    // Why the slip cannot be written as stored, in one sentence for the user: an amount that is
    // not a number, is negative, or does not fit its 15 positions (it would lose digits), or an
    // identity kind longer than its one position (kinds 10, 12 and 15 of kode_id). "" when the
    // group can be written.
    static QString refusal(const FlatSlip& slip);

    // R(CAR, 10) followed by the write time "HHMM": the 14 bytes that name the message.
    static QByteArray messageReference(QByteArrayView car, QByteArrayView writeTime);

    // Appends the slip's group to `out`. The caller has checked settings.bankKindValid();
    // `ediNumber` is in the file's code page.
    static void group(QByteArray& out, const FlatSlip& slip, const FlatSettings& settings, QByteArrayView ediNumber,
                      QByteArrayView messageReference, Layout layout);

    // The payment code of a KOD_P text: the part before the first "-", trimmed.
    static QByteArrayView paymentCode(QByteArrayView kodP);
};
