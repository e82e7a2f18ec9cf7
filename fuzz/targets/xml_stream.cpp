// The streaming XML reader: any text or file reads to its end or stops with an error.
#include "fuzz/FuzzSupport.h"
#include "platform/runtime/Error.h"
#include "platform/xml/StreamReader.h"

namespace {
// Hears everything, as the readers of the system do: with strings, or by UTF-8 names.
class Listener : public xml::ContentHandler, public xml::ErrorHandler {
public:
    explicit Listener(bool utf8Names) : m_utf8Names(utf8Names) {}
    // Fixed at construction, so one listener takes names in one form for a whole parse.
    bool takesUtf8Names() const override { return m_utf8Names; }
    void startElementUtf8(std::string_view name) override {
        ++depth;
        // Counts UTF-8 bytes, while startElement adds QString lengths: "é" counts 2 here and 1
        // there, so totals of the two passes need not agree.
        seen += qsizetype(name.size());
    }
    void endElementUtf8(std::string_view) override { --depth; }
    void startElement(const QString&, const QString& localName, const QString& qName,
                      const QList<xml::Attribute>& attributes) override {
        ++depth;
        seen += localName.size() + qName.size() + attributes.size();
    }
    void endElement(const QString&, const QString&, const QString&) override { --depth; }
    void characters(const QString& text) override { seen += text.size(); }
    qsizetype seen = 0;
    int depth = 0;

private:
    bool m_utf8Names;
};

// Runs the same parse twice, first with string names, then with UTF-8 names, each time with a
// fresh listener and reader so that no state carries over.
void readWith(const std::function<void(xml::StreamReader&)>& parse) {
    for (const bool utf8Names : {false, true}) {
        // Declared before the reader, which is given its address twice; it is therefore destroyed
        // after the reader.
        Listener listener(utf8Names);
        xml::StreamReader reader;
        reader.setContentHandler(&listener);
        reader.setErrorHandler(&listener);
        try {
            // An rt::Error ends this pass only; the loop still goes on to the other form of names.
            parse(reader);
        } catch (const rt::Error&) {
        }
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
