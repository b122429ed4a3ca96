#pragma once
#include <QList>
#include <QString>
#include <iterator>

// What a levy line carries beside its amount: the account-detail letter of lines 5, 13 and 15
// (column DET_Pn), or the taxpayer number of lines 16, 18 and 19 (column NPWPn).
enum class LevyExtra { None, AccountDetail, TaxpayerNumber };

// One levy line of a slip: its number (its columns JUM_Pn and KOD_JPn), the six-digit state account
// shown beside it, its caption, its levy code (the default of KOD_JPn, which the flat file writes
// and the import maps back to the line) and its extra box.
struct LevyLine
{
    int number;
    const char* account;
    const char* caption;
    const char* code;
    LevyExtra extra = LevyExtra::None;
    // The line's flat-file record carries a detail field even though the line has no extra box:
    // it is written blank.
    bool blankDetail = false;
    // The line came with a later layout of the table: its columns stand after all the others, code
    // before amount, where the upgrade of an older database adds them.
    bool late = false;
};

// The levy lines as the entry form lists them, top to bottom. A new levy line is one row here
// (and its columns in the database's layout); everything else that knows the lines follows.
inline constexpr LevyLine kLevyLines[] = {
    {1, "412111", "Bea Masuk", "CUD"},
    {2, "412112", "Bea Masuk Ditanggung Pemerintah atas Hibah (SPM) Nihil", "CDH"},
    {3, "412114", "Bea Masuk Dalam Rangka Kemudahan Impor Tujuan Ekspor (KITE)", "CIK"},
    {21, "412121", "Bea Masuk Anti Dumping (BMAD)", "ADD", LevyExtra::None, true, true},
    {22, "412122", "Bea Masuk Imbalan (BMI)", "CVD", LevyExtra::None, true, true},
    {23, "412123", "Bea Masuk Tindakan Pengamanan (BMTP)", "SGD", LevyExtra::None, true, true},
    {4, "412113", "Denda Administrasi Pabean", "DAM"},
    {9, "412115", "Denda Administrasi Atas Pengangkutan Barang Tertentu", "DAP"},
    {5, "412119", "Pendapatan Pabean Lainnya", "CDL", LevyExtra::AccountDetail},
    {6, "412211", "Bea Keluar", "CUK"},
    {7, "412212", "Denda Administrasi Bea Keluar", "DAB"},
    {8, "412213", "Bunga Bea Keluar", "BBK"},
    {10, "411511", "Cukai Hasil Tembakau", "XHT"},
    {11, "411512", "Cukai Etil Alkohol", "XET"},
    {12, "411513", "Cukai Minuman Mengandung Etil Alkohol", "XME"},
    {13, "411519", "Pendapatan Cukai Lainnya", "XCL", LevyExtra::AccountDetail},
    {14, "411514", "Denda Administrasi Cukai", "DAC"},
    {15, "423216", "PNBP / Pendapatan DJBC", "FEE", LevyExtra::AccountDetail},
    {16, "411212", "PPN Impor", "VAT", LevyExtra::TaxpayerNumber},
    {17, "411211", "PPN Hasil Tembakau / PPN Dalam Negeri", "VAC", LevyExtra::None, true},
    {18, "411222", "PPnBM Impor", "LXT", LevyExtra::TaxpayerNumber},
    {19, "411123", "PPh Pasal 22 Impor", "ICT", LevyExtra::TaxpayerNumber},
    {20, "411622", "Bunga Penagihan PPN", "BPP", LevyExtra::None, true},
};

struct LevyLines
{
    using Line = LevyLine;
    using Extra = LevyExtra;

    // The lines are numbered 1 to kCount without a gap (checked where the table is tested).
    static constexpr int kCount = static_cast<int>(std::size(kLevyLines));

    static const QList<Line>& inFormOrder();
    // The line of a number from 1 to kCount.
    static const Line& line(int number);

    // "JUM_Pn", "KOD_JPn", and the extra box's column ("DET_Pn" / "NPWPn"; "" when none).
    static QString amountColumn(int number) { return QStringLiteral("JUM_P%1").arg(number); }
    static QString codeColumn(int number) { return QStringLiteral("KOD_JP%1").arg(number); }
    static QString extraColumn(const Line& line);
    // JUM_P1 ... JUM_Pn, by line number.
    static const QStringList& amountColumns();
};
