#pragma once
// A node list walked the way the parser's lists are: reset, then nextNode until it gives
// a null node.
#include "platform/xml/Dom.h"

namespace hotzone {

class NodeCursor {
public:
    NodeCursor() = default;
    explicit NodeCursor(xml::NodeList nodes) : m_nodes(std::move(nodes)) {}
    qint32 length() const { return m_nodes.length(); }
    void reset() { m_next = 0; }
    xml::Node nextNode() { return m_next < m_nodes.length() ? m_nodes.item(m_next++) : xml::Node(); }
    const xml::NodeList& nodes() const { return m_nodes; }

private:
    xml::NodeList m_nodes;
    qint32 m_next = 0;
};

}  // namespace hotzone
