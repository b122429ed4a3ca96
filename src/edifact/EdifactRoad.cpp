/*
 * Members are built in declaration order: first the runner, then the writer over it, then the
 * workflow over both.
 */
#include "edifact/EdifactRoad.h"

EdifactRoad::EdifactRoad(Session& session, TranslatorRunner::StatusLogReader statusLogReader)
    : m_session(session), m_runner(session), m_writer(session, m_runner), m_workflow(session, m_writer, m_runner)
{
    m_runner.setStatusLogReader(std::move(statusLogReader));
}
