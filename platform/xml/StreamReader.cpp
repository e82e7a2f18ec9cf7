#include "StreamReader.h"

#include "Limits.h"
#include "NameCache.h"
#include "Utf8StreamParser.h"
#include "platform/runtime/Error.h"

#include <QFile>
#include <QUrl>
#include <QXmlStreamReader>
#include <utility>
#include <vector>

namespace xml {
namespace {
constexpr qint64 blockSize = 64 * 1024;

// Stands in when no handler is set, so the parsing code can call one without a null check; all
// readers share the one static object.
ContentHandler& silentContent() {
    static ContentHandler none;
    return none;
}
ErrorHandler& silentErrors() {
    static ErrorHandler none;
    return none;
}

// Read through a const list, which iterates without copying it.
QList<Attribute> attributesOf(const QXmlStreamReader& reader) {
    const QXmlStreamAttributes attributes = reader.attributes();
    // toString copies every part, so the list does not depend on the reader's own storage.
    QList<Attribute> list;
    if (attributes.isEmpty()) return list;
    list.reserve(attributes.size());
    for (const QXmlStreamAttribute& a : attributes)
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
    // Runs after each readNext and before the callbacks, so a handler that asks the locator sees
    // where the reader stands just past the current token.
    auto place = [&] {
        m_locator.line = qint32(reader.lineNumber());
        m_locator.column = qint32(reader.columnNumber());
    };
    // The error handler hears of the failure first; the raise then leaves the loop through the
    // catch below.
    auto fail = [&](qint32 code, const QString& message) {
        errors.fatalError(m_locator, message, code);
        rt::raise(code, message);
    };
    qint32 depth = 0;
    detail::NameCache<QStringView> names;
    // An element's local and qualified names, one string when it has no prefix.
    auto namesOf = [&] {
        QString name = names(reader.name());
        QString qualified = reader.prefix().isEmpty() ? name : names(reader.qualifiedName());
        return std::pair{std::move(name), std::move(qualified)};
    };
    try {
        while (true) {
            const QXmlStreamReader::TokenType token = reader.readNext();
            place();
            switch (token) {
            case QXmlStreamReader::StartDocument: content.startDocument(); break;
            case QXmlStreamReader::EndDocument: content.endDocument(); return;
            case QXmlStreamReader::StartElement:
                // 10000 open elements pass; the 10001st is refused before its startElement call.
                if (++depth > maxNestingDepth) {
                    // Puts the reader itself in an error state, which tells the catch below that
                    // fail has already reported this; without it the handler would be told twice.
                    reader.raiseError(nestingTooDeepReason());
                    fail(nestingTooDeepCode, nestingTooDeepReason());
                }
                {
                    const auto [name, qualified] = namesOf();
                    content.startElement(reader.namespaceUri().toString(), name, qualified, attributesOf(reader));
                }
                break;
            case QXmlStreamReader::EndElement:
                --depth;
                {
                    const auto [name, qualified] = namesOf();
                    content.endElement(reader.namespaceUri().toString(), name, qualified);
                }
                break;
            case QXmlStreamReader::Characters: content.characters(reader.text().toString()); break;
            case QXmlStreamReader::ProcessingInstruction:
                content.processingInstruction(reader.processingInstructionTarget().toString(),
                                              reader.processingInstructionData().toString());
                break;
            case QXmlStreamReader::Invalid:
                // Running out of input is no error while the feed has more: the reader resumes in
                // the middle of a token once data is added. A 150 KiB file comes as blocks of 64,
                // 64 and 22 KiB, and only after the last is a premature end final.
                if (reader.error() == QXmlStreamReader::PrematureEndOfDocumentError && more) {
                    more = feed(reader);
                    break;
                }
                fail(qint32(reader.error()), reader.errorString());
            // Comments, DTDs and unresolved entity references are passed over without a call.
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
    const QString systemId = QUrl::fromLocalFile(path).toString();
    QByteArray opening = file.read(blockSize);
    if (detail::prefersGeneralParser(opening, file.atEnd())) {
        run(
            [&](QXmlStreamReader& reader) {
                // The block already read for the choice of parser goes in first, then the file
                // continues behind it.
                reader.addData(opening.isEmpty() ? file.read(blockSize) : std::exchange(opening, QByteArray()));
                return !file.atEnd();
            },
            systemId);
        return;
    }
    m_locator = Locator{1, 1, systemId};
    detail::parseUtf8(
        [&](std::string& buffer, std::size_t wanted) {
            if (!opening.isEmpty()) {
                buffer.append(opening.constData(), std::size_t(opening.size()));
                opening = QByteArray();
                return !file.atEnd();
            }
            const std::size_t had = buffer.size();
            // Grows the buffer to read straight into it, then cuts it to what came: with 100 bytes
            // held, 65536 wanted and 500 read, 600 remain. A failed read gives -1, which counts as
            // 0 and ends the input.
            buffer.resize(had + wanted);
            const qint64 got = file.read(buffer.data() + had, qint64(wanted));
            buffer.resize(had + std::size_t(qMax<qint64>(got, 0)));
            return got > 0 && !file.atEnd();
        },
        m_content ? *m_content : silentContent(), m_errors ? *m_errors : silentErrors(), m_locator);
}

void StreamReader::parseText(const QString& text) {
    QByteArray utf8 = text.toUtf8();
    if (detail::prefersGeneralParser(utf8, true)) {
        run(
            [&](QXmlStreamReader& reader) {
                reader.addData(text);
                // The whole text went in at once, so a premature end fails at once.
                return false;
            },
            QString());
        return;
    }
    m_locator = Locator{1, 1, QString()};
    detail::parseUtf8(
        [&](std::string& buffer, std::size_t) {
            buffer.append(utf8.constData(), std::size_t(utf8.size()));
            utf8 = QByteArray();
            return false;
        },
        m_content ? *m_content : silentContent(), m_errors ? *m_errors : silentErrors(), m_locator);
}

}  // namespace xml
