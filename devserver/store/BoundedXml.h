#pragma once
// XML the servlet reads from a request or its folder, parsed only within the nesting bound
// that stored XML keeps and without a document type: a text nested deeper, or one with a
// DOCTYPE, is known by a scan of its tags before any tree is made of it, so a deep one costs
// no more memory than its text. The scan and the parser read the same bytes, as UTF-8 (what
// a form's bytes are, whatever a declaration names): a text in UTF-16 or UTF-32, which the
// parser would decode into tags the scan never saw, is refused.
#include <QByteArray>
#include <QString>
#include <pugixml.hpp>

namespace devserver {

enum class XmlRead { Read, NotXml, TooDeep, HasDoctype, NotUtf8 };

XmlRead loadBoundedXml(pugi::xml_document& doc, const QByteArray& text);
// Why XML read so is refused whatever the reader wanted of it (too deep, a DOCTYPE, not UTF-8), empty
// for a text read or one that is no XML.
QString refusalOfRead(XmlRead read);

}  // namespace devserver
