/*
 * Lookup window for the details of one account. The account, receipt kind and line amount are
 * fixed when it is built and passed with every search to ReferenceSearch::details. A chosen row
 * becomes form values through ReferenceSearch::detailChoice, which also gets the line amount. The
 * constructor searches at once with the filter.
 */
#include "slips/ui/AccountDetailLookup.h"

#include "core/Prompter.h"
#include "core/Session.h"
#include "slips/ReferenceSearch.h"

AccountDetailLookup::AccountDetailLookup(Session& session, const QString& filter, const QString& account,
                                         const QString& receiptKind, const QString& lineAmount, QWidget* parent)
    : LookupWindow(session, QStringLiteral("fdaftar_detakun"), QStringLiteral("Detil Akun"),
                   QStringLiteral("Masukkan kode atau Uraian untuk melakukan pencarian. Klik 2 kali atau tekan "
                                  "tombol ENTER untuk memilih data tersebut."),
                   QStringLiteral("Kode"), QStringLiteral("Uraian"), ReferenceSearch::detailColumns(), filter,
                   QString(), parent),
      m_account(account.trimmed()), m_receiptKind(receiptKind), m_lineAmount(lineAmount)
{
    setFocusListOnActivate(true);
    setFixedSize(620, 440);
    searchNow();
}

QList<QStringList> AccountDetailLookup::rowsFor(const QString& first, const QString& second)
{
    return ReferenceSearch::details(m_session.db, m_account, m_receiptKind, first, second);
}

QMap<QString, QString> AccountDetailLookup::valuesOf(const QStringList& row)
{
    // The account was trimmed in the constructor, so a blank account counts as none. Choosing then
    // shows an error and returns no values.
    if (m_account.isEmpty()) {
        m_session.prompter.error(QStringLiteral("Pabeka"), QStringLiteral("Data tidak ada !"));
        return {};
    }
    return ReferenceSearch::detailChoice(m_account, m_lineAmount, row);
}
