#pragma once
// The walk's own writing of a request, apart from any code of the servlet's: the fields in
// the order sent, written as a form (each value's bytes percent-encoded as a client library
// does, or every byte of it as a hand may) or as a multipart body.
#include <QByteArray>
#include <QString>

#include <vector>

namespace devserver::walk {

struct Field {
    QByteArray name;
    QByteArray value;
};
using Fields = std::vector<Field>;

enum class Body { Form, FormEveryByteEncoded, Multipart };

struct WireRequest {
    QByteArray contentType;
    QByteArray body;
};

WireRequest written(const Fields& fields, Body body);

// The servlet's answer as the walk judges it: refused when it is no 200 or an error answer.
struct Answer {
    long status = 0;
    QByteArray body;
    bool refused() const { return status != 200 || body.contains("<ErrorResponse"); }
    // The dictation a creating request answers with (a split's, a creation's, a clone's), empty for none.
    QString madeDictation() const;
    // The error answer's words, or the start of the body.
    QString told() const;
    // The dictations a work list names, in its order.
    std::vector<QString> listedDictations() const;
};

Answer post(const QString& url, const QString& login, const QString& password, const WireRequest& request);

}  // namespace devserver::walk
