/*
 * Keeps key bindings in a plain list and finds them by comparing key strings without regard to
 * case. Add, item and the text form of Remove go through indexOfKey, which answers -1 for a
 * missing key; item and Remove turn that into an error, while Add needs it before it may append.
 */
#include "editor/panels/clsKeyBinding.h"

#include "platform/runtime/Error.h"
#include "shared/trace/Procedure.h"

using trace::Procedure;

namespace editor::panels {

qsizetype clsKeyBindings::indexOfKey(const QString& key) const {
    // Reads each binding's present key string, so a binding whose key is changed after Add is
    // found under the new one.
    for (qsizetype i = 0; i < m_bindings.size(); ++i)
        if (m_bindings[i]->KeyString().compare(key, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

clsKeyBindings::Binding clsKeyBindings::Add(const Binding& binding) {
    Procedure proc(QStringLiteral("clsKeyBindings.Add"));
    return proc.inner([&] {
        proc.step();
        if (!binding) rt::raise(91);
        if (indexOfKey(binding->KeyString()) >= 0) rt::raise(rt::err::KeyAlreadyAssociated);
        m_bindings.append(binding);
        return binding;
    });
}

clsKeyBindings::Binding clsKeyBindings::item(const QVariant& indexOrKey) const {
    Procedure proc(QStringLiteral("clsKeyBindings.item"));
    return proc.inner([&] {
        proc.step();
        const qsizetype at = indexOfKey(indexOrKey.toString());
        if (at < 0) rt::raise(rt::err::InvalidProcedureCall);
        return m_bindings[at];
    });
}

void clsKeyBindings::Remove(const QVariant& indexOrKey) {
    Procedure proc(QStringLiteral("clsKeyBindings.Remove"));
    proc.inner([&] {
        proc.step();
        if (indexOrKey.typeId() == QMetaType::QString) {
            const qsizetype at = indexOfKey(indexOrKey.toString());
            if (at < 0) rt::raise(rt::err::InvalidProcedureCall);
            m_bindings.removeAt(at);
            return;
        }
        bool isNumber = false;
        const qint32 position = indexOrKey.toInt(&isNumber);
        // Positions count from 1: with three bindings, 3 removes index 2, while 0, 4 and a value
        // that is no number raise.
        if (!isNumber || position < 1 || position > Count()) rt::raise(rt::err::SubscriptOutOfRange);
        m_bindings.removeAt(position - 1);
    });
}

}  // namespace editor::panels
