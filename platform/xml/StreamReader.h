#pragma once
// A streaming XML reader for files too large for a document tree: the content handler
// hears each element's start and end and its text, which may come in several pieces;
// the error handler hears each error with the line and column where it was found.
// An rt::Error raised by a content callback ends the parse: it reaches the error
// handler's fatalError with its own number and then the caller.
#include <QList>
#include <QString>
#include <QtGlobal>
#include <string_view>

namespace xml {

struct Attribute {
    QString namespaceUri;
    QString localName;
    QString qName;
    QString value;
};

// Where the reader is: the 1-based line, the column of the last character read on it,
// and the document's address.
struct Locator {
    qint32 line = 0;
    qint32 column = 0;
    QString systemId;
};

class ContentHandler {
public:
    virtual ~ContentHandler() = default;
    virtual void startDocument() {}
    virtual void endDocument() {}
    virtual void startElement(const QString& namespaceUri, const QString& localName, const QString& qName,
                              const QList<Attribute>& attributes) {}
    virtual void endElement(const QString& namespaceUri, const QString& localName, const QString& qName) {}
    virtual void characters(const QString& text) {}
    // The same text in UTF-8, valid only during the call: the reader's own parser hands
    // text this way, so a handler that keeps bytes need make no string. By default it
    // goes on to characters().
    virtual void charactersUtf8(std::string_view text) {
        characters(QString::fromUtf8(text.data(), qsizetype(text.size())));
    }
    virtual void processingInstruction(const QString& target, const QString& data) {}

    // A handler that compares element names in UTF-8 says so: the reader's own parser then
    // tells it of each element without attributes and outside every namespace by its name
    // in UTF-8, valid only during the call, and makes no string for it. Every other element,
    // and every element the general parser reads, still comes through startElement and
    // endElement. By default the names go on to those.
    virtual bool takesUtf8Names() const { return false; }
    virtual void startElementUtf8(std::string_view name) {
        const QString text = QString::fromUtf8(name.data(), qsizetype(name.size()));
        startElement(QString(), text, text, {});
    }
    virtual void endElementUtf8(std::string_view name) {
        const QString text = QString::fromUtf8(name.data(), qsizetype(name.size()));
        endElement(QString(), text, text);
    }
};

class ErrorHandler {
public:
    virtual ~ErrorHandler() = default;
    virtual void error(const Locator& locator, const QString& message, qint32 code) {}
    virtual void fatalError(const Locator& locator, const QString& message, qint32 code) {}
    virtual void ignorableWarning(const Locator& locator, const QString& message, qint32 code) {}
};

class StreamReader {
public:
    void setContentHandler(ContentHandler* handler) { m_content = handler; }
    void setErrorHandler(ErrorHandler* handler) { m_errors = handler; }

    // Reads the file in blocks. An error that the error handler lets pass is raised with
    // the reader's code and message; a missing file raises error 53.
    void parseFile(const QString& path);
    void parseText(const QString& text);

    const Locator& locator() const { return m_locator; }

private:
    template <class Feed>
    void run(Feed&& feed, const QString& systemId);

    ContentHandler* m_content = nullptr;
    ErrorHandler* m_errors = nullptr;
    Locator m_locator;
};

}  // namespace xml
