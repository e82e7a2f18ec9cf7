/*
 * Holds a work-queue query with its XML answer and turns that answer into dictation records.
 * ExtractXML parses the stored text and passes each row to extractRow, which loads a record,
 * checks its identifier, works out a .cfg path, stamps the origin and adds the record to the
 * caller's collection. Unreadable XML raises an error before a record is added, whereas a bad row
 * is left out and the next one is tried. The answer, download path and origin fields must be set
 * before ExtractXML, which reads them from the object.
 */
#include "clsWorkQueue.h"

#include "platform/prompt/Prompt.h"
#include "platform/runtime/Convert.h"
#include "platform/xml/Dom.h"
#include "requestserver/process/modRegistryTools.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QRegularExpression>

namespace ReqServer {

using trace::Procedure;

namespace {
const QString kExtract = QStringLiteral("clsWorkQueue.ExtractXML");

// A step of a row whose failure must not end the extraction.
template <class F>
void quietly(F&& step) {
    try {
        step();
    } catch (...) {
    }
}

// The identifier becomes part of a file name, so only a plain decimal number will do.
bool isDecimalIdentifier(const QString& text) {
    // One to ten digits rule out signs, separators and empty text, and keep the number small
    // enough for toLongLong. The range test is still needed: 2147483648 has ten digits but is one
    // above the 32-bit maximum.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,10}$"));
    return digits.match(text).hasMatch() && text.toLongLong() <= std::numeric_limits<qint32>::max();
}

qint16 toInteger(double value) { return rt::CInt(value); }
}  // namespace

clsWorkQueue::clsWorkQueue() {
    Procedure proc(context(), QStringLiteral("clsWorkQueue.Class_Initialize"));
    // Gives every new query a default folder, which SetDownloadPath can replace before the
    // extraction.
    proc.topLevel([&] { m_sDownloadPath = modRegistryTools::sfnQuillonDownloadPath(); });
}

void clsWorkQueue::ReInitialize(std::optional<double> nNumToRetrieve, std::optional<bool> bLocked,
                                std::optional<double> nRetrieveLocation) {
    Procedure proc(context(), QStringLiteral("clsWorkQueue.ReInitialize"));
    proc.topLevel([&] {
        // The old answer goes with the old query, so a new answer must be set after this call.
        // Download path, origin fields, mode and row limit stay as they were.
        m_sXMLResponse.clear();
        proc.step();
        m_nNumToRetrieve = nNumToRetrieve ? toInteger(*nNumToRetrieve) : -1;
        // A missing flag counts as not locked and gives 0, unlike the two numbers beside it, which
        // fall back to -1.
        m_nRetrieveLocked = bLocked ? (*bLocked ? -1 : 0) : 0;
        proc.step();
        m_nRetrieveLocation = nRetrieveLocation ? toInteger(*nRetrieveLocation) : -1;
    });
}

void clsWorkQueue::ExtractXML(const std::shared_ptr<clsUtterances>& colUtteranceObjects) {
    Procedure proc(context(), kExtract);
    proc.topLevel([&] {
        // A missing collection is logged and ends the call without an error to the caller.
        if (!colUtteranceObjects) {
            modAppTrace::GlobalErrorsLog(kExtract, QStringLiteral("extractXML called with no objects to fill up."), 2,
                                         true, true);
            return;
        }
        proc.step();
        xml::Document document;
        if (!document.loadXML(m_sXMLResponse))
            rt::raise(document.parseError().errorCode, QStringLiteral("Error loading workqueue XML: \r\n") +
                                                           document.parseError().reason +
                                                           QStringLiteral("\r\n\r\nPlease contact your Kestrel | Norvane representative"));
        proc.step();
        // An answer that parses but has no such rows gives a count of 0, and the collection is
        // left as it was.
        const xml::NodeList rows = document.selectNodes(QStringLiteral("InfoResponse/Row"));
        const qint32 n = rows.length();
        modAppTrace::GlobalTrace(kExtract, QString::number(n) + QStringLiteral(" utterances to extract."));
        if (n >= m_nMaxRows) {
            proc.step();
            const QString max = QString::number(m_nMaxRows);
            modAppTrace::MsgBox(QStringLiteral("There are more than ") + max +
                                    QStringLiteral(" dictations in your workqueue.  Quillon MT will only report on the first ") +
                                    max + QLatin1Char('.'),
                                prompt::style::SystemModal, QString(), 3);
        }
        // Counts from zero and moves on for rejected rows too, so the number in a log line is the
        // row's place in the answer.
        qint32 i = 0;
        for (const xml::Node& row : rows) {
            proc.step();
            // The row text is traced only when a number of dictations was set; the default of -1
            // leaves it out.
            if (m_nNumToRetrieve >= 0)
                modAppTrace::GlobalTrace(kExtract, row.xml(), TRACE_LEVEL::tlHEAVYDEBUG);
            extractRow(colUtteranceObjects, row, i++);
        }
    });
}

void clsWorkQueue::extractRow(const std::shared_ptr<clsUtterances>& colUtteranceObjects, const xml::Node& row,
                              qint32 i) {
    const QString rowXML = row.xml();
    auto record = std::make_shared<clsUtteranceObject>();
    // A row that cannot be loaded is logged with its text and skipped, so it does not cost the
    // caller the remaining rows.
    try {
        record->LoadRetrievedXML(rowXML);
    } catch (...) {
        modAppTrace::GlobalErrorsLog(kExtract,
                                     QStringLiteral("The database returned invalid XML in utterance ") + QString::number(i) +
                                         QStringLiteral(": ") + rowXML +
                                         QStringLiteral("\r\nAs a result, Quillon Client raised the following error:\r\n") +
                                         rt::currentAsError().description(),
                                     2, true, true);
        return;
    }
    modAppTrace::GlobalTrace(kExtract, QStringLiteral("Loaded utterance ") + QString::number(i), TRACE_LEVEL::tlHEAVYDEBUG);
    // Checked before the file name is built and before anything is added, so a rejected row leaves
    // no trace in the collection.
    const QString identifier = row.selectSingleNode(QStringLiteral("utteranceID")).text().trimmed();
    if (!isDecimalIdentifier(identifier)) {
        modAppTrace::GlobalErrorsLog(kExtract,
                                     QStringLiteral("The database returned utterance ") + QString::number(i) +
                                         QStringLiteral(" without a decimal utteranceID (\"") + identifier +
                                         QStringLiteral("\"), so it was left out."),
                                     2, true, true);
        return;
    }
    QString configFile;
    // If the name cannot be built, configFile stays empty and the row carries on with it.
    quietly([&] {
        configFile = m_sDownloadPath + QLatin1Char('/') +
                     ::modQuillonClientUtils::sfnFileNameFromUtterance(QString::number(record->UtteranceID())) +
                     QStringLiteral(".cfg");
    });
    modAppTrace::GlobalTrace(kExtract,
                             QStringLiteral("UtteranceID = ") + identifier + QStringLiteral(", RetrieveLocation = ") +
                                 QString::number(m_nRetrieveLocation) + QStringLiteral(", Status = ") + record->Status() +
                                 QStringLiteral(", File = ") + configFile,
                             TRACE_LEVEL::tlHEAVYDEBUG);
    // Stamping and adding are guarded separately, so a record whose stamping fails is still added.
    // The stamp comes first so that the record already carries its origin when the collection
    // receives it.
    quietly([&] { record->StampDownloadOrigin(m_sDatabaseURL, m_sTranscriptionist, m_sMachineID); });
    quietly([&] { colUtteranceObjects->AddCompleteObject(record, configFile); });
}

}  // namespace ReqServer
