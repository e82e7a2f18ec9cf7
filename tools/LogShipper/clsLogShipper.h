#pragma once
// clsLogShipper: the upload list, clsUploadLog items in the order of upload.
#include "clsUploadLog.h"

#include "platform/runtime/Error.h"

#include <memory>
#include <vector>

namespace logshipper {

class clsLogShipper {
public:
    std::shared_ptr<clsUploadLog> Add() { return m_items.emplace_back(std::make_shared<clsUploadLog>()); }
    qint32 Count() const { return qint32(m_items.size()); }
    // From 1.
    std::shared_ptr<clsUploadLog> Item(qint32 index) const {
        if (index < 1 || index > Count()) rt::raise(rt::err::SubscriptOutOfRange);
        return m_items[std::size_t(index - 1)];
    }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::vector<std::shared_ptr<clsUploadLog>> m_items;
};

}  // namespace logshipper
