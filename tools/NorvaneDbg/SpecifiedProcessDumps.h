#pragma once
// The member of the debug object that dumps the processes of a bitmap, as the diagnostics
// program reaches it through the late-bound object.
#include <QtGlobal>

namespace NorvaneDbg {

class SpecifiedProcessDumps {
public:
    virtual ~SpecifiedProcessDumps() = default;
    virtual void DumpSpecifiedProcesses(qint32 bitmap) = 0;
};

}  // namespace NorvaneDbg
