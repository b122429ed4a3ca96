#pragma once
#include <QWidget>

// The coloured band with the program's name at the top of the login window.
// Painted rather than loaded, so the program carries no picture files.
class Banner : public QWidget
{
    Q_OBJECT

public:
    explicit Banner(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
};
