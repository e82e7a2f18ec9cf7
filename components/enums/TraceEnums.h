#pragma once
// Enumerations of the tracing module. Values are written to logs: never renumber.
#include <QtGlobal>

enum class TRACE_LEVEL : qint32 {
    tlMINIMUM = 1,
    tlNORMALLOG = 2,
    tlDEBUG = 3,
    tlHEAVYDEBUG = 4,
};

// Summary-log events; the full list of 78 belongs with the summary log.
enum class LOG_ENTRY_TYPE : qint32 {
    letDefault = 1,
};
