#pragma once
// Record views: a window onto one fixed-size record that a message carries by address,
// read in place, never copied, owned or freed.
#include <QtGlobal>

namespace modArrayOwner {

template <class Record>
struct RecordView {
    bool setUp = false;
    qint32 elementSize = 0;
    bool freeData = false;  // never set: a view does not own what it shows
    Record* data = nullptr;

    // Points the view at the record at that address.
    void point(quintptr address) { data = reinterpret_cast<Record*>(address); }
    Record& record() const { return *data; }
};

template <class Record>
void InitArrayOwner(RecordView<Record>& view, qint32 elementSize, qint16 features, bool freeData) {
    if (view.setUp) return;
    view.elementSize = elementSize;
    view.freeData = freeData;
    view.setUp = true;
}

}  // namespace modArrayOwner
