#pragma once
#include "widgets/RecordBrowser.h"

#include <QWidget>

// A row set of `rows` rows with a database-cursor position: -1 before the first row, `rows`
// after the last. Counts how often the fields were shown.
class FakeRecordBrowser : public QWidget, public RecordBrowser
{
public:
    FakeRecordBrowser(int rows, int position) : m_rows(rows), m_position(position) {}

    void first() override { m_position = m_rows > 0 ? 0 : m_rows; }
    void previous() override { m_position = qMax(-1, m_position - 1); }
    void next() override { m_position = qMin(m_rows, m_position + 1); }
    void last() override { m_position = m_rows > 0 ? m_rows - 1 : -1; }
    bool atStart() const override { return m_rows == 0 || m_position < 0; }
    bool atEnd() const override { return m_rows == 0 || m_position >= m_rows; }
    void showFields() override { ++m_shown; }

    int position() const { return m_position; }
    int shown() const { return m_shown; }

private:
    int m_rows;
    int m_position;
    int m_shown = 0;
};
