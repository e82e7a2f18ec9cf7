#include "FaultTrigger.h"

#include <cstdlib>

namespace FaultTrigger {

void DoCrash() {
    // A volatile store through a pointer the compiler cannot see: it stays in the code.
    volatile int* volatile target = nullptr;
    *target = 1;
    std::abort();  // a process that survives the fault still ends abnormally
}

}  // namespace FaultTrigger
