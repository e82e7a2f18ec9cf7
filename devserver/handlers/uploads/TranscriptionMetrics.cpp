// The transcription metrics (210): a row for each dictation whose transcript (its XRN part)
// the login uploaded in the work-queue mode asked for, on a day of the range asked: the
// latest such upload, its time, its lines and the seconds the document was open. A dictation
// that came with a recognizer's draft counts as edited, one typed from the audio alone as
// standard. The feedback message and the feature statistics are the institution's, kept in
// metrics.xml (its rows of dictations are not answered).
#include "devserver/store/ReceivedUploads.h"
#include "devserver/handlers/uploads/UploadHandlers.h"
#include "devserver/store/XmlText.h"

#include <QDate>
#include <map>
#include <pugixml.hpp>

namespace devserver {
namespace {

// The day a date text names, in the client's US form or the ISO one; a time after the date
// is not looked at.
QDate dayOf(const QString& text) {
    const QString date = text.trimmed().section(u' ', 0, 0);
    for (const char* pattern : {"MM/dd/yyyy", "M/d/yyyy", "yyyy-MM-dd"})
        if (const QDate day = QDate::fromString(date, QLatin1String(pattern)); day.isValid()) return day;
    return {};
}

// The servlet modes an upload of the work-queue mode carries: the client's mapping, with the
// MT review of the original version sent as 2 or, with MT review in use, as 4.
QStringList servletModesOf(qint64 workQueueMode) {
    switch (workQueueMode) {
    case 1: return {"1"};
    case 2: return {"2", "4"};
    case 3: return {"3"};
    case 4: return {"5"};
    default: return {"0"};
    }
}

void appendText(pugi::xml_node parent, const char* name, const QString& text) {
    parent.append_child(name).text().set(text.toUtf8().constData());
}

}  // namespace

Reply metrics(const HandlerContext& c) {
    const QDate first = dayOf(c.request.text("startDate")), last = dayOf(c.request.text("endDate"));
    for (const auto& [name, day] : {std::pair{"startDate", first}, std::pair{"endDate", last}})
        if (!day.isValid())
            return errorReply(QStringLiteral("The %1 \"%2\" of the metrics request is not a date.").arg(name, c.request.text(name)));
    const QStringList modes = servletModesOf(c.request.number("mode").value_or(0));

    std::multimap<QDateTime, std::pair<QString, ReceivedUpload>> rows;  // by upload time
    for (const QString& id : c.data.dictations()) {
        const QList<ReceivedUpload> received = receivedUploads(c.data, id);
        for (auto u = received.rbegin(); u != received.rend(); ++u) {
            const QDate day = u->arrived.date();
            if (u->part.endsWith(QLatin1String(".xrn")) && u->login == c.request.login && day >= first && day <= last &&
                modes.contains(u->mode.isEmpty() ? QStringLiteral("0") : u->mode)) {
                rows.emplace(u->arrived, std::pair{id, *u});
                break;
            }
        }
    }

    pugi::xml_document answer;
    pugi::xml_node root = answer.append_child("InfoResponse");
    const QByteArray institution = c.data.file(QStringLiteral("metrics.xml")).value_or(QByteArray());
    pugi::xml_document stored;
    if (stored.load_buffer(institution.constData(), size_t(institution.size())))
        for (const pugi::xml_node child : stored.child("InfoResponse").children())
            if (QLatin1String(child.name()) != QLatin1String("Row")) root.append_copy(child);
    for (const auto& [arrived, row] : rows) {
        const auto& [id, upload] = row;
        pugi::xml_node element = root.append_child("Row");
        appendText(element, "utteranceID", id);
        appendText(element, "Type", c.data.dictationFile(id, QStringLiteral(".doc")) ? "EDITED" : "STANDARD");
        appendText(element, "transcriptionEnd", arrived.toString(QStringLiteral("MM/dd/yyyy HH:mm:ss")));
        appendText(element, "lineCount", QString::number(upload.lines));
        appendText(element, "transcriptionDuration", upload.duration);
    }
    return {200, xmlAnswer(xmlText(root))};
}

}  // namespace devserver
