// The streaming XML reader: any text or file reads to its end or stops with an error.
#include "fuzz/FuzzSupport.h"
#include "platform/runtime/Error.h"
#include "platform/xml/StreamReader.h"

namespace {
// Hears everything, as the readers of the system do.
class Listener : public xml::ContentHandler, public xml::ErrorHandler {
public:
    void startElement(const QString&, const QString& localName, const QString& qName,
                      const QList<xml::Attribute>& attributes) override {
        ++depth;
        seen += localName.size() + qName.size() + attributes.size();
    }
    void endElement(const QString&, const QString&, const QString&) override { --depth; }
    void characters(const QString& text) override { seen += text.size(); }
    qsizetype seen = 0;
    int depth = 0;
};

void readWith(const std::function<void(xml::StreamReader&)>& parse) {
    Listener listener;
    xml::StreamReader reader;
    reader.setContentHandler(&listener);
    reader.setErrorHandler(&listener);
    try {
        parse(reader);
    } catch (const rt::Error&) {
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::initialise();
    const QString text = fuzzsupport::text(data, size);
    readWith([&](xml::StreamReader& reader) { reader.parseText(text); });
    const QString file = fuzzsupport::scratchFile(QStringLiteral("stream.xml"), fuzzsupport::bytes(data, size));
    if (file.isEmpty()) return 0;
    readWith([&](xml::StreamReader& reader) { reader.parseFile(file); });
    return 0;
}
