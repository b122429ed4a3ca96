#pragma once
#include <QWidget>

class CheckBoxList;
class DateBox;
class QLineEdit;
struct Session;

// `faudit`, heading "Log Audit": who changed what, newest first, read a page at a time. The
// boxes narrow the list to a period of days, a user (or service credential) and an object (a
// slip's CAR); "Tam&pilkan" reads it again. Only Administrators open it (Command::AuditLog).
class AuditWindow : public QWidget
{
    Q_OBJECT

public:
    explicit AuditWindow(Session& session, QWidget* parent = nullptr);

    CheckBoxList* list() const { return m_list; }

public slots:
    void tampilkan();

private:
    Session& m_session;
    DateBox* m_from;
    DateBox* m_to;
    QLineEdit* m_user;
    QLineEdit* m_object;
    CheckBoxList* m_list;
};
