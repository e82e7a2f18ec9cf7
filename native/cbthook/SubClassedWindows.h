#pragma once
// The windows one hook object has subclassed, keyed by the decimal text of the handle,
// so that no window is subclassed twice. The collection holds the only lasting
// reference to each window object.
#include "WindowEncapsulation.h"
#include "platform/com/Object.h"
#include "platform/runtime/Collection.h"

#include <optional>
#include <vector>

namespace QNMTCBTHook {

class clsSubClassedWindows : public com::Object {
public:
    using Windows = rt::Collection<std::shared_ptr<clsWindowEncapsulation>>;

    clsSubClassedWindows();
    ~clsSubClassedWindows() override;

    // Drops the collection and with it every window object; the other members fail after.
    void DestroyWindows();
    qint32 Count() const;
    // The collection itself; none after DestroyWindows.
    Windows* WindowsCollection();
    std::shared_ptr<clsWindowEncapsulation> WindowObject(const rt::CollectionIndex& Index) const;
    // A new window object filed for the handle; none when the handle is filed already.
    std::shared_ptr<clsWindowEncapsulation> Add(win::HWND hWnd);
    std::shared_ptr<clsWindowEncapsulation> Item(const rt::CollectionIndex& Index) const;
    // The entries in the order they were filed.
    std::vector<std::shared_ptr<clsWindowEncapsulation>> NewEnum() const;
    void Remove(const rt::CollectionIndex& Index);

private:
    const Windows& windows() const;

    std::optional<Windows> m_colSubClassedWindow;
};

}  // namespace QNMTCBTHook
