/*
 * Fills entry-form boxes from the reference tables through single-value lookups and bound
 * statements. officeLookup first checks that the code matches exactly one KODK row and only then
 * reads its label and local name. payerLookup reads the first IDI row having the NPWP's digits
 * into the boxes named after its columns.
 */
#include "slips/SlipLookups.h"

#include "core/CodeText.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "slips/SlipControls.h"
#include "slips/SlipFormValues.h"

void SlipLookups::officeLookup(SlipFormValues& form)
{
    const QString code = form.text(SlipControls::Office).trimmed();
    // A count other than exactly "1" (no office or several) empties only the label; the local-name
    // box keeps what it held.
    if (code.isEmpty() || m_db.lookup(QStringLiteral("select COUNT(*) as value_1 from Kodk where kod_kpbc=?"),
                                      {code}) != QLatin1String("1")) {
        form.setText(SlipControls::OfficeLabel, QString());
        return;
    }
    Statement st(m_db, QStringLiteral("select ket_kpbc, nam_kpbc from Kodk where kod_kpbc=?"));
    st.bind(1, code);
    if (st.next()) {
        form.setText(SlipControls::OfficeLabel, st.text(0));
        form.setText(SlipControls::OfficeLocalName, st.text(1));
    }
}

void SlipLookups::payerLookup(SlipFormValues& form)
{
    const QString digits = CodeText::npwpDigits(form.text(SlipControls::PayerNpwp)).trimmed();
    if (!digits.isEmpty()) {
        // The digits are compared as a value, never as a pattern.
        Statement st(m_db, QStringLiteral("SELECT NAM_IM, ALA1_IM, ALA2_IM, KOD_POS, KOD_IM, REG_IM FROM Idi "
                                          "WHERE npwp_im = ? LIMIT 1"));
        st.bind(1, digits);
        if (st.next()) {
            int i = 0;
            // The column order matches the SELECT, so i reads the same column; each value goes
            // into the box "txt" plus the column name, e.g. txtNAM_IM.
            for (const char* column : {"NAM_IM", "ALA1_IM", "ALA2_IM", "KOD_POS", "KOD_IM", "REG_IM"})
                form.setText(QStringLiteral("txt") + QString::fromLatin1(column), st.text(i++));
        }
    }
    // Runs whether or not a payer was found, and also for an empty NPWP.
    form.setText(SlipControls::PayerNpwp, CodeText::npwpDisplay(digits));
}
