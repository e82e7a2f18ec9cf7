/*
 * Finds where a loaded module lies in memory by walking the objects the dynamic linker has mapped,
 * and works out the running program's own name. The lookup fills a search record and hands it to a
 * callback, which sees one object after another until one matches. The caller's start and end are
 * written only after a match.
 */
#include "modPSAPI.h"

#include "shared/trace/modAppTrace.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cerrno>
#include <link.h>

namespace modPSAPI {

namespace {

struct Search {
    QString name;
    QString mainProgram;
    quint64 start = 0;
    quint64 end = 0;
    bool found = false;
};

int visit(dl_phdr_info* info, size_t, void* data) {
    auto& search = *static_cast<Search*>(data);
    const QString file = QFileInfo(QString::fromLocal8Bit(info->dlpi_name)).fileName();
    // The main program is the first object and has an empty name.
    const bool wanted = search.name.isEmpty() || search.name.compare(search.mainProgram, Qt::CaseInsensitive) == 0
                            ? file.isEmpty()
                            : file.compare(search.name, Qt::CaseInsensitive) == 0;
    if (!wanted) return 0;
    // The first loadable segment sets both limits. With base 0x400000, segments at 0x1000 (size
    // 0x500) and 0x3000 (size 0x800) give 0x401000 to 0x403800, gaps included; the end is one past
    // the last byte.
    quint64 low = ~quint64(0), high = 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD) continue;
        low = qMin<quint64>(low, info->dlpi_addr + segment.p_vaddr);
        high = qMax<quint64>(high, info->dlpi_addr + segment.p_vaddr + segment.p_memsz);
    }
    if (high == 0) return 0;
    search.start = low;
    search.end = high;
    search.found = true;
    // Nonzero stops dl_iterate_phdr, so the first match wins.
    return 1;
}

}  // namespace

void GetAddressRangeOfImage(quint64& start, quint64& end, const QString& moduleName) {
    // For a program file named tool, asking for TOOL.EXE finds the main program just as an empty
    // name does.
    Search search{moduleName, sfnExeBaseName() + QStringLiteral(".exe")};
    dl_iterate_phdr(visit, &search);
    if (!search.found) {
        modAppTrace::GlobalTrace(QStringLiteral("modPSAPI.GetAddressRangeOfImage"),
                                 QStringLiteral("Unable to get module handle for ") +
                                     (moduleName.isEmpty() ? QStringLiteral("CurrentProcess") : moduleName) +
                                     QStringLiteral(".  Last Error = ") + QString::number(ENOENT));
        return;
    }
    start = search.start;
    end = search.end;
}

QString sfnExeBaseName() {
    QString name = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    name = QFileInfo(name).fileName();
    return name.remove(QStringLiteral(".exe"), Qt::CaseInsensitive);
}

}  // namespace modPSAPI
