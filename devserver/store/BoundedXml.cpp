#include "BoundedXml.h"

#include "platform/xml/Limits.h"

#include <string_view>

namespace devserver {
namespace {

// Whether the elements of the text, as its tags open and close them, nest past the bound.
// Comments, character data, processing instructions and declarations open nothing; a quoted
// attribute value may hold any bracket.
bool nestsTooDeep(std::string_view text) {
    qint32 depth = 0;
    size_t at = 0;
    const auto skipPast = [&](std::string_view end) {
        const size_t found = text.find(end, at);
        at = found == std::string_view::npos ? text.size() : found + end.size();
    };
    while ((at = text.find('<', at)) != std::string_view::npos) {
        const std::string_view rest = text.substr(at);
        if (rest.starts_with("<!--")) skipPast("-->");
        else if (rest.starts_with("<![CDATA[")) skipPast("]]>");
        else if (rest.starts_with("<?")) skipPast("?>");
        else if (rest.starts_with("<!")) skipPast(">");
        else if (rest.starts_with("</")) {
            --depth;
            skipPast(">");
        } else {
            char quote = 0, last = 0;
            for (++at; at < text.size(); ++at) {
                const char c = text[at];
                if (quote) {
                    if (c == quote) quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
                last = c;
            }
            ++at;
            if (last != '/' && ++depth > xml::maxNestingDepth) return true;
        }
    }
    return false;
}

}  // namespace

XmlRead loadBoundedXml(pugi::xml_document& doc, const QByteArray& text) {
    // Each level takes a start and an end tag of seven bytes at least: a shorter text cannot nest so deep.
    if (text.size() >= 7 * qsizetype(xml::maxNestingDepth) && nestsTooDeep(std::string_view(text.constData(), size_t(text.size()))))
        return XmlRead::TooDeep;
    return doc.load_buffer(text.constData(), size_t(text.size())) ? XmlRead::Read : XmlRead::NotXml;
}

}  // namespace devserver
