#pragma once
#include "slips/ui/LookupWindow.h"

// Customs offices by code and office name. The choice fills the office code, its local name (and
// EDI number, office name) and the office label of the entry form.
// The window keeps the object name fdaftar_kpbc by which tests and the main window find it.
class OfficeLookup : public LookupWindow
{
    Q_OBJECT

public:
    // `filter` is the starting text of the code box.
    OfficeLookup(Session& session, const QString& filter, QWidget* parent = nullptr);

protected:
    QList<QStringList> rowsFor(const QString& first, const QString& second) override;
    QMap<QString, QString> valuesOf(const QStringList& row) override;
};
