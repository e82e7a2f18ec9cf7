// Prints "[name]=[value]" for each pair of its command line, one per line.
#include "shared/toolkit/modParseUtils.h"

#include <cstdio>

int main(int argc, char** argv) {
    modParseUtils::ParseCommandLine(argc, argv, [](const QString& name, const QString& value) {
        std::printf("[%s]=[%s]\n", name.toUtf8().constData(), value.toUtf8().constData());
    });
    return 0;
}
