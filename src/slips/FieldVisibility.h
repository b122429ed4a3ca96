#pragma once
#include <QString>

// Which basis-document boxes the entry form shows for the chosen payment code and receipt kind,
// and how the document-number box is shaped. The window applies it as it stands.
struct FieldVisibility
{
    static constexpr int ShortNumberLength = 6;
    static constexpr int LongNumberLength = 30;

    bool importerBoxes = false;  // txtKOD_IM, txtREG_IM, txtTAN_AP, txtNOM_AP
    bool instalment = false;     // txtUR_CICIL with its label "Cicilan Ke :"
    bool documentNumber = false; // txtN_SPKBM
    int documentNumberLength = ShortNumberLength;
    bool documentNumberWide = false; // the wide box for 30 characters, else the narrow one
    bool documentDate = false;       // the document-date box with its label "Tgl :"
    bool periodicCheck = false;      // check box "Pembayaran PNBP Berkala"
    bool periodicMonth = false;      // month box with "Nilai PNBP Terhutang (Bulun/Tahun)"
    QString documentNumberCaption;   // "Nomor " + the group's name

    bool operator==(const FieldVisibility&) const = default;
};
