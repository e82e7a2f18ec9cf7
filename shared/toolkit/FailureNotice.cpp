/*
 * Prints failure lines in the local 8-bit encoding and checks names by their text alone, without
 * touching the file system.
 */
#include "FailureNotice.h"

#include <cstdio>

namespace toolkit {

void tellFailure(const QString& program, const QString& text) {
    std::fprintf(stderr, "%s: %s\n", program.toLocal8Bit().constData(), text.toLocal8Bit().constData());
    std::fflush(stderr);
}

bool isOneComponent(const QString& name) {
    // The dot names are compared whole, so "..log" passes while ".." fails.
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && name != QLatin1String(".") &&
           name != QLatin1String("..");
}

}  // namespace toolkit
