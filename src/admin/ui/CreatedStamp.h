#pragma once
#include <QWidget>

class QDateTime;
class QLabel;

// The read-only "made on" and "made by" lines of a reference row. The values sit in the labels
// "lblDibuatTgl" and "lblDibuatOleh"; dates show day first with the time.
class CreatedStamp : public QWidget
{
    Q_OBJECT

public:
    // `dateCaption` differs between the windows ("Dibuat Tgl." or "Dibuat Tgl").
    CreatedStamp(const QString& dateCaption, QWidget* parent = nullptr);

    // A date as stored ("yyyy-MM-dd HH:mm:ss") and the maker's full name.
    void showRow(const QString& storedDate, const QString& maker);
    // A row being made now by this user.
    void showNew(const QDateTime& now, const QString& maker);
    void clear();

    QString dateText() const;
    QString makerText() const;

    // "2026-03-01 09:05:07" -> "01-03-2026 09:05:07"; other texts unchanged.
    static QString displayDate(const QString& storedDate);
    // The shorter form of the lists: "01-03-2026 09:05".
    static QString listDate(const QString& storedDate) { return displayDate(storedDate).left(16); }

private:
    QLabel* m_date;
    QLabel* m_maker;
};
