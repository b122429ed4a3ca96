#pragma once
#include "edifact/EdifactWorkflow.h"
#include "edifact/FlatFileWriter.h"
#include "edifact/TranslatorRunner.h"

struct Session;

// The objects of a slip's road to the translator, made and owned together: the runner, the
// flat-file writer over it and the build/cancel workflow over both. They refer to each other,
// so a road is neither copied nor moved. Programs do not make one directly: comm's SlipRoad
// does, with the message-status log reader hooked into the runner.
class EdifactRoad
{
public:
    EdifactRoad(Session& session, TranslatorRunner::StatusLogReader statusLogReader);
    EdifactRoad(const EdifactRoad&) = delete;
    EdifactRoad& operator=(const EdifactRoad&) = delete;

    Session& session() { return m_session; }
    TranslatorRunner& runner() { return m_runner; }
    FlatFileWriter& writer() { return m_writer; }
    EdifactWorkflow& workflow() { return m_workflow; }

private:
    Session& m_session;
    TranslatorRunner m_runner;
    FlatFileWriter m_writer;
    EdifactWorkflow m_workflow;
};
