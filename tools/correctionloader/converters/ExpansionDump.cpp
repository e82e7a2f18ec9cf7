// GlossaryDump and LexiconDump: turn a text-expander list into the tab-separated list the
// auto-correct importer reads: "<source> <list>". This one reads lists already made of an
// abbreviation, a TAB and the expansion a line, and writes them with CR LF line ends.
// Exit codes: 0 done, 2 usage, 1 the source cannot be read or the list cannot be written.
#include "shared/toolkit/Usage.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

int main(int argc, char** argv) {
    if (toolkit::usageRequested(argc, argv, CONVERTER_NAME " <expansion file> <list file>")) return 0;
    if (const char* bad = toolkit::longSwitch(argc, argv)) return toolkit::unknownArgument(CONVERTER_NAME, bad, CONVERTER_NAME " <expansion file> <list file>");
    if (argc != 3)
        return toolkit::usageError(CONVERTER_NAME, "an expansion file and a list file are needed", CONVERTER_NAME " <expansion file> <list file>");
    QTextStream error(stderr);
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        error << CONVERTER_NAME << ": cannot read the expansion file " << source.fileName() << ": " << source.errorString() << '\n';
        return 1;
    }
    QSaveFile list(QString::fromLocal8Bit(argv[2]));
    if (!list.open(QIODevice::WriteOnly)) {
        error << CONVERTER_NAME << ": cannot write the list file " << list.fileName() << ": " << list.errorString() << '\n';
        return 1;
    }
    while (!source.atEnd()) {
        QByteArray line = source.readLine();
        while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
        list.write(line + "\r\n");
    }
    if (list.commit()) return 0;
    error << CONVERTER_NAME << ": cannot write the list file " << list.fileName() << ": " << list.errorString() << '\n';
    return 1;
}
