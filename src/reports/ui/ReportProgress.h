#pragma once
#include <QString>
#include <functional>

class QProgressDialog;
class QWidget;

// The progress dialog of a long report step (reading a large selection, printing, writing a PDF):
// it appears when the step takes longer than a moment, counts "n dari N", keeps the windows
// painted, blocks other input to the window (no second run can start) and offers "Batal", which
// stops the step between two slips or pages.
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
    QProgressDialog* m_dialog;
    QString m_label;
};
