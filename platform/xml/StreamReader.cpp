#include "StreamReader.h"

#include "Limits.h"
#include "platform/runtime/Error.h"

#include <QFile>
#include <QUrl>
#include <QXmlStreamReader>

namespace xml {
namespace {
constexpr qint64 blockSize = 64 * 1024;

ContentHandler& silentContent() {
    static ContentHandler none;
    return none;
}
ErrorHandler& silentErrors() {
    static ErrorHandler none;
    return none;
}

QList<Attribute> attributesOf(const QXmlStreamReader& reader) {
    QList<Attribute> list;
    for (const QXmlStreamAttribute& a : reader.attributes())
        list.append({a.namespaceUri().toString(), a.name().toString(), a.qualifiedName().toString(), a.value().toString()});
    return list;
}
}  // namespace

// feed(reader) adds the next block and returns false when there is no more.
template <class Feed>
void StreamReader::run(Feed&& feed, const QString& systemId) {
    ContentHandler& content = m_content ? *m_content : silentContent();
    ErrorHandler& errors = m_errors ? *m_errors : silentErrors();
    QXmlStreamReader reader;
    m_locator = Locator{1, 1, systemId};
    bool more = feed(reader);
    auto place = [&] {
        m_locator.line = qint32(reader.lineNumber());
        m_locator.column = qint32(reader.columnNumber());
    };
    auto fail = [&](qint32 code, const QString& message) {
        errors.fatalError(m_locator, message, code);
        rt::raise(code, message);
    };
    qint32 depth = 0;
    try {
        while (true) {
            const QXmlStreamReader::TokenType token = reader.readNext();
            place();
            switch (token) {
            case QXmlStreamReader::StartDocument: content.startDocument(); break;
            case QXmlStreamReader::EndDocument: content.endDocument(); return;
            case QXmlStreamReader::StartElement:
                if (++depth > maxNestingDepth) {
                    reader.raiseError(nestingTooDeepReason());
                    fail(nestingTooDeepCode, nestingTooDeepReason());
                }
                content.startElement(reader.namespaceUri().toString(), reader.name().toString(),
                                     reader.qualifiedName().toString(), attributesOf(reader));
                break;
            case QXmlStreamReader::EndElement:
                --depth;
                content.endElement(reader.namespaceUri().toString(), reader.name().toString(),
                                   reader.qualifiedName().toString());
                break;
            case QXmlStreamReader::Characters: content.characters(reader.text().toString()); break;
            case QXmlStreamReader::ProcessingInstruction:
                content.processingInstruction(reader.processingInstructionTarget().toString(),
                                              reader.processingInstructionData().toString());
                break;
            case QXmlStreamReader::Invalid:
                if (reader.error() == QXmlStreamReader::PrematureEndOfDocumentError && more) {
                    more = feed(reader);
                    break;
                }
                fail(qint32(reader.error()), reader.errorString());
            default: break;
            }
        }
    } catch (const rt::Error& failure) {
        // A content callback's own error goes to the error handler before the caller.
        if (reader.error() == QXmlStreamReader::NoError) errors.fatalError(m_locator, failure.description(), failure.number());
        throw;
    }
}

void StreamReader::parseFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        rt::raise(rt::err::FileNotFound, QStringLiteral("The file could not be opened: ") + path);
    run(
        [&](QXmlStreamReader& reader) {
            const QByteArray block = file.read(blockSize);
            reader.addData(block);
            return !file.atEnd();
        },
        QUrl::fromLocalFile(path).toString());
}

void StreamReader::parseText(const QString& text) {
    run(
        [&](QXmlStreamReader& reader) {
            reader.addData(text);
            return false;
        },
        QString());
}

}  // namespace xml
