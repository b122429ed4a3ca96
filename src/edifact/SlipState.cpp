/*
 * Reads a slip's TRA, SNRF and TGL_EDIFACT by CAR, either plainly or with the dialect's row-lock
 * clause, into a SlipState that sameAs later compares.
 */
#include "edifact/SlipState.h"

#include "db/Database.h"
#include "db/SqlDialect.h"
#include "db/Statement.h"

namespace {
SlipState read(Database& db, const QString& car, const QString& lock)
{
    SlipState state;
    // `lock` goes after the where clause; it is empty for a plain read.
    Statement st(db, QStringLiteral("select TRA, SNRF, TGL_EDIFACT from SSPCP where CAR = ?") + lock);
    st.bind(1, car);
    // found false with an empty error means no row has this CAR; the fields then keep their
    // defaults.
    state.found = st.next();
    state.error = st.error();
    if (state.found) {
        state.status = st.text(0);
        state.snrf = st.text(1);
        state.builtOn = st.text(2);
        state.storedSnrf = st.value(1);
        state.storedBuiltOn = st.value(2);
    }
    return state;
}
} // namespace

SlipState SlipState::of(Database& db, const QString& car)
{
    return read(db, car, QString());
}

SlipState SlipState::lockedIn(Database& db, const QString& car)
{
    return read(db, car, db.dialect().lockRows());
}

QString SlipState::changedMessage(const QString& car, const QString& outcome)
{
    return QStringLiteral("SSPCP %1 sudah diubah di workstation lain sejak dibuka di sini; %2 Muat ulang daftar, lalu "
                          "periksa statusnya.")
        .arg(car, outcome);
}
