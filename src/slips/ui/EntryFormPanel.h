#pragma once
#include <QHash>
#include <QList>
#include <QString>

class AmountBox;
class DateBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The controls of the entry form, laid out on one tall panel in the order a slip is read: the
// header (document date, status, maker, dates, response, page, "&History Respon"), the customs
// office, sections A to E with the 23 levy lines, and the bank block ending with the NTB. Every
// control carries its binding name as objectName; the panel's tab order is that reading order.
//
// The panel only builds and finds controls; what they do is the form's business.
class EntryFormPanel
{
public:
    explicit EntryFormPanel(QWidget* panel);

    QWidget* panel() const { return m_panel; }
    // Text boxes (line edits, amount and date boxes included) by objectName.
    const QHash<QString, QLineEdit*>& boxes() const { return m_boxes; }
    const QHash<QString, QComboBox*>& lists() const { return m_lists; }
    // Labels the slip logic fills (office name, page, maker).
    const QHash<QString, QLabel*>& labels() const { return m_labels; }
    QLineEdit* box(const QString& name) const { return m_boxes.value(name); }
    QComboBox* list(const QString& name) const { return m_lists.value(name); }
    QList<DateBox*> dateBoxes() const { return m_dates; }
    QCheckBox* periodicCheck() const { return m_periodic; }
    QPushButton* historyButton() const { return m_history; }

    // Captions that come and go with the payment code.
    QLabel* documentNumberCaption() const { return m_documentNumberCaption; }
    QLabel* documentDateCaption() const { return m_documentDateCaption; }
    QLabel* instalmentCaption() const { return m_instalmentCaption; }
    QLabel* periodicMonthCaption() const { return m_periodicMonthCaption; }
    QLabel* importerCaption() const { return m_importerCaption; }

    // Boxes that show and never take typing, whatever the lock says.
    static bool alwaysReadOnly(const QString& name);
    // Widths of the document-number box for 6 and for 30 characters.
    static constexpr int narrowNumberWidth = 110;
    static constexpr int wideNumberWidth = 300;

private:
    // A box of the binding's controls takes its maximum length from there.
    QLineEdit* addBox(const QString& name, int width = 0);
    QLineEdit* addTo(QLineEdit* box, const QString& name, int maxLength, int width);
    QComboBox* addList(const QString& name, int width = 0);
    QLabel* addLabel(const QString& name, const QString& text = {});
    void buildHeader();
    void buildOffice();
    void buildSections();
    void buildLevies();
    void buildBankBlock();
    void orderTabs();

    QWidget* m_panel;
    QHash<QString, QLineEdit*> m_boxes;
    QHash<QString, QComboBox*> m_lists;
    QHash<QString, QLabel*> m_labels;
    QList<AmountBox*> m_amounts;
    QList<DateBox*> m_dates;
    QList<QWidget*> m_tabOrder;
    QCheckBox* m_periodic = nullptr;
    QPushButton* m_history = nullptr;
    QLabel* m_documentNumberCaption = nullptr;
    QLabel* m_documentDateCaption = nullptr;
    QLabel* m_instalmentCaption = nullptr;
    QLabel* m_periodicMonthCaption = nullptr;
    QLabel* m_importerCaption = nullptr;
};
