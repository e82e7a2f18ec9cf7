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

// A command line the program cannot work from: "<program>: <why>. usage: <usage>" on
// standard error; the code of a usage error (2) to end with.
inline int usageError(const char* program, const char* why, const char* usage) {
    std::fprintf(stderr, "%s: %s. usage: %s\n", program, why, usage);
    std::fflush(stderr);
    return 2;
}

// An argument the program takes in no form: "<program>: unknown argument <argument>. usage:
// <usage>" on standard error; the usage error's code to end with.
inline int unknownArgument(const char* program, const char* argument, const char* usage) {
    std::fprintf(stderr, "%s: unknown argument %s. usage: %s\n", program, argument, usage);
    std::fflush(stderr);
    return 2;
}

// The first long switch ("--word") but "--help", which no program here takes; null when
// there is none.
inline const char* longSwitch(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--", 2) == 0 && std::strcmp(argv[i], "--help") != 0) return argv[i];
    return nullptr;
}

// A job that failed: "<program>: <why>" on standard error; the code to end with (1).
inline int jobFailed(const char* program, const char* why, const char* what = "") {
    std::fprintf(stderr, "%s: %s%s\n", program, why, what);
    std::fflush(stderr);
    return 1;
}

}  // namespace toolkit
