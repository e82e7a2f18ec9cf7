#include "BoundedXml.h"

#include "platform/xml/Limits.h"

#include <optional>
#include <string_view>

namespace devserver {
namespace {

// Whether the elements of the text, as its tags open and close them, nest past the bound, or
// it declares a document type: a DOCTYPE's internal subset ends at no bracket a scan can
// count, so none is read. Comments, character data and processing instructions open nothing;
// a quoted attribute value may hold any bracket.
std::optional<XmlRead> refusalByScan(std::string_view text) {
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
        else if (rest.starts_with("<!")) return XmlRead::HasDoctype;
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
            if (last != '/' && ++depth > xml::maxNestingDepth) return XmlRead::TooDeep;
        }
    }
    return std::nullopt;
}

// A byte-order mark of UTF-16 or UTF-32, or a NUL, which every wide encoding has in its
// ASCII characters and UTF-8 XML never holds.
bool isWideText(QByteArrayView text) {
    return text.startsWith("\xFF\xFE") || text.startsWith("\xFE\xFF") || text.contains('\0');
}

}  // namespace

XmlRead loadBoundedXml(pugi::xml_document& doc, const QByteArray& text) {
    if (isWideText(text)) return XmlRead::NotUtf8;
    if (const std::optional<XmlRead> refused = refusalByScan(std::string_view(text.constData(), size_t(text.size())))) return *refused;
    return doc.load_buffer(text.constData(), size_t(text.size()), pugi::parse_default, pugi::encoding_utf8) ? XmlRead::Read : XmlRead::NotXml;
}

QString refusalOfRead(XmlRead read) {
    switch (read) {
    case XmlRead::TooDeep: return xml::nestingTooDeepReason();
    case XmlRead::HasDoctype: return QStringLiteral("The XML declares a document type, which the servlet does not read.");
    case XmlRead::NotUtf8: return QStringLiteral("The XML is in UTF-16 or UTF-32; the servlet reads XML in UTF-8 alone.");
    case XmlRead::Read:
    case XmlRead::NotXml: return {};
    }
    return {};
}

}  // namespace devserver
