#pragma once
// clsTabs: the profile dialog's pages, one per option category, keyed by the category.
#include "clsTab.h"

#include "platform/runtime/Collection.h"

#include <memory>

namespace QNMTState {

class clsTabs {
public:
    std::shared_ptr<clsTab> Add(const QString& label);
    qint32 Count() const;
    // The collection's error 5 for a category without a page.
    std::shared_ptr<clsTab> Item(const QString& key) const;
    auto begin() const { return m_tabs.begin(); }
    auto end() const { return m_tabs.end(); }

private:
    rt::Collection<std::shared_ptr<clsTab>> m_tabs;
};

}  // namespace QNMTState
