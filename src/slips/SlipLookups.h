#pragma once

class Database;
class SlipFormValues;

// Lookups that fill entry-form boxes from the reference tables: the customs office by its code
// (KODK) and the payer by NPWP (IDI). Each reads boxes of a SlipFormValues and fills others; a
// lookup that finds nothing leaves the boxes as they are (the office label and local name are emptied).
class SlipLookups
{
public:
    explicit SlipLookups(Database& db) : m_db(db) {}

    // When exactly one office has the code in txtKOD_KPBC, the office label shows its name and
    // txtNAM_KPBC its local name; otherwise both are emptied.
    void officeLookup(SlipFormValues& form);
    // When txtNPWP_IM is not empty and a payer has its digits, the payer's name, address, postal
    // code and importer registration fill their boxes. The NPWP box then shows the NPWP display.
    void payerLookup(SlipFormValues& form);

private:
    Database& m_db;
};
