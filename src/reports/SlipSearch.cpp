/*
 * Turns the search frame's criteria into a bound SQL condition and runs it into a SlipSearchModel.
 * condition() depends only on the dialect and the criteria. run() checks the number, builds the
 * condition and hands the model a SlipSearchList made from it; the model then reads the rows
 * itself. A status filter is added to every built condition, whichever option chose the slips.
 */
#include "reports/SlipSearch.h"

#include "core/CodeText.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "db/SqlDialect.h"
#include "db/Statement.h"
#include "reports/ReportQuery.h"
#include "reports/ReportsLog.h"
#include "reports/SlipSearchList.h"
#include "reports/SlipSearchModel.h"

namespace {
// A text looked for anywhere in a column, with LIKE's own wildcards in it taken literally.
QString containing(QString text)
{
    // The backslash is escaped first so the backslashes added for % and _ are not doubled; "10%_a"
    // becomes "%10\%\_a%".
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('%'), QLatin1String("\\%"));
    text.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + text + QLatin1Char('%');
}
} // namespace

const QStringList& SlipSearch::numberKinds()
{
    static const QStringList kinds{QStringLiteral("Berdasarkan CAR"), QStringLiteral("Berdasarkan NPWP"),
                                   QStringLiteral("Berdasarkan SSPCP")};
    return kinds;
}

const QStringList& SlipSearch::statuses()
{
    static const QStringList list{QStringLiteral("ALL"),
                                  QStringLiteral("EDIT"),
                                  QStringLiteral("READY"),
                                  QStringLiteral("TERBENTUK EDIFACT"),
                                  QStringLiteral("TERKIRIM KE PUSAT"),
                                  QStringLiteral("QUEUED"),
                                  QStringLiteral("DELIVERED"),
                                  QStringLiteral("COMPLETED"),
                                  QStringLiteral("ERRORS")};
    return list;
}

QString SlipSearch::missingNumberMessage()
{
    return QStringLiteral("Harap Mengisi Nomor yang akan dicari Terlebih dahulu");
}

SlipSearch::Condition SlipSearch::condition(const SqlDialect& dialect, const Criteria& c)
{
    Condition result;
    // The escape '\' clause matches the escaping done by containing(), and the dialect supplies
    // the operator that ignores case.
    const QString like = QLatin1Char(' ') + dialect.likeIgnoringCase() + QStringLiteral(" ? escape '\\'");
    switch (c.option) {
    case Option::AllData:
        result.built = true;
        // everySlip lets SlipSearchList take its count from the kept tallies instead of counting
        // rows.
        result.everySlip = true;
        break;
    case Option::ByDate:
        result.built = true;
        // The document date may carry a time; the day after the period bounds it either way.
        result.sql = QStringLiteral(" and A.TAN_C >= ? and A.TAN_C < ?");
        result.params << c.from << c.to.addDays(1);
        break;
    case Option::ByNumber: {
        const QString number = c.number.trimmed();
        // The kind is compared with the exact texts of numberKinds(); any other text returns with
        // built still false, so run() searches nothing.
        if (c.numberKind == numberKinds().at(0)) {
            result.sql = QStringLiteral(" and trim(A.KOD_IM || A.REG_IM || A.TAN_AP || A.NOM_AP)") + like;
            result.params << containing(number);
        } else if (c.numberKind == numberKinds().at(1)) {
            result.sql = QStringLiteral(" and A.NPWP_IM") + like;
            // The NPWP column is matched against what CodeText::npwpDigits makes of the typed
            // number.
            result.params << containing(CodeText::npwpDigits(number));
        } else if (c.numberKind == numberKinds().at(2)) {
            result.sql = QStringLiteral(" and trim(A.KOD_BANK || A.LOK_BANK || A.REF_BANK)") + like;
            result.params << containing(number);
        } else {
            return result;
        }
        result.built = true;
        break;
    }
    }
    // This applies to every built option; for AllData it is the only condition, and result.status
    // tells the count query which stored status to tally.
    if (ReportQuery::filtersStatus(c.status)) {
        result.status = ReportQuery::statusValue(c.status);
        result.sql += QStringLiteral(" and A.TRA = ?");
        result.params << result.status;
    }
    return result;
}

int SlipSearch::run(const Criteria& criteria, SlipSearchModel& model)
{
    model.clear();
    // Without this check an empty number would become "%%" and match every slip.
    if (criteria.option == Option::ByNumber && criteria.number.trimmed().isEmpty()) {
        m_session.prompter.warning(QStringLiteral("Pabeka"), missingNumberMessage());
        return 0;
    }
    const Condition where = condition(m_session.db.dialect(), criteria);
    if (!where.built)
        return 0;
    // The model takes ownership of the list, and its rows are read later, a page at a time.
    auto list = std::make_unique<SlipSearchList>(m_session.db, where);
    if (!list->load()) {
        qCWarning(lcReports).noquote() << "search failed:" << list->error();
        m_session.prompter.error(QStringLiteral("Pabeka"), list->error());
    }
    // This is also reached after a failed load, once the error has been logged and shown.
    model.setSource(std::move(list), true);
    return model.listedRows();
}
