-- Reference rows that ship with every new Pabeka database.
-- The first Administrator is not here: `pabeka-cli init` creates it with a password of the installer's choice.

-- Identity kinds; 5 is the default, 10, 12 and 15 carry a minimum NPWP length of that many digits.
INSERT INTO kode_id (kode_id, value_id) VALUES (2, 'PASPOR');
INSERT INTO kode_id (kode_id, value_id) VALUES (3, 'KTP');
INSERT INTO kode_id (kode_id, value_id) VALUES (5, 'NPWP');
INSERT INTO kode_id (kode_id, value_id) VALUES (10, 'NPWP 10 DIGIT');
INSERT INTO kode_id (kode_id, value_id) VALUES (12, 'NPWP 12 DIGIT');
INSERT INTO kode_id (kode_id, value_id) VALUES (15, 'NPWP 15 DIGIT');

-- Kinds of state receipt. VALUE_ID doubles as the flag column name of KOD_DETAKUN.
INSERT INTO KODE_PEN (KODE_ID, VALUE_ID) VALUES ('01', 'IMPOR');
INSERT INTO KODE_PEN (KODE_ID, VALUE_ID) VALUES ('02', 'EKSPOR');
INSERT INTO KODE_PEN (KODE_ID, VALUE_ID) VALUES ('03', 'CUKAI');
INSERT INTO KODE_PEN (KODE_ID, VALUE_ID) VALUES ('04', 'BARANG TERTENTU');

-- Payment-code groups; PDE 'E' marks the groups offered in the entry form.
INSERT INTO KODE_GROUP (ID, KDGROUP, NMGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU) VALUES (1, 1, 'Dokumen Impor', 'E', 1, 0, 0, 0);
INSERT INTO KODE_GROUP (ID, KDGROUP, NMGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU) VALUES (2, 2, 'Penetapan Pabean', 'E', 1, 1, 0, 0);
INSERT INTO KODE_GROUP (ID, KDGROUP, NMGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU) VALUES (3, 3, 'Dokumen Ekspor', 'E', 0, 1, 0, 0);
INSERT INTO KODE_GROUP (ID, KDGROUP, NMGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU) VALUES (4, 4, 'Dokumen Cukai', 'E', 0, 0, 1, 0);
INSERT INTO KODE_GROUP (ID, KDGROUP, NMGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU) VALUES (5, 5, 'Penagihan', 'E', 1, 1, 1, 0);
INSERT INTO KODE_GROUP (ID, KDGROUP, NMGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU) VALUES (6, 6, 'Angsuran', 'E', 1, 1, 1, 1);
INSERT INTO KODE_GROUP (ID, KDGROUP, NMGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU) VALUES (7, 7, 'Barang Tertentu', 'E', 0, 0, 0, 1);
INSERT INTO KODE_GROUP (ID, KDGROUP, NMGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU) VALUES (8, 8, 'PNBP', 'E', 1, 1, 1, 1);
INSERT INTO KODE_GROUP (ID, KDGROUP, NMGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU) VALUES (9, 9, 'Dokumen Lainnya', '', 1, 1, 1, 1);

-- Payment (document) codes. The document-number and instalment codes follow the sets the entry form and the flat file know.
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (1, 'PIB (Pemberitahuan Impor Barang)', '1', 'E', 1, 0, 0, 0, 'I', 'PIB', 1);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (2, 'PIBT (Pemberitahuan Impor Barang Tertentu)', '1', 'E', 1, 0, 0, 0, 'I', 'PIBT', 2);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (3, 'PIBK (Pemberitahuan Impor Barang Khusus)', '1', 'E', 1, 0, 0, 0, 'I', 'PIBK', 3);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (4, 'PPFTZ Pemasukan Kawasan Bebas', '1', 'E', 1, 0, 0, 0, 'I', 'PPFTZ Pemasukan Kawasan Bebas', 4);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (5, 'Dokumen Pelengkap Pabean Impor', '1', 'E', 1, 0, 0, 0, 'I', 'Dokumen Pelengkap Pabean Impor', 5);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (6, 'SPTNP (Surat Penetapan Tarif dan/atau Nilai Pabean)', '2', 'E', 1, 0, 0, 0, 'I', 'SPTNP', 6);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (7, 'Surat Tagihan Bea Masuk', '5', 'E', 1, 0, 0, 0, 'I', 'Surat Tagihan Bea Masuk', 7);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (8, 'PEB (Pemberitahuan Ekspor Barang)', '3', 'E', 0, 1, 0, 0, 'E', 'PEB', 8);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (9, 'Angsuran SPTNP', '6', 'E', 1, 0, 0, 0, 'I', 'Angsuran SPTNP', 9);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (10, 'Keputusan Keberatan', '5', 'E', 1, 1, 1, 0, 'IEC', 'Keputusan Keberatan', 10);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (11, 'SPKTNP (Surat Penetapan Kembali Tarif dan/atau Nilai Pabean)', '2', 'E', 1, 0, 0, 0, 'I', 'SPKTNP', 11);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (12, 'SPP (Surat Penetapan Pabean)', '2', 'E', 1, 1, 0, 0, 'IE', 'SPP', 12);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (13, 'CK-1 Pemesanan Pita Cukai', '4', 'E', 0, 0, 1, 0, 'C', 'CK-1 Pemesanan Pita Cukai', 13);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (14, 'CK-1A Pemesanan Pita Cukai Tambahan', '4', 'E', 0, 0, 1, 0, 'C', 'CK-1A Pemesanan Pita Cukai Tambahan', 14);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (15, 'CK-5 Pemberitahuan Barang Kena Cukai', '4', 'E', 0, 0, 1, 0, 'C', 'CK-5 Pemberitahuan Barang Kena Cukai', 15);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (16, 'PMCK-8 Barang Kena Cukai Selesai Dibuat', '4', 'E', 0, 0, 1, 0, 'C', 'PMCK-8 Barang Kena Cukai Selesai Dibuat', 16);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (17, 'Keputusan Banding', '5', 'E', 1, 1, 1, 0, 'IEC', 'Keputusan Banding', 17);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (18, 'Surat Teguran', '5', 'E', 1, 1, 1, 0, 'IEC', 'Surat Teguran', 18);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (19, 'PEBT (Pemberitahuan Ekspor Barang Tertentu)', '7', 'E', 0, 0, 0, 1, 'T', 'PEBT', 19);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (20, 'Surat Paksa', '5', 'E', 1, 1, 1, 0, 'IEC', 'Surat Paksa', 20);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (21, 'Dokumen Pelengkap Manifes', '1', 'E', 1, 0, 0, 0, 'I', 'Dokumen Pelengkap Manifes', 21);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (22, 'SPKPBK (Surat Penetapan Kembali Perhitungan Bea Keluar)', '3', 'E', 0, 1, 0, 0, 'E', 'SPKPBK', 22);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (23, 'Angsuran SPKPBK', '6', 'E', 0, 1, 0, 0, 'E', 'Angsuran SPKPBK', 23);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (24, 'SPSA (Surat Penetapan Sanksi Administrasi)', '2', 'E', 1, 1, 0, 0, 'IE', 'SPSA', 24);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (25, 'SPPBK (Surat Penetapan Perhitungan Bea Keluar)', '3', 'E', 0, 1, 0, 0, 'E', 'SPPBK', 25);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (26, 'Surat Tagihan Bea Keluar', '5', 'E', 0, 1, 0, 0, 'E', 'Surat Tagihan Bea Keluar', 26);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (27, 'Angsuran Bea Keluar', '6', 'E', 0, 1, 0, 0, 'E', 'Angsuran Bea Keluar', 27);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (28, 'Putusan Pengadilan Pajak', '5', 'E', 1, 1, 1, 0, 'IEC', 'Putusan Pengadilan Pajak', 28);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (29, 'Surat Penagihan Seketika dan Sekaligus', '5', 'E', 1, 1, 1, 0, 'IEC', 'Surat Penagihan Seketika dan Sekaligus', 29);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (30, 'Keputusan Pembetulan', '5', 'E', 1, 1, 1, 0, 'IEC', 'Keputusan Pembetulan', 30);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (31, 'Pemberitahuan Pabean Kiriman Pos', '1', 'E', 1, 0, 0, 0, 'I', 'Pemberitahuan Pabean Kiriman Pos', 31);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (32, 'Angsuran Surat Tagihan', '6', 'E', 1, 0, 0, 0, 'I', 'Angsuran Surat Tagihan', 32);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (33, 'Jaminan Tunai Impor', '1', 'E', 1, 0, 0, 0, 'I', 'Jaminan Tunai Impor', 33);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (34, 'Jaminan Tunai Ekspor', '3', 'E', 0, 1, 0, 0, 'E', 'Jaminan Tunai Ekspor', 34);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (35, 'STCK-1 (Surat Tagihan Cukai)', '4', 'E', 0, 0, 1, 0, 'C', 'STCK-1', 35);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (36, 'Angsuran STCK-1', '6', 'E', 0, 0, 1, 0, 'C', 'Angsuran STCK-1', 36);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (37, 'SPKC (Surat Penetapan Kembali Cukai)', '4', 'E', 0, 0, 1, 0, 'C', 'SPKC', 37);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (38, 'SPPC (Surat Penetapan Pembayaran Cukai)', '4', 'E', 0, 0, 1, 0, 'C', 'SPPC', 38);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (39, 'Surat Tagihan Cukai Lainnya', '4', 'E', 0, 0, 1, 0, 'C', 'Surat Tagihan Cukai Lainnya', 39);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (40, 'Angsuran Cukai', '6', 'E', 0, 0, 1, 0, 'C', 'Angsuran Cukai', 40);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (41, 'Dokumen Pelengkap Pabean Ekspor', '3', 'E', 0, 1, 0, 0, 'E', 'Dokumen Pelengkap Pabean Ekspor', 41);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (42, 'Pencairan Jaminan', '5', 'E', 1, 1, 1, 0, 'IEC', 'Pencairan Jaminan', 42);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (43, 'Penetapan Bea Masuk Anti Dumping', '2', 'E', 1, 0, 0, 0, 'I', 'Penetapan Bea Masuk Anti Dumping', 43);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (44, 'Angsuran Bea Masuk Anti Dumping', '6', 'E', 1, 0, 0, 0, 'I', 'Angsuran Bea Masuk Anti Dumping', 44);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (45, 'Penetapan Bea Masuk Imbalan', '2', 'E', 1, 0, 0, 0, 'I', 'Penetapan Bea Masuk Imbalan', 45);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (46, 'Penetapan Bea Masuk Tindakan Pengamanan', '2', 'E', 1, 0, 0, 0, 'I', 'Penetapan Bea Masuk Tindakan Pengamanan', 46);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (47, 'Denda Administrasi Pengangkutan Barang Tertentu', '7', 'E', 0, 0, 0, 1, 'T', 'Denda Administrasi Pengangkutan Barang Tertentu', 47);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (48, 'Pengembalian Fasilitas KITE', '2', 'E', 1, 0, 0, 0, 'I', 'Pengembalian Fasilitas KITE', 48);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (49, 'Penetapan Barang Tertentu', '7', 'E', 0, 0, 0, 1, 'T', 'Penetapan Barang Tertentu', 49);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (50, 'Angsuran Barang Tertentu', '6', 'E', 0, 0, 0, 1, 'T', 'Angsuran Barang Tertentu', 50);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (51, 'Pungutan Ekspor Barang Tertentu', '7', 'E', 0, 0, 0, 1, 'T', 'Pungutan Ekspor Barang Tertentu', 51);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (52, 'Tagihan Barang Tertentu', '7', 'E', 0, 0, 0, 1, 'T', 'Tagihan Barang Tertentu', 52);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (53, 'Hasil Lelang Barang Tidak Dikuasai', '5', 'E', 1, 1, 1, 0, 'IEC', 'Hasil Lelang Barang Tidak Dikuasai', 53);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (54, 'CK-1 Nomor Pemesanan Panjang', '4', 'E', 0, 0, 1, 0, 'C', 'CK-1 Nomor Pemesanan Panjang', 54);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (55, 'SKEP Penundaan Pembayaran Cukai', '4', 'E', 0, 0, 1, 0, 'C', 'SKEP Penundaan Pembayaran Cukai', 55);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (56, 'Pelunasan Pita Cukai Hasil Tembakau', '4', 'E', 0, 0, 1, 0, 'C', 'Pelunasan Pita Cukai Hasil Tembakau', 56);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (57, 'Pelunasan Pita Cukai MMEA', '4', 'E', 0, 0, 1, 0, 'C', 'Pelunasan Pita Cukai MMEA', 57);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (58, 'Pelunasan Cukai Etil Alkohol', '4', 'E', 0, 0, 1, 0, 'C', 'Pelunasan Cukai Etil Alkohol', 58);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (59, 'Surat Tagihan Denda Cukai', '4', 'E', 0, 0, 1, 0, 'C', 'Surat Tagihan Denda Cukai', 59);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (60, 'Bunga Penagihan', '5', 'E', 1, 1, 1, 0, 'IEC', 'Bunga Penagihan', 60);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (61, 'PNBP Pemeriksaan Fisik Barang', '8', 'E', 1, 1, 1, 1, 'IECT', 'PNBP Pemeriksaan Fisik Barang', 61);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (62, 'PNBP Sewa Tempat Penimbunan', '8', 'E', 1, 1, 1, 1, 'IECT', 'PNBP Sewa Tempat Penimbunan', 62);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (63, 'PNBP Jasa Pelayanan Kepabeanan', '8', 'E', 1, 1, 1, 1, 'IECT', 'PNBP Jasa Pelayanan Kepabeanan', 63);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (64, 'PNBP Penjualan Formulir', '8', 'E', 1, 1, 1, 1, 'IECT', 'PNBP Penjualan Formulir', 64);
INSERT INTO kode_pembayaran (KDDOK, NAMADOK, KDGROUP, PDE, IMPOR, EKSPOR, CUKAI, TERTENTU, JENIS, value_pembayaran, kode_pembayaran) VALUES (99, 'PNBP Lainnya', '8', 'E', 1, 1, 1, 1, 'IECT', 'PNBP Lainnya', 99);

-- Response kinds. Rejections carry the word "Reject": a completed slip whose response says so may be opened again.
INSERT INTO Jenis_respon (KODE_RESPON, KET_RESPON) VALUES ('000', 'Belum Ada Respon');
INSERT INTO Jenis_respon (KODE_RESPON, KET_RESPON) VALUES ('100', 'Penerimaan');
INSERT INTO Jenis_respon (KODE_RESPON, KET_RESPON) VALUES ('110', 'Reject Validasi');
INSERT INTO Jenis_respon (KODE_RESPON, KET_RESPON) VALUES ('120', 'Reject Validasi Konfirmasi Bayar');
INSERT INTO Jenis_respon (KODE_RESPON, KET_RESPON) VALUES ('130', 'Reject Petugas');
INSERT INTO Jenis_respon (KODE_RESPON, KET_RESPON) VALUES ('140', 'Reject Batas Waktu Rekonsiliasi');
INSERT INTO Jenis_respon (KODE_RESPON, KET_RESPON) VALUES ('150', 'Informasi');
INSERT INTO Jenis_respon (KODE_RESPON, KET_RESPON) VALUES ('200', 'Rekonsiliasi');

-- Account details of levy lines 5 (412119), 13 (411519) and 15 (423216).
INSERT INTO KOD_DETAKUN (kode, Value, ref, IMPOR, EKSPOR, CUKAI, tertentu) VALUES ('A', 'Pendapatan Pabean dari Lelang', '412119', '1', '1', '', '');
INSERT INTO KOD_DETAKUN (kode, Value, ref, IMPOR, EKSPOR, CUKAI, tertentu) VALUES ('B', 'Pendapatan Pabean dari Bunga', '412119', '1', '1', '', '');
INSERT INTO KOD_DETAKUN (kode, Value, ref, IMPOR, EKSPOR, CUKAI, tertentu) VALUES ('C', 'Pendapatan Pabean dari Sanksi Lainnya', '412119', '1', '1', '', '');
INSERT INTO KOD_DETAKUN (kode, Value, ref, IMPOR, EKSPOR, CUKAI, tertentu) VALUES ('D', 'Pendapatan Pabean Barang Tertentu', '412119', '', '', '', '1');
INSERT INTO KOD_DETAKUN (kode, Value, ref, IMPOR, EKSPOR, CUKAI, tertentu) VALUES ('A', 'Pendapatan Cukai dari Lelang', '411519', '', '', '1', '');
INSERT INTO KOD_DETAKUN (kode, Value, ref, IMPOR, EKSPOR, CUKAI, tertentu) VALUES ('B', 'Denda Administrasi Cukai Lainnya', '411519', '', '', '1', '');
INSERT INTO KOD_DETAKUN (kode, Value, ref, IMPOR, EKSPOR, CUKAI, tertentu) VALUES ('C', 'Bunga Cukai', '411519', '', '', '1', '');
INSERT INTO KOD_DETAKUN (kode, Value, ref, IMPOR, EKSPOR, CUKAI, tertentu) VALUES ('A', 'Jasa Pemeriksaan Barang', '423216', '1', '1', '1', '1');
INSERT INTO KOD_DETAKUN (kode, Value, ref, IMPOR, EKSPOR, CUKAI, tertentu) VALUES ('B', 'Sewa Tempat Penimbunan Pabean', '423216', '1', '1', '1', '1');
INSERT INTO KOD_DETAKUN (kode, Value, ref, IMPOR, EKSPOR, CUKAI, tertentu) VALUES ('C', 'Jasa Pelayanan Kepabeanan', '423216', '1', '1', '1', '1');
INSERT INTO KOD_DETAKUN (kode, Value, ref, IMPOR, EKSPOR, CUKAI, tertentu) VALUES ('D', 'Penjualan Dokumen Cukai', '423216', '', '', '1', '');

-- Mandatory fields of a slip before it may go to EDIFACT (Mandatory 0 switches a rule off).
INSERT INTO tblValidasi (scrname, FldName, Message, Mandatory) VALUES ('SSPCP', 'KOD_KPBC', 'Kode KPBC belum diisi', 1);
INSERT INTO tblValidasi (scrname, FldName, Message, Mandatory) VALUES ('SSPCP', 'JENPENNEG', 'Jenis Penerimaan Negara belum diisi', 1);
INSERT INTO tblValidasi (scrname, FldName, Message, Mandatory) VALUES ('SSPCP', 'KOD_P', 'Kode Jenis Dokumen belum diisi', 1);
INSERT INTO tblValidasi (scrname, FldName, Message, Mandatory) VALUES ('SSPCP', 'NPWP_IM', 'NPWP Wajib Bayar belum diisi', 1);
INSERT INTO tblValidasi (scrname, FldName, Message, Mandatory) VALUES ('SSPCP', 'NAM_IM', 'Nama Wajib Bayar belum diisi', 1);
INSERT INTO tblValidasi (scrname, FldName, Message, Mandatory) VALUES ('SSPCP', 'ALA1_IM', 'Alamat Wajib Bayar belum diisi', 1);
INSERT INTO tblValidasi (scrname, FldName, Message, Mandatory) VALUES ('SSPCP', 'REF_BANK', 'Nomor SSPCP belum diisi', 1);
INSERT INTO tblValidasi (scrname, FldName, Message, Mandatory) VALUES ('SSPCP', 'TAN_RB', 'Tanggal SSPCP belum diisi', 1);
INSERT INTO tblValidasi (scrname, FldName, Message, Mandatory) VALUES ('SSPCP', 'NTB', 'NTB belum diisi', 1);
INSERT INTO tblValidasi (scrname, FldName, Message, Mandatory) VALUES ('SSPCP', 'KOD_POS', 'Kode Pos belum diisi', 0);

-- Every setting the program reads has a row; the settings window fills the values.
INSERT INTO SETTING (setting_id, setting_value) VALUES ('nama_bank', '');
INSERT INTO SETTING (setting_id, setting_value) VALUES ('cabang', '');
INSERT INTO SETTING (setting_id, setting_value) VALUES ('alamat_bank', '');
INSERT INTO SETTING (setting_id, setting_value) VALUES ('kode_bank', '');
INSERT INTO SETTING (setting_id, setting_value) VALUES ('lokasi_bank', '');
INSERT INTO SETTING (setting_id, setting_value) VALUES ('edinumber', '');
INSERT INTO SETTING (setting_id, setting_value) VALUES ('npwp', '');
INSERT INTO SETTING (setting_id, setting_value) VALUES ('jnbank', '1');
INSERT INTO SETTING (setting_id, setting_value) VALUES ('ID_Operator', '');
INSERT INTO SETTING (setting_id, setting_value) VALUES ('Nama Network', '');
INSERT INTO SETTING (setting_id, setting_value) VALUES ('Direktori ENVOX', '');
INSERT INTO SETTING (setting_id, setting_value) VALUES ('No_sspcp', '1');
INSERT INTO SETTING (setting_id, setting_value) VALUES ('pnbp', '0');
INSERT INTO SETTING (setting_id, setting_value) VALUES ('kpkn_kode', '');
INSERT INTO SETTING (setting_id, setting_value) VALUES ('kpkn_name', '');
INSERT INTO SETTING (setting_id, setting_value) VALUES ('nm_pejabat', '');

-- First-run marker: 'N' until an older installation's data has been carried over (or there was none).
INSERT INTO tbltab (kdrec, kdtab, KET) VALUES ('002', '00', 'N');
