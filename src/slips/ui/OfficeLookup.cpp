/*
 * Customs offices in the shared lookup frame: the code box starts from the caller's filter and the
 * name box empty, while rows and chosen values come from ReferenceSearch over the session's
 * database.
 */
#include "slips/ui/OfficeLookup.h"

#include "core/Session.h"
#include "slips/ReferenceSearch.h"

OfficeLookup::OfficeLookup(Session& session, const QString& filter, QWidget* parent)
    : LookupWindow(session, QStringLiteral("fdaftar_kpbc"), QStringLiteral("KPBC"),
                   QStringLiteral("Masukkan kode atau Nama dari KPBC untuk melakukan pencarian. Klik 2 kali atau "
                                  "tekan tombol ENTER untuk memilih data tersebut."),
                   QStringLiteral("Kode KPBC"), QStringLiteral("Nama KPBC"), ReferenceSearch::officeColumns(), filter,
                   QString(), parent)
{
    setFixedSize(640, 440);
    // Searched only now, once this class's rowsFor override is in place.
    searchNow();
}

QList<QStringList> OfficeLookup::rowsFor(const QString& first, const QString& second)
{
    return ReferenceSearch::offices(m_session.db, first, second);
}

QMap<QString, QString> OfficeLookup::valuesOf(const QStringList& row)
{
    return ReferenceSearch::officeChoice(row);
}
