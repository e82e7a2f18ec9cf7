/*
 * Wraps a keyed collection of pages so that an error from adding, counting or finding one names
 * the clsTabs method it passed through.
 */
#include "clsTabs.h"

namespace QNMTState {
namespace {

// Errors leave with "Raised at line <n> QNMTStateExe.clsTabs.<procedure>" added.
template <class F>
auto reraisingAs(const char* procedure, int line, F&& body) {
    // Whatever was thrown leaves as an rt::Error, so page() can catch a failed lookup by that
    // type. The line added is that of the reraisingAs call.
    try {
        return body();
    } catch (...) {
        rt::Error e = rt::currentAsError();
        e.setDescription(e.description() + QStringLiteral("\r\nRaised at line ") + QString::number(line) +
                         QStringLiteral(" QNMTStateExe.clsTabs.") + QString::fromLatin1(procedure));
        throw e;
    }
}

}  // namespace

std::shared_ptr<clsTab> clsTabs::Add(const QString& label) {
    return reraisingAs("Add", __LINE__, [&] {
        auto tab = std::make_shared<clsTab>();
        tab->setTabLabel(label);
        m_tabs.Add(tab, label);
        return tab;
    });
}

qint32 clsTabs::Count() const {
    return reraisingAs("Count", __LINE__, [&] { return m_tabs.Count(); });
}

std::shared_ptr<clsTab> clsTabs::Item(const QString& key) const {
    return reraisingAs("Item", __LINE__, [&] { return m_tabs.Item(key); });
}

}  // namespace QNMTState
