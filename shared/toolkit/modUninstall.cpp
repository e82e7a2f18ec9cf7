#include "modUninstall.h"

#include "shared/trace/Procedure.h"

namespace modUninstall {

QString GetPath(const QString& path) {
    trace::Procedure proc(QStringLiteral("modUninstall.GetPath"));
    return proc.logged([&] {
        proc.step();
        const qsizetype last = path.lastIndexOf(QLatin1Char('/'));
        return last > 0 ? path.left(last) : QString();
    });
}

}  // namespace modUninstall
