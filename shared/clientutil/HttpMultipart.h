#pragma once
// The multipart/form-data body of an upload: one part per field, in order, then the file.
#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

namespace multipart {

struct Field {
    QString name, value;
};
using Fields = std::vector<Field>;

// A field of any collection the callers pass: an object with sName() and sValue(), or a
// pointer to one.
template <class T>
const auto& deref(const T& item) {
    if constexpr (requires { *item; })
        return *item;
    else
        return item;
}
template <class T>
Field fieldOf(const T& item) {
    return {deref(item).sName(), deref(item).sValue()};
}

struct Body {
    QByteArray boundary;
    // The fields and the file part's head, then the whole body with the file and the end.
    QByteArray head;
    QByteArray bytes;
};

// preferredBoundary unless it occurs in what the body carries; then a longer one that
// does not. The file name goes without its folders.
Body build(const Fields& fields, const QString& fileName, const QString& mimeType, const QByteArray& content,
           const QByteArray& preferredBoundary);

}  // namespace multipart
