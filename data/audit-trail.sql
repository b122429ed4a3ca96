-- Who did what: one row per change a person (or a service credential) made, written by the
-- logic that makes the change, inside its transaction where it has one (AuditTrail in core).
--
-- The program only ever adds rows. The triggers below refuse any UPDATE or DELETE of a row, so
-- a stray statement cannot rewrite or thin out the trail; VACUUM and the copies of compact keep
-- the rows as they are. Nothing secret is written here: no password, key, token or passphrase.
--
-- waktu: "yyyy-MM-dd HH:mm:ss" of the workstation's clock. pengguna: the login name;
-- token_layanan: the service credential's name instead, for command line runs without a person.
-- asal: "Jendela" or "Baris perintah"; akun_os and host: the operating-system account and the
-- workstation. aksi: what was done; objek: what it was done to (a slip's CAR, a user name, a
-- setting key, a file name).
--
-- Run by a new database after schema.sql and by the upgrade of an older one (the statements
-- can run on a database that has them already).

CREATE TABLE IF NOT EXISTS log_audit (
    "waktu" TEXT NOT NULL,
    "pengguna" TEXT,
    "token_layanan" TEXT,
    "asal" TEXT,
    "akun_os" TEXT,
    "host" TEXT,
    "aksi" TEXT NOT NULL,
    "objek" TEXT
);

CREATE INDEX IF NOT EXISTS log_audit_waktu ON log_audit (waktu);
CREATE INDEX IF NOT EXISTS log_audit_objek ON log_audit (objek);

CREATE TRIGGER IF NOT EXISTS log_audit_no_update BEFORE UPDATE ON log_audit
BEGIN
    SELECT RAISE(ABORT, 'log_audit hanya dapat ditambah, tidak dapat diubah');
END;

CREATE TRIGGER IF NOT EXISTS log_audit_no_delete BEFORE DELETE ON log_audit
BEGIN
    SELECT RAISE(ABORT, 'log_audit hanya dapat ditambah, tidak dapat dihapus');
END;
