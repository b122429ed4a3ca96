#pragma once
#include <QLineEdit>

// A levy amount box. Entering it selects the amount; typing keeps only digits, "." and ",", and a
// fresh entry (at most one character so far) takes at most 15 characters, the widest amount the
// flat files carry. Leaving it shows the amount "#,##0" again (up to 19 characters with the
// grouping points) and says so through amountLeft(), so the form can recompute its totals.
class AmountBox : public QLineEdit
{
    Q_OBJECT

public:
    static constexpr int typingLength = 15;
    static constexpr int shownLength = 19;

    explicit AmountBox(QWidget* parent = nullptr);

    // How many characters typing may reach at the moment.
    int typingLimit() const { return m_limit; }
    // The amount as the program reads a shown or typed amount.
    double amount() const;

signals:
    void amountLeft();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void filterTyped(const QString& text);

    int m_limit = shownLength;
};
