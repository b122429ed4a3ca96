-- The number of stored slips of each status and payment code: see slip-tally.sql, which this
-- file repeats with the server's spellings.

CREATE TABLE IF NOT EXISTS sspcp_tally (
    tra text NOT NULL,
    kod_p bigint NOT NULL,
    n bigint NOT NULL,
    PRIMARY KEY (tra, kod_p)
);

CREATE OR REPLACE FUNCTION sspcp_tally_move() RETURNS trigger LANGUAGE plpgsql AS $f$
BEGIN
    UPDATE sspcp_tally SET n = n - 1 WHERE tra = OLD.tra AND kod_p = OLD.kod_p;
    IF NEW.tra IS NOT NULL AND NEW.kod_p IS NOT NULL THEN
        INSERT INTO sspcp_tally (tra, kod_p, n) VALUES (NEW.tra, NEW.kod_p, 1)
            ON CONFLICT (tra, kod_p) DO UPDATE SET n = sspcp_tally.n + 1;
    END IF;
    RETURN NULL;
END
$f$;

CREATE OR REPLACE TRIGGER sspcp_tally_move AFTER UPDATE OF tra, kod_p ON sspcp FOR EACH ROW
    WHEN (OLD.tra IS DISTINCT FROM NEW.tra OR OLD.kod_p IS DISTINCT FROM NEW.kod_p)
    EXECUTE FUNCTION sspcp_tally_move();
