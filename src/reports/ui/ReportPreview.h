#pragma once
#include "reports/ReportCatalog.h"

#include <QWidget>
#include <memory>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QScrollArea;
class QSpinBox;
class QToolBar;
class ReportLayout;
class ReportQuery;
struct Session;

// The print preview of a report: one page at a time, drawn only when it is shown (so a report of
// thousands of pages opens at once), with page navigation, zoom, printing and saving as PDF. The
// pre-printed form also carries its offset boxes: a change moves the values at once and is kept
// for the next print on this workstation.
class ReportPreview : public QWidget
{
    Q_OBJECT

public:
    ReportPreview(Session& session, ReportCatalog::Kind kind, std::unique_ptr<ReportQuery> data,
                  QWidget* parent = nullptr);
    ~ReportPreview() override;

    ReportCatalog::Kind kind() const { return m_kind; }
    const ReportQuery& data() const { return *m_data; }
    int pageCount() const { return m_pages; }
    // 0-based page shown.
    int currentPage() const { return m_page; }
    // Zoom of the page shown, 1.0 = the paper's own size on the screen.
    double zoom() const { return m_zoom; }
    // Room for a whole page width at the paper's own size beside the scroll bar, and for the whole
    // tool bar; as tall as a page.
    QSize sizeHint() const override;

public slots:
    void showPage(int page);
    void nextPage() { showPage(m_page + 1); }
    void previousPage() { showPage(m_page - 1); }
    void zoomIn();
    void zoomOut();
    // Asks for a printer and prints.
    void print();
    // Asks for a file name and saves.
    void saveAsPdf();
    // Writes the whole report to `path`; false (and a message) when it could not be written.
    bool savePdf(const QString& path);
    void setPreprintedOffset(double rightMm, double downMm);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Fit { None, Width, Page };
    void buildToolBar();
    void applyZoomChoice(int index);
    void setZoom(double zoom, Fit fit);
    void render();
    double fittedZoom() const;

    Session& m_session;
    ReportCatalog::Kind m_kind;
    std::unique_ptr<ReportQuery> m_data;
    std::unique_ptr<ReportLayout> m_layout;
    int m_pages = 0;
    int m_page = 0;
    double m_zoom = 1.0;
    Fit m_fit = Fit::None;
    bool m_busy = false;

    QToolBar* m_toolBar = nullptr;
    QSpinBox* m_pageBox = nullptr;
    QLabel* m_pageTotal = nullptr;
    QComboBox* m_zoomBox = nullptr;
    QDoubleSpinBox* m_offsetRight = nullptr;
    QDoubleSpinBox* m_offsetDown = nullptr;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_canvas = nullptr;
    QLabel* m_status = nullptr;
};
