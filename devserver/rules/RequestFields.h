#pragma once
// Every request is read once, as it arrives, into the values the rules and the handlers then
// take: a field of the table below is read by its kind, and a request that spells one
// otherwise than a client writes it (a sign, a blank or a leading zero where digits are asked,
// a number past its range, a flag other than Y or N, a field sent twice, XML with a DOCTYPE or
// nested past the bound, a text past what the servlet stores) is refused before anything of
// it is looked at. So a rule and the work it guards can never read one field two ways.
//
// A field's name is matched without regard to case: "Mode" is the field mode, so a name
// written in another case does what the client's spelling does, and sent beside the client's
// spelling it is the same field sent twice.
#include "devserver/store/RequestLog.h"

#include <QString>
#include <QStringList>
#include <pugixml.hpp>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace devserver {

enum class FieldKind {
    Number,      // decimal digits, "-" before them where the range allows, no leading zero
    Version,     // numbers in plain digits joined by dots, as the client's version "10.2.31"; or empty
    Flag,        // "Y", "N" or empty
    Xml,         // XML read, not kept: within the nesting bound, no DOCTYPE; a text that is no XML is the handler's
    XmlText,     // a text the servlet keeps, read as Xml; its document handed on
    Text,        // a text the servlet keeps: within the stored bound, no NUL, XML in it as Xml
    Upload,      // a document's content sent as a value: bounded as an upload, not as a stored text
};

struct RequestField {
    const char* name;
    FieldKind kind;
    qint64 least = 0, most = 0;  // of a number
    // The request that may send the field more than once, one value a row: each such field of
    // the request is sent as often as the others (0: none).
    int repeatedIn = 0;
    bool emptyIsUnset = false;  // a number the client sends empty when it has none
};

// The kind of the field of that name, in any case, nullptr for one the table lacks.
const RequestField* requestField(const QString& name);

// Whether two names are of one field.
bool sameFieldName(const QString& a, const QString& b);

// A request as it was read on arrival: the only form of it the rules and the handlers are
// given, so none of them can read a field otherwise than the table did. A number is given as
// its value (its text the plain digits), an XML field as its document; nothing of the form
// as sent is kept but the texts the servlet stores and the uploads' contents.
class ReadRequest {
public:
    int requestNumber = -1;
    QString login;
    QString contentType;
    QList<FilePart> files;

    bool has(const QString& name) const;
    // The field's first value as text, empty when it was not sent.
    QString text(const QString& name) const;
    // The field's first value as the bytes the client sent, which is what the servlet stores.
    QByteArray bytes(const QString& name) const;
    // The number the field was read as, none when it was not sent or sent empty.
    std::optional<qint64> number(const QString& name) const;
    // The document of a field read as XML, nullptr when it was not sent or is no XML.
    const pugi::xml_document* xml(const QString& name) const;
    // Every value of the field, in the order sent: the rows of a request that repeats it.
    QStringList texts(const QString& name) const;
    QStringList names() const;

private:
    friend std::variant<ReadRequest, QString> readRequest(const LoggedRequest& sent);
    struct Value {
        QString name;  // the table's spelling of a field it has
        QString text;
        QByteArray bytes;
        std::optional<qint64> number;
        std::shared_ptr<const pugi::xml_document> xml;
    };
    const Value* valueOf(const QString& name) const;
    std::vector<Value> m_values;
};

// The request read by the table, or the refusal, in the words the client is shown, when a
// field is spelled otherwise than the table asks.
std::variant<ReadRequest, QString> readRequest(const LoggedRequest& sent);

}  // namespace devserver
