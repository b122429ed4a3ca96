/*
 * Lookup window for importers, searched by name and identity. Rows come from
 * ReferenceSearch::payers on the session's database, and a chosen row becomes form values through
 * ReferenceSearch::payerChoice.
 */
#include "slips/lookups/fdaftar_im.h"

#include "core/Session.h"
#include "slips/lookups/ReferenceSearch.h"

fdaftar_im::fdaftar_im(Session& session, const QString& filter, QWidget* parent)
    : LookupWindow(session, QStringLiteral("fdaftar_im"), QStringLiteral("Perusahaan"),
                   QStringLiteral("Masukkan nama atau identitas dari importir untuk melakukan pencarian. Klik 2 kali "
                                  "atau tekan tombol ENTER untuk memilih data tersebut."),
                   QStringLiteral("Nama Importir"), QStringLiteral("Identitas"), ReferenceSearch::payerColumns(),
                   filter, parent)
{
    setFocusListOnActivate(true);
    setFixedSize(860, 460);
    // Searches once with the given filter, so the list is already filled when the window first
    // shows.
    searchNow();
}

QList<QStringList> fdaftar_im::rowsFor(const QString& first, const QString& second)
{
    return ReferenceSearch::payers(m_session.db, first, second);
}

QMap<QString, QString> fdaftar_im::valuesOf(const QStringList& row)
{
    return ReferenceSearch::payerChoice(row);
}
