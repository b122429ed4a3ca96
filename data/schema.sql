-- Pabeka database: every table and column the program reads or writes.
-- Dates are ISO text (YYYY-MM-DD, date-times YYYY-MM-DD HH:MM:SS); yes/no columns hold -1 and 0.
--
-- SSPCP's first column MARK always holds "X": backup files write a slip's columns in table order
-- and tell slip lines from response lines by that first character. RESPON starts with its
-- created_date, which never begins with "X".
-- tmpSSPCP and tmpRESPON are staging copies with the same columns in the same order.
-- Levy lines 21 to 23 stand last, where the schema upgrade of older files puts them.
--
-- PRAGMA user_version numbers this layout; the start-up brings an older file up to it
-- (SchemaVersion in setup). The kept counts of slips by status and code follow in slip-tally.sql,
-- the audit trail in audit-trail.sql.

PRAGMA user_version = 3;

CREATE TABLE SSPCP (
    "MARK" TEXT DEFAULT 'X',
    "KOD_BANK" TEXT,
    "LOK_BANK" TEXT,
    "REF_BANK" TEXT,
    "TAN_RB" TEXT,
    "WAK_RB" TEXT,
    "CAR" TEXT,
    "SERI_SSPCP" INTEGER,
    "TRA" TEXT DEFAULT 'EDIT',
    "SNRF" TEXT,
    "JEN_RES" TEXT,
    "TGL_EDIFACT" TEXT,
    "TGL_KIRIM" TEXT,
    "TAN_C" TEXT,
    "WAK_C" TEXT,
    "KOD_KPBC" TEXT,
    "NAM_KPBC" TEXT,
    "KET_KPBC" TEXT,
    "NOM_KPBC" TEXT,
    "JENPENNEG" TEXT,
    "KOD_ID" INTEGER DEFAULT 5,
    "NPWP_IM" TEXT,
    "ID_IM" TEXT,
    "NAM_IM" TEXT,
    "ALA1_IM" TEXT,
    "ALA2_IM" TEXT,
    "KOD_POS" TEXT,
    "KOD_P" INTEGER,
    "N_SPKBM" TEXT,
    "T_SPKBM" TEXT,
    "KOD_IM" TEXT,
    "REG_IM" TEXT,
    "TAN_AP" TEXT,
    "NOM_AP" TEXT,
    "UR_CICIL" TEXT,
    "PNBP_Terutang" TEXT DEFAULT '',
    "JUM_P1" REAL DEFAULT 0,
    "KOD_JP1" TEXT DEFAULT 'CUD',
    "JUM_P2" REAL DEFAULT 0,
    "KOD_JP2" TEXT DEFAULT 'CDH',
    "JUM_P3" REAL DEFAULT 0,
    "KOD_JP3" TEXT DEFAULT 'CIK',
    "JUM_P4" REAL DEFAULT 0,
    "KOD_JP4" TEXT DEFAULT 'DAM',
    "JUM_P5" REAL DEFAULT 0,
    "KOD_JP5" TEXT DEFAULT 'CDL',
    "JUM_P6" REAL DEFAULT 0,
    "KOD_JP6" TEXT DEFAULT 'CUK',
    "JUM_P7" REAL DEFAULT 0,
    "KOD_JP7" TEXT DEFAULT 'DAB',
    "JUM_P8" REAL DEFAULT 0,
    "KOD_JP8" TEXT DEFAULT 'BBK',
    "JUM_P9" REAL DEFAULT 0,
    "KOD_JP9" TEXT DEFAULT 'DAP',
    "JUM_P10" REAL DEFAULT 0,
    "KOD_JP10" TEXT DEFAULT 'XHT',
    "JUM_P11" REAL DEFAULT 0,
    "KOD_JP11" TEXT DEFAULT 'XET',
    "JUM_P12" REAL DEFAULT 0,
    "KOD_JP12" TEXT DEFAULT 'XME',
    "JUM_P13" REAL DEFAULT 0,
    "KOD_JP13" TEXT DEFAULT 'XCL',
    "JUM_P14" REAL DEFAULT 0,
    "KOD_JP14" TEXT DEFAULT 'DAC',
    "JUM_P15" REAL DEFAULT 0,
    "KOD_JP15" TEXT DEFAULT 'FEE',
    "JUM_P16" REAL DEFAULT 0,
    "KOD_JP16" TEXT DEFAULT 'VAT',
    "JUM_P17" REAL DEFAULT 0,
    "KOD_JP17" TEXT DEFAULT 'VAC',
    "JUM_P18" REAL DEFAULT 0,
    "KOD_JP18" TEXT DEFAULT 'LXT',
    "JUM_P19" REAL DEFAULT 0,
    "KOD_JP19" TEXT DEFAULT 'ICT',
    "JUM_P20" REAL DEFAULT 0,
    "KOD_JP20" TEXT DEFAULT 'BPP',
    "DET_P5" TEXT,
    "DET_P13" TEXT,
    "DET_P15" TEXT,
    "NPWP16" TEXT,
    "NPWP18" TEXT,
    "NPWP19" TEXT,
    "TOT" REAL DEFAULT 0,
    "TERBILANG" TEXT,
    "TMAS_PAJ" TEXT,
    "JAN" INTEGER DEFAULT 0,
    "PEB" INTEGER DEFAULT 0,
    "MAR" INTEGER DEFAULT 0,
    "APR" INTEGER DEFAULT 0,
    "MEI" INTEGER DEFAULT 0,
    "JUN" INTEGER DEFAULT 0,
    "JUL" INTEGER DEFAULT 0,
    "AGS" INTEGER DEFAULT 0,
    "SEP" INTEGER DEFAULT 0,
    "OKT" INTEGER DEFAULT 0,
    "NOP" INTEGER DEFAULT 0,
    "DES" INTEGER DEFAULT 0,
    "NTPN" TEXT,
    "NTB" TEXT,
    "Kod_KPPN" TEXT,
    "Unt_KPPN" TEXT,
    "Cabang_bank" TEXT,
    "MES_FC" TEXT,
    "KOD_SS" TEXT,
    "N_PPIB" TEXT,
    "T_PPIB" TEXT,
    "NPWP12" TEXT,
    "NTPP12" TEXT,
    "NTB12" TEXT,
    "NPWP13" TEXT,
    "NTPP13" TEXT,
    "NTB13" TEXT,
    "NPWP14" TEXT,
    "NTPP14" TEXT,
    "NTB14" TEXT,
    "PAS1" TEXT,
    "DATE" TEXT,
    "TIME" TEXT,
    "KOD_JP21" TEXT DEFAULT 'ADD',
    "JUM_P21" REAL DEFAULT 0,
    "KOD_JP22" TEXT DEFAULT 'CVD',
    "JUM_P22" REAL DEFAULT 0,
    "KOD_JP23" TEXT DEFAULT 'SGD',
    "JUM_P23" REAL DEFAULT 0,
    -- CAR is the slip's document key: bank code, location, reference, then the receipt date as
    -- DDMMYYYY. Every writer computes it (SlipKey in core) and the table refuses a wrong one, so no
    -- save or start ever recomputes it over the whole table, and no insert pays for a trigger.
    -- The key and the uniqueness rule below read the receipt date as stored, so it is stored in
    -- exactly one form.
    CHECK ("MARK" IS 'X'),
    CHECK ("TAN_RB" IS NULL OR date("TAN_RB", '+0 days') IS "TAN_RB"),
    CHECK ("CAR" IS "KOD_BANK" || "LOK_BANK" || "REF_BANK" || substr("TAN_RB", 9, 2) || substr("TAN_RB", 6, 2) ||
                    substr("TAN_RB", 1, 4))
);

-- No two slips share bank code, location, reference and receipt date.
CREATE UNIQUE INDEX sspcp_bank_reference ON SSPCP (KOD_BANK, LOK_BANK, REF_BANK, TAN_RB);
CREATE INDEX sspcp_car ON SSPCP (CAR);
-- The EDIFACT window lists a status newest first and counts it, payment code included, from
-- this index alone.
CREATE INDEX sspcp_tra_tan_rb ON SSPCP (TRA, TAN_RB, KOD_P);
CREATE INDEX sspcp_snrf ON SSPCP (SNRF);
CREATE INDEX sspcp_tan_rb ON SSPCP (TAN_RB);

-- The number of slips, kept by the writers in the transaction of their change (SlipCount in
-- core), so that no window counts the whole table to show it.
CREATE TABLE SSPCP_COUNT ("n" INTEGER NOT NULL);
INSERT INTO SSPCP_COUNT (n) VALUES (0);

CREATE TABLE tmpSSPCP (
    "MARK" TEXT DEFAULT 'X',
    "KOD_BANK" TEXT,
    "LOK_BANK" TEXT,
    "REF_BANK" TEXT,
    "TAN_RB" TEXT,
    "WAK_RB" TEXT,
    "CAR" TEXT,
    "SERI_SSPCP" INTEGER,
    "TRA" TEXT DEFAULT 'EDIT',
    "SNRF" TEXT,
    "JEN_RES" TEXT,
    "TGL_EDIFACT" TEXT,
    "TGL_KIRIM" TEXT,
    "TAN_C" TEXT,
    "WAK_C" TEXT,
    "KOD_KPBC" TEXT,
    "NAM_KPBC" TEXT,
    "KET_KPBC" TEXT,
    "NOM_KPBC" TEXT,
    "JENPENNEG" TEXT,
    "KOD_ID" INTEGER DEFAULT 5,
    "NPWP_IM" TEXT,
    "ID_IM" TEXT,
    "NAM_IM" TEXT,
    "ALA1_IM" TEXT,
    "ALA2_IM" TEXT,
    "KOD_POS" TEXT,
    "KOD_P" INTEGER,
    "N_SPKBM" TEXT,
    "T_SPKBM" TEXT,
    "KOD_IM" TEXT,
    "REG_IM" TEXT,
    "TAN_AP" TEXT,
    "NOM_AP" TEXT,
    "UR_CICIL" TEXT,
    "PNBP_Terutang" TEXT DEFAULT '',
    "JUM_P1" REAL DEFAULT 0,
    "KOD_JP1" TEXT DEFAULT 'CUD',
    "JUM_P2" REAL DEFAULT 0,
    "KOD_JP2" TEXT DEFAULT 'CDH',
    "JUM_P3" REAL DEFAULT 0,
    "KOD_JP3" TEXT DEFAULT 'CIK',
    "JUM_P4" REAL DEFAULT 0,
    "KOD_JP4" TEXT DEFAULT 'DAM',
    "JUM_P5" REAL DEFAULT 0,
    "KOD_JP5" TEXT DEFAULT 'CDL',
    "JUM_P6" REAL DEFAULT 0,
    "KOD_JP6" TEXT DEFAULT 'CUK',
    "JUM_P7" REAL DEFAULT 0,
    "KOD_JP7" TEXT DEFAULT 'DAB',
    "JUM_P8" REAL DEFAULT 0,
    "KOD_JP8" TEXT DEFAULT 'BBK',
    "JUM_P9" REAL DEFAULT 0,
    "KOD_JP9" TEXT DEFAULT 'DAP',
    "JUM_P10" REAL DEFAULT 0,
    "KOD_JP10" TEXT DEFAULT 'XHT',
    "JUM_P11" REAL DEFAULT 0,
    "KOD_JP11" TEXT DEFAULT 'XET',
    "JUM_P12" REAL DEFAULT 0,
    "KOD_JP12" TEXT DEFAULT 'XME',
    "JUM_P13" REAL DEFAULT 0,
    "KOD_JP13" TEXT DEFAULT 'XCL',
    "JUM_P14" REAL DEFAULT 0,
    "KOD_JP14" TEXT DEFAULT 'DAC',
    "JUM_P15" REAL DEFAULT 0,
    "KOD_JP15" TEXT DEFAULT 'FEE',
    "JUM_P16" REAL DEFAULT 0,
    "KOD_JP16" TEXT DEFAULT 'VAT',
    "JUM_P17" REAL DEFAULT 0,
    "KOD_JP17" TEXT DEFAULT 'VAC',
    "JUM_P18" REAL DEFAULT 0,
    "KOD_JP18" TEXT DEFAULT 'LXT',
    "JUM_P19" REAL DEFAULT 0,
    "KOD_JP19" TEXT DEFAULT 'ICT',
    "JUM_P20" REAL DEFAULT 0,
    "KOD_JP20" TEXT DEFAULT 'BPP',
    "DET_P5" TEXT,
    "DET_P13" TEXT,
    "DET_P15" TEXT,
    "NPWP16" TEXT,
    "NPWP18" TEXT,
    "NPWP19" TEXT,
    "TOT" REAL DEFAULT 0,
    "TERBILANG" TEXT,
    "TMAS_PAJ" TEXT,
    "JAN" INTEGER DEFAULT 0,
    "PEB" INTEGER DEFAULT 0,
    "MAR" INTEGER DEFAULT 0,
    "APR" INTEGER DEFAULT 0,
    "MEI" INTEGER DEFAULT 0,
    "JUN" INTEGER DEFAULT 0,
    "JUL" INTEGER DEFAULT 0,
    "AGS" INTEGER DEFAULT 0,
    "SEP" INTEGER DEFAULT 0,
    "OKT" INTEGER DEFAULT 0,
    "NOP" INTEGER DEFAULT 0,
    "DES" INTEGER DEFAULT 0,
    "NTPN" TEXT,
    "NTB" TEXT,
    "Kod_KPPN" TEXT,
    "Unt_KPPN" TEXT,
    "Cabang_bank" TEXT,
    "MES_FC" TEXT,
    "KOD_SS" TEXT,
    "N_PPIB" TEXT,
    "T_PPIB" TEXT,
    "NPWP12" TEXT,
    "NTPP12" TEXT,
    "NTB12" TEXT,
    "NPWP13" TEXT,
    "NTPP13" TEXT,
    "NTB13" TEXT,
    "NPWP14" TEXT,
    "NTPP14" TEXT,
    "NTB14" TEXT,
    "PAS1" TEXT,
    "DATE" TEXT,
    "TIME" TEXT,
    "KOD_JP21" TEXT DEFAULT 'ADD',
    "JUM_P21" REAL DEFAULT 0,
    "KOD_JP22" TEXT DEFAULT 'CVD',
    "JUM_P22" REAL DEFAULT 0,
    "KOD_JP23" TEXT DEFAULT 'SGD',
    "JUM_P23" REAL DEFAULT 0
);

CREATE TABLE RESPON (
    "created_date" TEXT DEFAULT (datetime('now', 'localtime')),
    "NOM_REF" TEXT,
    "KOD_IM" TEXT,
    "REG_IM" TEXT,
    "TAN_AP" TEXT,
    "NOM_AP" TEXT,
    "TAN_C" TEXT,
    "WAK_C" TEXT,
    "TAN_T" TEXT,
    "WAK_T" TEXT,
    "KOD_KPBC" TEXT,
    "JEN_RES" TEXT,
    "NIP_PEJ" TEXT,
    "NAM_PEJ" TEXT,
    "JABATAN" TEXT,
    "SER_UR1" TEXT,
    "UR_RES1" TEXT,
    "SER_UR2" TEXT,
    "UR_RES2" TEXT,
    "SER_UR3" TEXT,
    "UR_RES3" TEXT,
    "SER_UR4" TEXT,
    "UR_RES4" TEXT,
    "SER_UR5" TEXT,
    "UR_RES5" TEXT,
    "SER_UR6" TEXT,
    "UR_RES6" TEXT,
    "SER_UR7" TEXT,
    "UR_RES7" TEXT,
    "SER_UR8" TEXT,
    "UR_RES8" TEXT,
    "SER_UR9" TEXT,
    "UR_RES9" TEXT,
    "SER_UR10" TEXT,
    "UR_RES10" TEXT,
    "SER_UR11" TEXT,
    "UR_RES11" TEXT,
    "SER_UR12" TEXT,
    "UR_RES12" TEXT,
    "SER_UR13" TEXT,
    "UR_RES13" TEXT,
    "SER_UR14" TEXT,
    "UR_RES14" TEXT,
    "SER_UR15" TEXT,
    "UR_RES15" TEXT,
    "SER_UR16" TEXT,
    "UR_RES16" TEXT,
    "SER_UR17" TEXT,
    "UR_RES17" TEXT,
    "SER_UR18" TEXT,
    "UR_RES18" TEXT,
    "SER_UR19" TEXT,
    "UR_RES19" TEXT,
    "SER_UR20" TEXT,
    "UR_RES20" TEXT,
    "DATE" TEXT,
    "TIME" TEXT
);

CREATE INDEX respon_nom_ref ON RESPON (NOM_REF);

CREATE TABLE tmpRESPON (
    "created_date" TEXT DEFAULT (datetime('now', 'localtime')),
    "NOM_REF" TEXT,
    "KOD_IM" TEXT,
    "REG_IM" TEXT,
    "TAN_AP" TEXT,
    "NOM_AP" TEXT,
    "TAN_C" TEXT,
    "WAK_C" TEXT,
    "TAN_T" TEXT,
    "WAK_T" TEXT,
    "KOD_KPBC" TEXT,
    "JEN_RES" TEXT,
    "NIP_PEJ" TEXT,
    "NAM_PEJ" TEXT,
    "JABATAN" TEXT,
    "SER_UR1" TEXT,
    "UR_RES1" TEXT,
    "SER_UR2" TEXT,
    "UR_RES2" TEXT,
    "SER_UR3" TEXT,
    "UR_RES3" TEXT,
    "SER_UR4" TEXT,
    "UR_RES4" TEXT,
    "SER_UR5" TEXT,
    "UR_RES5" TEXT,
    "SER_UR6" TEXT,
    "UR_RES6" TEXT,
    "SER_UR7" TEXT,
    "UR_RES7" TEXT,
    "SER_UR8" TEXT,
    "UR_RES8" TEXT,
    "SER_UR9" TEXT,
    "UR_RES9" TEXT,
    "SER_UR10" TEXT,
    "UR_RES10" TEXT,
    "SER_UR11" TEXT,
    "UR_RES11" TEXT,
    "SER_UR12" TEXT,
    "UR_RES12" TEXT,
    "SER_UR13" TEXT,
    "UR_RES13" TEXT,
    "SER_UR14" TEXT,
    "UR_RES14" TEXT,
    "SER_UR15" TEXT,
    "UR_RES15" TEXT,
    "SER_UR16" TEXT,
    "UR_RES16" TEXT,
    "SER_UR17" TEXT,
    "UR_RES17" TEXT,
    "SER_UR18" TEXT,
    "UR_RES18" TEXT,
    "SER_UR19" TEXT,
    "UR_RES19" TEXT,
    "SER_UR20" TEXT,
    "UR_RES20" TEXT,
    "DATE" TEXT,
    "TIME" TEXT
);

CREATE TABLE SETTING (
    "setting_id" TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    "setting_value" TEXT
);

CREATE TABLE USER_LIST (
    "User_id" INTEGER PRIMARY KEY AUTOINCREMENT,
    "UserName" TEXT,
    "Password" TEXT,
    "Full_name" TEXT,
    "Division" TEXT,
    "Created_date" TEXT,
    "is_active" INTEGER DEFAULT -1
);
CREATE INDEX user_list_username ON USER_LIST (UserName);

-- Credentials of unattended command-line runs: a token acts with its division's rights. Only a
-- hash of the token is kept; a revoked token keeps its row, and its name may go to a new token.
CREATE TABLE SERVICE_TOKEN (
    "Name" TEXT NOT NULL,
    "Token_hash" TEXT NOT NULL,
    "Division" TEXT NOT NULL,
    "Created_date" TEXT,
    "created_by" INTEGER,
    "Revoked_date" TEXT
);
CREATE UNIQUE INDEX service_token_name ON SERVICE_TOKEN (Name) WHERE Revoked_date IS NULL;

CREATE TABLE KODK (
    "Created_date" TEXT,
    "created_by" INTEGER,
    "KOD_KPBC" TEXT,
    "NAM_KPBC" TEXT,
    "NOM_KPBC" TEXT,
    "KET_KPBC" TEXT
);
CREATE INDEX kodk_kod_kpbc ON KODK (KOD_KPBC);
CREATE INDEX kodk_nam_kpbc ON KODK (NAM_KPBC);

CREATE TABLE IDI (
    "Created_date" TEXT,
    "created_by" INTEGER,
    "NAM_IM" TEXT,
    "KOD_IM" TEXT,
    "REG_IM" TEXT,
    "ID_IM" TEXT,
    "KOD_ID" INTEGER,
    "NPWP_IM" TEXT,
    "ALA1_IM" TEXT,
    "ALA2_IM" TEXT,
    "KOD_POS" TEXT
);
CREATE INDEX idi_npwp_im ON IDI (NPWP_IM);
CREATE INDEX idi_nam_im ON IDI (NAM_IM);

CREATE TABLE kode_id (
    "kode_id" INTEGER,
    "value_id" TEXT
);

CREATE TABLE KODE_PEN (
    "KODE_ID" TEXT,
    "VALUE_ID" TEXT
);

CREATE TABLE KODE_GROUP (
    "ID" INTEGER,
    "KDGROUP" INTEGER,
    "NMGROUP" TEXT,
    "PDE" TEXT,
    "IMPOR" INTEGER DEFAULT 0,
    "EKSPOR" INTEGER DEFAULT 0,
    "CUKAI" INTEGER DEFAULT 0,
    "TERTENTU" INTEGER DEFAULT 0
);

CREATE TABLE kode_pembayaran (
    "KDDOK" INTEGER NOT NULL PRIMARY KEY,
    "NAMADOK" TEXT,
    "KDGROUP" TEXT,
    "PDE" TEXT,
    "IMPOR" INTEGER DEFAULT 0,
    "EKSPOR" INTEGER DEFAULT 0,
    "CUKAI" INTEGER DEFAULT 0,
    "TERTENTU" INTEGER DEFAULT 0,
    "JENIS" TEXT,
    "value_pembayaran" TEXT,
    "kode_pembayaran" INTEGER
);

CREATE TABLE Jenis_respon (
    "KODE_RESPON" TEXT,
    "KET_RESPON" TEXT
);

CREATE TABLE KOD_DETAKUN (
    "kode" TEXT,
    "Value" TEXT,
    "ref" TEXT,
    "IMPOR" TEXT,
    "EKSPOR" TEXT,
    "CUKAI" TEXT,
    "tertentu" TEXT
);

CREATE TABLE log_sspcp (
    "Created_date" TEXT,
    "created_by" INTEGER,
    "sspcp_number" TEXT
);

CREATE TABLE log_koneksi (
    "id" TEXT,
    "send_date" TEXT,
    "send_by" INTEGER,
    "isi" TEXT
);

CREATE TABLE tbltab (
    "kdrec" TEXT,
    "kdtab" TEXT,
    "KET" TEXT
);

CREATE TABLE tblValidasi (
    "scrname" TEXT,
    "FldName" TEXT,
    "Message" TEXT,
    "Mandatory" INTEGER DEFAULT 1
);

-- Translator files already folded into the database (message-status logs, receipt logs, response
-- files), known by the SHA-256 of their content. A file met again - left behind by a
-- communication run that was cut off after storing it, or handed in twice - is not applied twice.
CREATE TABLE log_file_masuk (
    "sha256" TEXT PRIMARY KEY,
    "nama_file" TEXT,
    "tgl_proses" TEXT
);
