#pragma once
#include "slips/ui/LookupWindow.h"

// Importers and payers by name and identity (NPWP), opened by the entry form in its mode "1". The
// choice fills the payer's NPWP, name, address and postal code; the entry form then puts the
// focus back on txtNPWP_IM, whose leaving rule completes the payer's codes.
// The window keeps the object name fdaftar_im by which tests and the main window find it.
class PayerLookup : public LookupWindow
{
    Q_OBJECT

public:
    // `name` and `identity` are the starting texts of the two search boxes.
    PayerLookup(Session& session, const QString& name, const QString& identity, QWidget* parent = nullptr);

protected:
    QList<QStringList> rowsFor(const QString& first, const QString& second) override;
    QMap<QString, QString> valuesOf(const QStringList& row) override;
};
