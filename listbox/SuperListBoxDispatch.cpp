// Late binding: the hosts call the control's members by dispatch identifier.
#include "listbox/SuperListBox.h"
#include "listbox/SuperListBoxDirect.h"

#include "platform/forms/ControlTypes.h"
#include "platform/runtime/Error.h"

namespace RichListBox {
namespace {

const QVariant& argument(const QVariantList& arguments, qsizetype at) {
    static const QVariant missing;
    return at < arguments.size() ? arguments[at] : missing;
}

}  // namespace

QVariant SuperListBox::Invoke(qint32 dispId, DispatchKind kind, QVariantList arguments) {
    const bool let = kind == DispatchKind::PropertyLet;
    const QVariant value = let && !arguments.isEmpty() ? arguments.takeLast() : QVariant();
    const QVariant& first = argument(arguments, 0);
    switch (dispId) {
    case dispVisibleCount: return VisibleCount();
    case dispListIndex:
        if (!let) return ListIndex();
        setListIndex(static_cast<qint16>(value.toInt()));
        return {};
    case dispListCount:
        if (!let) return ListCount();
        setListCount(value.toInt());
        return {};
    case dispTopIndex:
        if (!let) return TopIndex();
        setTopIndex(static_cast<qint16>(value.toInt()));
        return {};
    case dispClear: Clear(); return {};
    case dispAddItem: {
        QString item = first.toString();
        AddItem(item, argument(arguments, 1));
        return {};
    }
    case dispRemoveItem: RemoveItem(first.toInt()); return {};
    case dispSearch: return Search(first.toString(), argument(arguments, 1).toBool());
    case dispRefresh: Refresh(); return {};
    case dispBackColor:
        if (!let) return BackColor();
        setBackColor(value.toLongLong());
        return {};
    case dispForeColor:
        if (!let) return ForeColor();
        setForeColor(value.toLongLong());
        return {};
    case dispEnabled:
        if (!let) return Enabled();
        setEnabled(value.toBool());
        return {};
    case dispFont:
        if (!let) return Font();
        setFont(value.value<QFont>());
        return {};
    case dispHwnd: return hwnd();
    case dispList:
        if (!let) return List(static_cast<qint16>(first.toInt()));
        setList(static_cast<qint16>(first.toInt()), value.toString());
        return {};
    case dispText:
        if (!let) return Text();
        setText(value.toString());
        return {};
    default:
        // SetOwner and ObjectDirect take and give objects: callers hold the control for them.
        rt::raise(rt::err::NotSupported);
    }
}

void registerControl() {
    forms::registerControlType(QString::fromLatin1(SuperListBox::progId),
                               [](QWidget* parent) { return new SuperListBox(parent); });
}

}  // namespace RichListBox
