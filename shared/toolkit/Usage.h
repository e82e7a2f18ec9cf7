#pragma once
// A program asked for its usage ("--help" among its arguments) prints it on standard
// output and ends with code 0 before acting on anything. Header-only and free of Qt, so the
// smallest stand-in programs answer alike.
#include <cstdio>
#include <cstring>

namespace toolkit {

// True when an argument is "--help"; `usage` (one or more lines, the first naming the
// program and its switches) has then been printed after "usage: ".
inline bool usageRequested(int argc, const char* const* argv, const char* usage) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("usage: %s\n", usage);
            std::fflush(stdout);
            return true;
        }
    return false;
}

}  // namespace toolkit
