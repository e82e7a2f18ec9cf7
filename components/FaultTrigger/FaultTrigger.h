#pragma once
// The crash-test library: DoCrash makes the calling process take an access violation, so
// that whatever crash handler the process installed runs as for a real fault.
namespace FaultTrigger {

[[noreturn]] void DoCrash();

}  // namespace FaultTrigger
