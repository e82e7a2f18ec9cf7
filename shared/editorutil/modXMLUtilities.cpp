/*
 * Reads and writes the text of nodes found by a path below a parent, and turns Y/N texts into
 * booleans. Reading runs from BoolFromYNNode through ChildNodeValue to NodeText, so a child that
 * is not there reads as empty text and ends as the default. A null parent raises ObjectNotSet, but
 * a null node given to NodeText is merely empty.
 */
#include "modXMLUtilities.h"

#include "shared/trace/Procedure.h"

using trace::Procedure;

namespace modXMLUtilities {

QString NodeText(const xml::Node& node) {
    Procedure proc(QStringLiteral("modXMLUtilities.NodeText"));
    return proc.logged([&] { return node.isNull() ? QString() : node.text(); });
}

QString ChildNodeValue(const xml::Node& node, const QString& path) {
    Procedure proc(QStringLiteral("modXMLUtilities.ChildNodeValue"));
    return proc.inner([&] {
        proc.step();
        if (node.isNull()) rt::raise(rt::err::ObjectNotSet);
        return NodeText(node.selectSingleNode(path));
    });
}

xml::Node GetChildNode(xml::Node node, const QString& path, bool createIfMissing) {
    Procedure proc(QStringLiteral("modXMLUtilities.GetChildNode"));
    return proc.inner([&] {
        proc.step();
        if (node.isNull()) rt::raise(rt::err::ObjectNotSet);
        xml::Node found = node.selectSingleNode(path);
        if (found.isNull() && createIfMissing) {
            proc.step();
            // The whole path text becomes the element's name, so creation suits a single name, not
            // a path of several steps.
            found = node.ownerDocument().createElement(path);
            if (found.isNull())
                rt::raise(-1, QStringLiteral("Unable to append <") + path + QStringLiteral("> to parent: <") +
                                  node.nodeName() + QLatin1Char('>'));
            node.appendChild(found);
        }
        return found;
    });
}

void SetChildNodeValue(const xml::Node& node, const QString& path, const QString& value) {
    Procedure proc(QStringLiteral("modXMLUtilities.SetChildNodeValue"));
    proc.inner([&] {
        proc.step();
        // Creation is asked for, so the node returned here is not null.
        GetChildNode(node, path, true).setText(value);
    });
}

bool BoolFromYN(const QString& text, bool defaultValue) {
    if (text.isEmpty()) return defaultValue;
    // Any other text is false whatever the default: "N", "yes" and "Y " all give false.
    return text.compare(QStringLiteral("Y"), Qt::CaseInsensitive) == 0;
}

bool BoolFromYNNode(const xml::Node& node, const QString& path, bool defaultValue) {
    Procedure proc(QStringLiteral("modXMLUtilities.BoolFromYNNode"));
    return proc.inner([&] {
        proc.step();
        return BoolFromYN(ChildNodeValue(node, path), defaultValue);
    });
}

}  // namespace modXMLUtilities
