-- The number of stored slips of each status and payment code, so that the lists of the EDIFACT
-- and communication windows tell how many slips they hold without counting the table (a million
-- sent slips take a third of a second to count). Slips without status or code are in no list and
-- are not counted here.
--
-- Writers that add or remove slips count them in the same transaction (SlipCount in core): a
-- trigger on insert would cost every inserted row a statement journal. A slip that changes
-- status or code moves between two counts by the trigger below, which costs an update a few
-- microseconds and keeps every status change right, whoever writes it.
--
-- Run by a new database after schema.sql and by the upgrade of an older one, which then counts
-- the table once.

CREATE TABLE IF NOT EXISTS SSPCP_TALLY (
    "TRA" TEXT NOT NULL,
    "KOD_P" INTEGER NOT NULL,
    "n" INTEGER NOT NULL,
    PRIMARY KEY ("TRA", "KOD_P")
);

CREATE TRIGGER IF NOT EXISTS sspcp_tally_move AFTER UPDATE OF TRA, KOD_P ON SSPCP
WHEN old.TRA IS NOT new.TRA OR old.KOD_P IS NOT new.KOD_P
BEGIN
    UPDATE SSPCP_TALLY SET n = n - 1 WHERE TRA = old.TRA AND KOD_P = old.KOD_P;
    -- A status or code without a count yet starts at 0; a slip left without either is not counted.
    INSERT OR IGNORE INTO SSPCP_TALLY (TRA, KOD_P, n) VALUES (new.TRA, new.KOD_P, 0);
    UPDATE SSPCP_TALLY SET n = n + 1 WHERE TRA = new.TRA AND KOD_P = new.KOD_P;
END;
