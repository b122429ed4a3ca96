#pragma once
#include "core/LevyLines.h"

#include <QString>

// objectNames of the entry form's controls that the slip logic reads or fills and that are not
// simply "txt" + column. The window gives its controls exactly these names.
struct SlipControls
{
    // Bound explicitly (Part of the record, but not by the generic rule).
    static inline const QString ReceiptKind = QStringLiteral("cbxJen_Pen");         // JENPENNEG
    static inline const QString Identity = QStringLiteral("cbxJen_Iden");           // KOD_ID
    static inline const QString PaymentCode = QStringLiteral("cbxKOD_P");           // KOD_P
    static inline const QString Group = QStringLiteral("cbxDOK");                   // not stored
    static inline const QString TaxMonth = QStringLiteral("cbxBLN_PAJ");            // TMAS_PAJ, month flags
    static inline const QString TaxYear = QStringLiteral("txxTHN_PAJ");             // TMAS_PAJ
    static inline const QString DocumentDate = QStringLiteral("txxT_SPKBM");        // T_SPKBM (or TAN_C)
    static inline const QString PeriodicCheck = QStringLiteral("chkPNBP_Berkala");  // "Pembayaran PNBP Berkala"
    static inline const QString PeriodicMonth = QStringLiteral("txxPNBP_Terutang"); // PNBP_Terutang
    static inline const QString OfficeLabel = QStringLiteral("lblKET_KPBC");        // KET_KPBC
    static inline const QString Response = QStringLiteral("txxRespon");             // from JEN_RES
    static inline const QString PageLabel = QStringLiteral("lblHalaman");           // "Halaman n dari N"
    static inline const QString CreatedBy = QStringLiteral("lblDibuatOleh");        // "Dibuat Oleh"

    // Settings boxes: the rest of the name is the setting.
    static inline const QString BankName = QStringLiteral("tstnama_bank");
    static inline const QString Branch = QStringLiteral("tstCabang");
    static inline const QString TreasuryCode = QStringLiteral("tstkpkn_kode");
    static inline const QString TreasuryName = QStringLiteral("tstkpkn_name");

    // Generically bound boxes the logic reads by name.
    static inline const QString BankCode = QStringLiteral("txtKOD_BANK");
    static inline const QString BankLocation = QStringLiteral("txtLOK_BANK");
    static inline const QString Reference = QStringLiteral("txtREF_BANK");
    static inline const QString ReceiptDate = QStringLiteral("txtTAN_RB");
    static inline const QString ReceiptTime = QStringLiteral("txtWAK_RB");
    static inline const QString DocumentDay = QStringLiteral("txtTAN_C");
    static inline const QString DocumentTime = QStringLiteral("txtWAK_C");
    static inline const QString Car = QStringLiteral("txtCAR");
    static inline const QString Status = QStringLiteral("txtTRA");
    static inline const QString Office = QStringLiteral("txtKOD_KPBC");
    static inline const QString OfficeLocalName = QStringLiteral("txtNAM_KPBC");
    static inline const QString PayerNpwp = QStringLiteral("txtNPWP_IM");
    static inline const QString DocumentNumber = QStringLiteral("txtN_SPKBM");
    static inline const QString Instalment = QStringLiteral("txtUR_CICIL");
    static inline const QString Ntb = QStringLiteral("txtNTB");
    static inline const QString Total = QStringLiteral("txttot");
    static inline const QString Words = QStringLiteral("txtTerbilang");

    // "txtJUM_P1" ... "txtJUM_Pn".
    static QString levy(int line) { return QStringLiteral("txtJUM_P%1").arg(line); }
    // The levy line of a box name, 0 when it is no levy box.
    static int levyLine(const QString& control)
    {
        if (!control.startsWith(QLatin1String("txtjum_p"), Qt::CaseInsensitive))
            return 0;
        bool ok = false;
        const int line = control.mid(8).toInt(&ok);
        return ok && line >= 1 && line <= LevyLines::kCount ? line : 0;
    }
};
