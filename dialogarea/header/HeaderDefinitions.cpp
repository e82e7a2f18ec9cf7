/*
 * Reads numbers, yes/no flags and widths from child nodes of a header definition, differing in how
 * they treat bad text: Integer lets the conversion error out, while Width logs it and carries on.
 */
#include "HeaderDefinitions.h"

#include "platform/runtime/Convert.h"
#include "shared/editorutil/modXMLUtilities.h"
#include "shared/trace/Procedure.h"

namespace modHeaderDefinitions {

qint16 Integer(const xml::Node& node, const QString& child) {
    trace::Procedure proc(QStringLiteral("modHeaderDefinitions.Integer"));
    return proc.inner([&] {
        proc.step();
        return rt::CInt(modXMLUtilities::ChildNodeValue(node, child));
    });
}

bool Flag(const xml::Node& node, const QString& child, bool defaultValue) {
    return modXMLUtilities::BoolFromYNNode(node, child, defaultValue);
}

qint16 Width(const xml::Node& node, const QString& child, qint16 defaultValue) {
    const QString text = modXMLUtilities::ChildNodeValue(node, child);
    if (text.isEmpty()) return defaultValue;
    trace::Procedure proc(QStringLiteral("modHeaderDefinitions.Width"));
    // Preset to the default, because a failed conversion leaves the block below before the
    // assignment.
    qint16 width = defaultValue;
    proc.logged([&] {
        proc.step();
        width = rt::CInt(text);
    });
    return width;
}

}  // namespace modHeaderDefinitions
