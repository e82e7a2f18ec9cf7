#pragma once
// The member of the debug object that dumps the processes of a bitmap, as the diagnostics
// program reaches it through the late-bound object. It answers what happened, in a sentence
// for the person who asked: which processes were dumped and where, or why none was.
#include <QString>

namespace NorvaneDbg {

class SpecifiedProcessDumps {
public:
    virtual ~SpecifiedProcessDumps() = default;
    virtual QString DumpSpecifiedProcesses(qint32 bitmap) = 0;
};

}  // namespace NorvaneDbg
