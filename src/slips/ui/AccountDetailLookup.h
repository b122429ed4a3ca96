#pragma once
#include "slips/ui/LookupWindow.h"

// Account details of one account ("412119", "411519", "423216") for the slip's receipt kind. The
// choice writes the detail code into that account's detail box (txtDET_P5, txtDET_P13,
// txtDET_P15), or empties the box when the line's amount reads as 0.
// The window keeps the object name fdaftar_detakun by which tests and the main window find it.
class AccountDetailLookup : public LookupWindow
{
    Q_OBJECT

public:
    // `filter` is the starting text of the code box; `receiptKind` is the entry form's receipt-kind
    // entry ("01-IMPOR"); `lineAmount` is the text of the account's levy box (txtJUM_P5, ...).
    AccountDetailLookup(Session& session, const QString& filter, const QString& account, const QString& receiptKind,
                        const QString& lineAmount, QWidget* parent = nullptr);

    QString account() const { return m_account; }

protected:
    QList<QStringList> rowsFor(const QString& first, const QString& second) override;
    QMap<QString, QString> valuesOf(const QStringList& row) override;

private:
    QString m_account;
    QString m_receiptKind;
    QString m_lineAmount;
};
