#pragma once
#include <QString>
#include <functional>
#include <memory>

class ProgressWindow;
class QWidget;

// The progress window of a long report step (reading a large selection, printing, writing a PDF):
// it appears when the step takes longer than a moment, counts "n dari N", keeps the windows
// painted, blocks other input (no second run can start) and offers "Batal", which stops the step
// between two slips or pages. Never over a message (see ProgressWindow).
class ReportProgress
{
public:
    ReportProgress(QWidget* parent, const QString& label);
    ~ReportProgress();
    ReportProgress(const ReportProgress&) = delete;
    ReportProgress& operator=(const ReportProgress&) = delete;

    // The callback for the logic: (done, total) -> false once "Batal" was pressed.
    std::function<bool(int, int)> callback();
    bool stopped() const;

private:
    std::unique_ptr<ProgressWindow> m_window;
    QString m_label;
};
