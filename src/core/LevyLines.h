#pragma once
#include <QList>
#include <QString>

// The 23 levy lines as the entry form lists them, top to bottom: the line number (its columns
// JUM_Pn and KOD_JPn), the six-digit state account shown beside it, its caption, and the extra
// box some lines carry -- the account-detail letter of lines 5, 13 and 15, or the taxpayer number
// of lines 16, 18 and 19.
struct LevyLines
{
    enum class Extra { None, AccountDetail, TaxpayerNumber };

    struct Line
    {
        int number;
        const char* account;
        const char* caption;
        Extra extra = Extra::None;
    };

    static const QList<Line>& inFormOrder()
    {
        static const QList<Line> lines{
            {1, "412111", "Bea Masuk"},
            {2, "412112", "Bea Masuk Ditanggung Pemerintah atas Hibah (SPM) Nihil"},
            {3, "412114", "Bea Masuk Dalam Rangka Kemudahan Impor Tujuan Ekspor (KITE)"},
            {21, "412121", "Bea Masuk Anti Dumping (BMAD)"},
            {22, "412122", "Bea Masuk Imbalan (BMI)"},
            {23, "412123", "Bea Masuk Tindakan Pengamanan (BMTP)"},
            {4, "412113", "Denda Administrasi Pabean"},
            {9, "412115", "Denda Administrasi Atas Pengangkutan Barang Tertentu"},
            {5, "412119", "Pendapatan Pabean Lainnya", Extra::AccountDetail},
            {6, "412211", "Bea Keluar"},
            {7, "412212", "Denda Administrasi Bea Keluar"},
            {8, "412213", "Bunga Bea Keluar"},
            {10, "411511", "Cukai Hasil Tembakau"},
            {11, "411512", "Cukai Etil Alkohol"},
            {12, "411513", "Cukai Minuman Mengandung Etil Alkohol"},
            {13, "411519", "Pendapatan Cukai Lainnya", Extra::AccountDetail},
            {14, "411514", "Denda Administrasi Cukai"},
            {15, "423216", "PNBP / Pendapatan DJBC", Extra::AccountDetail},
            {16, "411212", "PPN Impor", Extra::TaxpayerNumber},
            {17, "411211", "PPN Hasil Tembakau / PPN Dalam Negeri"},
            {18, "411222", "PPnBM Impor", Extra::TaxpayerNumber},
            {19, "411123", "PPh Pasal 22 Impor", Extra::TaxpayerNumber},
            {20, "411622", "Bunga Penagihan PPN"},
        };
        return lines;
    }
};
