// The record's file Local_<id>.cfg: its one reader and its one writer.
#include "clsUtteranceObject.h"

#include "RecordTrace.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"
#include "platform/win/ReplaceFile.h"
#include "requestserver/process/modDBRUtils.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace ReqServer {

using trace::Procedure;

namespace {
// Loads a record from its XML file and writes it back, with a separate small file for the last
// error. Reading swaps in a fresh document and keeps its Row element as the node that the writer
// later walks. If the file does not parse, the reader builds a bare record, takes the ID from the
// file name and saves it at once over the unreadable file. Writing formats the children of the row
// by recursion and then replaces the file in one call. The path remembered on a good load is the
// one that the Update methods and AddSubDocument save to.
const QString kCrLf = QStringLiteral("\r\n");

// The node rule: a leaf or an element that starts with text on one line as it
// serialises; any other element as its tags around its children, four blanks further in.
void writeNodes(QString& file, const xml::NodeList& nodes, qint32 indent) {
    const QString spaces(indent, QLatin1Char(' '));
    for (const xml::Node& node : nodes) {
        const xml::Node first = node.firstChild();
        // Text content must stay on one line, since line breaks and blanks put inside such an
        // element would become part of its text when the file is read again.
        if (!first || first.nodeTypeString() == QStringLiteral("text")) {
            file += spaces + node.xml() + kCrLf;
            continue;
        }
        file += spaces + QLatin1Char('<') + node.nodeName() + QLatin1Char('>') + kCrLf;
        // A SubDocument under Row gets its tags at 4 blanks and each docName inside it at 8.
        writeNodes(file, node.childNodes(), indent + 4);
        file += spaces + QStringLiteral("</") + node.nodeName() + QLatin1Char('>') + kCrLf;
    }
}
}  // namespace

void clsUtteranceObject::ReadConfigFileToObject(const QString& sConfigFile) {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.ReadConfigFileToObject"));
    proc.inner([&] {
        // Both are cleared before loading, so a failed load cannot leave the row of the previous
        // record in use.
        m_objRowNode = {};
        m_objXMLDoc = xml::Document();
        proc.step();
        if (m_objXMLDoc.load(sConfigFile)) {
            const xml::Node root = m_objXMLDoc.documentElement();
            // XML that parses but has another root raises an error instead of being rebuilt, and
            // the file stays as it is. The row node is still null at that point.
            if (root.nodeName() != QStringLiteral("Row"))
                rt::raise(-1, QStringLiteral("No Row Element in XML"),
                          QStringLiteral("DBR.clsUtteranceObject.LoadXML"));
            m_objRowNode = root;
            m_sConfigFile = sConfigFile;
            modAppTrace::GlobalTrace(
                proc.source(),
                QStringLiteral("Successfully loaded XML version of cfg. Utterance: ") + QString::number(UtteranceID()));
            return;
        }
        // The source text of the error may hold patient data, so it passes through loggableValue,
        // which withholds it below the heavy-debug level.
        const xml::ParseError& error = m_objXMLDoc.parseError();
        modAppTrace::GlobalErrorsLog(
            proc.source(),
            QStringLiteral("Error parsing ") + sConfigFile + QStringLiteral(": ") + kCrLf + QStringLiteral("Error: ") +
                QString::number(error.errorCode) + kCrLf + QStringLiteral("Reason: ") + error.reason + kCrLf +
                QStringLiteral("Line: ") + QString::number(error.line) + kCrLf + QStringLiteral("LinePos: ") +
                QString::number(error.linepos) + kCrLf + QStringLiteral("Text: ") + loggableValue(error.srcText));
        SetupRowNodeFromScratch();
        const qint32 slash = sConfigFile.lastIndexOf(QLatin1Char('/'));
        // A missing slash is logged but does not stop the work: lastIndexOf gave -1, so mid(0)
        // below takes the whole string as the file name.
        if (slash < 0)
            modAppTrace::GlobalErrorsLog(
                proc.source(), QStringLiteral("Couldn't retrieve standard utteranceID. File: ") + sConfigFile);
        // "data/Local_1234.cfg" becomes "Local_1234.cfg" and, after the two removals, "1234".
        QString number = sConfigFile.mid(slash + 1);
        number.remove(QStringLiteral("Local_"), Qt::CaseInsensitive);
        number.remove(QStringLiteral(".cfg"), Qt::CaseInsensitive);
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Assigning utteranceID: ") + number);
        proc.step();
        // A name that leaves no number makes CLng throw, and the file is then not rewritten.
        SetUtteranceID(rt::CLng(number));
        SetConfigFile(sConfigFile);
        WriteObjectToConfigFile(sConfigFile);
        modAppTrace::GlobalTrace(
            proc.source(),
            QStringLiteral("After error, constructed basic utterance object, with only ID and configfile"));
    });
}

void clsUtteranceObject::WriteObjectToConfigFile(const QString& sConfigFile) {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.WriteObjectToConfigFile"));
    proc.inner([&] {
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("ConfigFile arg: ") + sConfigFile);
        // A blank path is logged and the call returns normally, so callers are not told that
        // nothing was saved.
        if (sConfigFile.trimmed().isEmpty()) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("No config file specified."), 2, true, true);
            return;
        }
        // The time is set only while it is empty; later writes keep the first one.
        if (DownloadTime().isEmpty()) {
            const QString now = rt::Format(rt::now(), modDBRUtils::DateAndTimeFormat());
            SetDownloadTime(now);
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Set download time to: ") + now);
        }
        // Built whole before the old file is replaced, so a failure leaves that file as it was.
        QString file = QStringLiteral("<Row>") + kCrLf;
        proc.step();
        writeNodes(file, m_objRowNode.childNodes(), 4);
        file += QStringLiteral("</Row>") + kCrLf;
        proc.step();
        win::replaceFile(sConfigFile, file.toUtf8());
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Exiting sub."));
    });
}

void clsUtteranceObject::WriteLastError(const QString& sMessage) {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.WriteLastError"));
    proc.topLevel([&] {
        const QString path = m_sDownloadPath + QLatin1Char('/') +
                             ::modQuillonClientUtils::sfnFileNameFromUtterance(QString::number(UtteranceID())) +
                             QStringLiteral(".err");
        proc.step();
        // The file is replaced each time, so it holds the latest message alone.
        win::replaceFile(path, (sMessage + kCrLf).toUtf8());
    });
}

}  // namespace ReqServer
