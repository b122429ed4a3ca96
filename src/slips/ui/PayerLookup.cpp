/*
 * Importers in the shared lookup frame, searched by name and identity from the two starting texts;
 * rows and chosen values come from ReferenceSearch over the session's database.
 */
#include "slips/ui/PayerLookup.h"

#include "core/Session.h"
#include "slips/ReferenceSearch.h"

PayerLookup::PayerLookup(Session& session, const QString& name, const QString& identity, QWidget* parent)
    : LookupWindow(session, QStringLiteral("fdaftar_im"), QStringLiteral("Perusahaan"),
                   QStringLiteral("Masukkan nama atau identitas dari importir untuk melakukan pencarian. Klik 2 kali "
                                  "atau tekan tombol ENTER untuk memilih data tersebut."),
                   QStringLiteral("Nama Importir"), QStringLiteral("Identitas"), ReferenceSearch::payerColumns(), name,
                   identity, parent)
{
    // Activating the window then puts the focus on the list, where Enter takes the selected row.
    setFocusListOnActivate(true);
    setFixedSize(860, 460);
    searchNow();
}

QList<QStringList> PayerLookup::rowsFor(const QString& first, const QString& second)
{
    return ReferenceSearch::payers(m_session.db, first, second);
}

QMap<QString, QString> PayerLookup::valuesOf(const QStringList& row)
{
    return ReferenceSearch::payerChoice(row);
}
