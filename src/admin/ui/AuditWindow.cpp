/*
 * Builds the audit log window: two date boxes, a user box and an object box, the buttons, and a
 * paged list. tampilkan() builds an AuditTrail::Filter from the four boxes, loads an AuditList and
 * hands it to the list. It is called once in the constructor so the window opens filled, and again
 * by the button or by Enter in the user or object box. Escape clicks "&Tutup", which closes
 * through ChildWindow.
 */
#include "admin/ui/AuditWindow.h"

#include "core/AuditList.h"
#include "core/AuditTrail.h"
#include "core/Session.h"
#include "widgets/CheckBoxList.h"
#include "widgets/ChildWindow.h"
#include "widgets/DateBox.h"
#include "widgets/FocusColours.h"
#include "widgets/PagedLists.h"
#include "widgets/WindowHeading.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {
// This window derives from QWidget, not AdminWindow, so it makes its own plain buttons, named so
// they can be found by object name.
QPushButton* button(const QString& text, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

// This creates a widget of any type under `parent` and gives it an object name.
template <typename Box> Box* box(const QString& name, QWidget* parent)
{
    auto* b = new Box(parent);
    b->setObjectName(name);
    return b;
}
} // namespace

AuditWindow::AuditWindow(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("faudit"));
    setWindowTitle(QStringLiteral("Log Audit"));
    auto* heading = makeWindowHeading(QStringLiteral("Log Audit"), this);

    m_from = box<DateBox>(QStringLiteral("txtDari"), this);
    m_to = box<DateBox>(QStringLiteral("txtSampai"), this);
    // Both date boxes use the session's prompter.
    for (DateBox* date : {m_from, m_to})
        date->setPrompter(&session.prompter);
    m_user = box<QLineEdit>(QStringLiteral("txtPengguna"), this);
    m_object = box<QLineEdit>(QStringLiteral("txtCAR"), this);
    auto* tampilkanButton = button(QStringLiteral("Tam&pilkan"), QStringLiteral("cmdTampilkan"), this);
    auto* tutupButton = button(QStringLiteral("&Tutup"), QStringLiteral("cmdTutup"), this);

    auto* filters = new QHBoxLayout;
    const QList<QPair<QString, QWidget*>> fields{{QStringLiteral("&Dari"), m_from},
                                                 {QStringLiteral("&Sampai"), m_to},
                                                 {QStringLiteral("Pe&ngguna"), m_user},
                                                 {QStringLiteral("&CAR"), m_object}};
    for (const auto& [caption, field] : fields) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(field);
        filters->addWidget(label);
        // The object box gets stretch 2 and the other fields 1, so it takes twice their share of
        // spare width.
        filters->addWidget(field, field == m_object ? 2 : 1);
    }
    filters->addWidget(tampilkanButton);
    filters->addWidget(tutupButton);

    const QStringList captions = AuditTrail::captions();
    // The column captions come from AuditTrail::captions(), so the headings follow the trail's own
    // columns.
    m_list =
        PagedLists::make(QStringLiteral("lstAudit"),
                         {captions,
                          {CellOrder::Kind::Date},
                          {QStringLiteral("31/12/2026 23:59:59"), QStringLiteral("administrator"),
                           QStringLiteral("Baris perintah"), QStringLiteral("pabeka"), QStringLiteral("workstation-01"),
                           QStringLiteral("Nonaktifkan pengguna"), QStringLiteral("000000000000000000000000000000")},
                          {1, 3, 4, 6}},
                         this);
    // Rows carry no check boxes here; the list is only read.
    m_list->setCheckable(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 16);
    layout->setSpacing(10);
    layout->addWidget(heading);
    layout->addLayout(filters);
    layout->addWidget(m_list, 1);
    setMinimumSize(900, 480);

    connect(tampilkanButton, &QPushButton::clicked, this, &AuditWindow::tampilkan);
    connect(m_user, &QLineEdit::returnPressed, this, &AuditWindow::tampilkan);
    connect(m_object, &QLineEdit::returnPressed, this, &AuditWindow::tampilkan);
    connect(tutupButton, &QPushButton::clicked, this, [this] { ChildWindow::close(this); });
    // Escape anywhere in the window clicks "&Tutup", so it closes by the same path as the button.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, tutupButton, &QPushButton::click);

    auto* colours = new FocusColours(this);
    colours->watchChildren(this, FocusColours::LeaveColour::White);
    // Focus given to the window goes to the "&Dari" date box.
    setFocusProxy(m_from);

    // The first read uses the boxes as they stand when the window is built.
    tampilkan();
}

void AuditWindow::tampilkan()
{
    AuditTrail::Filter filter{m_from->date(), m_to->date(), m_user->text(), m_object->text()};
    auto source = std::make_unique<AuditList>(m_session.db, std::move(filter));
    // The rows are loaded before the source is moved into the list, which then owns it.
    source->load();
    PagedLists::reload(m_list, std::move(source), false);
}
