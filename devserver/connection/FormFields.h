#pragma once
// Form bodies (application/x-www-form-urlencoded and multipart/form-data) read into their
// fields in order.
#include "LoggedRequest.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

namespace devserver {

// Far more fields or parts than any request of the clients has (a file and a few dozen values).
inline constexpr qsizetype maxFormFields = 1000;

// Splits at "&" and the first "=", turns "+" into a blank and decodes percent escapes;
// names are read as UTF-8, values kept as the bytes they stand for. None when the body
// has more than `maxFields` fields.
std::optional<QList<std::pair<QString, QByteArray>>> parseFormBytes(QByteArrayView body, qsizetype maxFields);
// The value of the first field of that name, in any letter case, as it was sent (nothing
// decoded), empty when there is none: a look at a form without reading it whole.
QByteArrayView firstFormValue(QByteArrayView body, QByteArrayView name);
// The same with the values read as UTF-8, and none past maxFormFields.
QList<std::pair<QString, QString>> parseFormBody(const QByteArray& body);

// The boundary a multipart Content-Type names, empty when it names none.
QByteArray multipartBoundary(const QByteArray& contentType);
// The parts of a multipart body in order, or none when the body is cut off: a part must be
// followed by a delimiter, and the body end with the closing one ("--" after a delimiter,
// right after it or on the next line, as the client writes it). A delimiter line right
// after another adds no part.
std::optional<QList<FilePart>> parseMultipart(QByteArray body, const QByteArray& boundary);
// The same of a body the connection spooled, read from its file: a part's content past
// spoolPieceBytes is left there (FilePart::spool), a smaller one read; so is a value's (a
// part with neither a file name nor a type) once the values read hold `mostValueBytes`.
std::optional<QList<FilePart>> parseSpooledMultipart(const std::shared_ptr<QFile>& body, const QByteArray& boundary,
                                                     qint64 mostValueBytes = std::numeric_limits<qint64>::max());
// Whether a part is a value rather than a file: it has neither a file name nor a type.
inline bool isValuePart(const FilePart& part) { return part.fileName.isEmpty() && part.contentType.isEmpty(); }
// The delimiters of a spooled multipart body, as DelimiterCount counts them.
qsizetype spooledDelimiters(const QFile& body, const QByteArray& boundary);

// Counts the delimiters of a multipart body as it grows, each byte looked at about once, so
// a body of too many parts is known before it has all arrived.
class DelimiterCount {
public:
    explicit DelimiterCount(QByteArray boundary) : m_boundary(std::move(boundary)) {}
    // The delimiters in `body` so far; `body` is the whole body received, grown since the last call.
    qsizetype add(QByteArrayView body);

private:
    QByteArray m_boundary;
    qsizetype m_searched = 0;  // where the next search starts
    qsizetype m_count = 0;
};

}  // namespace devserver
