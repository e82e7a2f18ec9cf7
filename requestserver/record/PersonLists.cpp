// The record's copy-to person lists, and the header and footer files that may hold newer ones.
#include "clsUtteranceObject.h"

#include "RecordTrace.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Format.h"
#include "requestserver/process/modDBRUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFileInfo>

namespace ReqServer {

using trace::Procedure;

namespace {
// An XPath condition on the child element named type: for 3 it reads [type=3]. The record's lists
// and the header and footer regions both carry that child, so one filter serves both.
QString typeFilter(qint16 type) { return QStringLiteral("[type=") + QString::number(type) + QLatin1Char(']'); }

// Written in the current server's format and read back with CDate when it is compared with a
// file's time, so the format must be one that CDate can read.
QString updateTimeNow() { return rt::Format(rt::now(), modDBRUtils::DateAndTimeFormat()); }

// True when the file is at least a second newer than the record's list, or the list has no time.
bool bfnRetrieveFromHeaderFooter(const QString& recordTimeStamp, const QString& fileTimeStamp) {
    // The order of these two checks matters: a list without a time gives way to the file even when
    // the file has no time either.
    if (recordTimeStamp.isEmpty()) return true;
    if (fileTimeStamp.isEmpty()) return false;
    // Counts whole seconds. A list stamped 10:00:05 stays ahead of a file at 10:00:05, which gives
    // 0, and loses to one at 10:00:06, which gives 1.
    return rt::DateDiff(QStringLiteral("s"), rt::CDate(recordTimeStamp), rt::CDate(fileTimeStamp)) > 0;
}

// The file's region of that type when it holds at least one person.
xml::Node regionWithItems(const xml::Document* document, qint16 type) {
    // There may be no document even though the time check said yes, as it does for a list without
    // a time.
    if (!document) return {};
    const xml::Node region = document->selectSingleNode(QStringLiteral("Row/value/line/region") + typeFilter(type));
    if (region && region.selectSingleNode(QStringLiteral("item"))) return region;
    return {};
}
}  // namespace

xml::Node clsUtteranceObject::personList(qint16 type) const {
    // Without a record node, or without a list of that type, the result is an empty node, which
    // callers test before use.
    if (!m_objRowNode) return {};
    return m_objRowNode.selectSingleNode(QStringLiteral("PersonLists/PersonList") + typeFilter(type));
}

// Adds one person to the list of the given type, creating the record node, the PersonLists parent
// and the list where they do not exist yet. Each call appends a new item with three texts and
// renews the list's updateTime, then writes the record to its file.
void clsUtteranceObject::AddPersonListEntry(const QString& sInsertionString, const QString& sLongDisplayString,
                                            const QString& sShortDisplayString, qint16 nPersonType) {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.AddPersonListEntry"));
    proc.topLevel([&] {
        if (!m_objRowNode) SetupRowNodeFromScratch();
        xml::Node lists = m_objRowNode.selectSingleNode(QStringLiteral("PersonLists"));
        if (!lists) lists = objfnAppendChild(m_objRowNode, QStringLiteral("PersonLists"), QString());
        xml::Node list = lists.selectSingleNode(QStringLiteral("PersonList") + typeFilter(nPersonType));
        xml::Node item;
        if (!list) {
            list = objfnAppendChild(lists, QStringLiteral("PersonList"), QString());
            // The type must be stored with a new list, since typeFilter finds the list by it on
            // the next call.
            objfnAppendChild(list, QStringLiteral("type"), QString::number(nPersonType));
            objfnAppendChild(list, QStringLiteral("updateTime"), updateTimeNow());
            item = objfnAppendChild(list, QStringLiteral("item"), QString());
        } else {
            item = objfnAppendChild(list, QStringLiteral("item"), QString());
            proc.step();
            xml::Node updateTime = list.selectSingleNode(QStringLiteral("updateTime"));
            // An existing list is expected to have an updateTime. Without one the call raises
            // here, before the record is written.
            if (!updateTime) rt::raise(rt::err::ObjectNotSet);
            // Renewed with each entry so that GetPersonList does not prefer a header or footer
            // file older than this change.
            updateTime.setText(updateTimeNow());
        }
        if (!item) {
            modAppTrace::GlobalErrorsLog(proc.source(),
                                         QStringLiteral("No item node was created.  Unable to append entries."));
        } else {
            // A text that cannot be appended is logged and the rest goes on, so one failure stops
            // neither the other texts nor the write below.
            if (!objfnAppendChild(item, QStringLiteral("saveAs"), sInsertionString))
                modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Unable to append saveAs node."));
            if (!objfnAppendChild(item, QStringLiteral("displayAs"), sShortDisplayString))
                modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Unable to append displayAs node."));
            if (!objfnAppendChild(item, QStringLiteral("displayLongAs"), sLongDisplayString))
                modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Unable to append displayLongAs node."));
        }
        proc.step();
        WriteObjectToConfigFile(m_sConfigFile);
    });
}

// Picks the newest source for a list: the header's region if that file is newer than the record's
// list, then the footer's on the same terms, and otherwise the record's own list. A newer file
// without persons of this type is passed over. The result may be an empty node when none of them
// has the list.
xml::Node clsUtteranceObject::GetPersonList(qint16 nFieldType) {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.GetPersonList"));
    return proc.topLevel([&] {
        const xml::Node list = personList(nFieldType);
        // Empty when the record has no such list, which lets the header and then the footer win if
        // they hold persons.
        const QString recordTime = list ? list.selectSingleNode(QStringLiteral("updateTime")).text() : QString();
        proc.step();
        // Must run before the comparison: loading the header is what brings m_sHeaderTimeStamp up
        // to date. The same holds for the footer below.
        const xml::Document* header = Header();
        if (bfnRetrieveFromHeaderFooter(recordTime, m_sHeaderTimeStamp)) {
            modAppTrace::GlobalTrace(
                proc.source(), QStringLiteral("Header TimeStamp later than cfg time stamp: ") + m_sHeaderTimeStamp);
            // This node belongs to the kept header document, not to the record.
            if (const xml::Node region = regionWithItems(header, nFieldType)) return region;
        }
        proc.step();
        const xml::Document* footer = Footer();
        if (bfnRetrieveFromHeaderFooter(recordTime, m_sFooterTimeStamp)) {
            modAppTrace::GlobalTrace(
                proc.source(), QStringLiteral("Footer TimeStamp later than cfg time stamp: ") + m_sFooterTimeStamp);
            if (const xml::Node region = regionWithItems(footer, nFieldType)) return region;
        }
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Returning the node from the config file."));
        // Reached also when a file was newer but had no person of this type.
        return list;
    });
}

void clsUtteranceObject::ClearPersonListEntries(qint16 nPersonType) {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.ClearPersonListEntries"));
    proc.topLevel([&] {
        const xml::Node list = personList(nPersonType);
        // Nothing to clear, so the record's file is not written either.
        if (!list) return;
        // The whole list goes, with its updateTime. From then on GetPersonList sees no record time
        // and takes persons from the header or footer whatever the age of those files.
        list.parentNode().removeChild(list);
        proc.step();
        WriteObjectToConfigFile(m_sConfigFile);
    });
}

void clsUtteranceObject::RemovePersonListItem(qint16 nPersonType, const QString& sSaveAs) {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.RemovePersonListItem"));
    bool removed = false;
    try {
        const xml::Node list = personList(nPersonType);
        xml::Node item = list ? list.selectSingleNode(QStringLiteral("item")) : xml::Node();
        if (item) {
            const xml::NodeList saveAs = item.selectNodes(QStringLiteral("saveAs"));
            for (qint32 i = 0; i < saveAs.length(); ++i) {
                if (saveAs.item(i).text() != sSaveAs) continue;
                item.removeChild(saveAs.item(i));
                removed = true;
                // The texts are paired by their position within the item, so the saveAs at index i
                // belongs to the displayAs at the same index. Taking out the saveAs first does not
                // move the displayAs nodes.
                const xml::Node displayAs = item.selectNodes(QStringLiteral("displayAs")).item(i);
                if (displayAs)
                    item.removeChild(displayAs);
                else
                    modAppTrace::GlobalErrorsLog(proc.source(),
                                                 QStringLiteral("Could not find a \"displayAs\" node corresponding to "
                                                                "\"saveAs\" = \"") +
                                                     sSaveAs + QLatin1Char('"'));
                // Only the first match is taken; an equal saveAs further on stays.
                break;
            }
        }
        proc.step();
        WriteObjectToConfigFile(m_sConfigFile);
    } catch (...) {
        if (!removed) proc.reraise();
    }
}

xml::Document* clsUtteranceObject::Header() {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.Header"));
    // Path, kept document and time stamp belong together and must be passed as one set, since the
    // stamp says which state of the file the kept document was read from.
    return proc.inner([&] { return GetFooterHeader(m_sHeaderFile, m_objHeader, m_sHeaderTimeStamp); });
}

xml::Document* clsUtteranceObject::Footer() {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.Footer"));
    return proc.inner([&] { return GetFooterHeader(m_sFooterFile, m_objFooter, m_sFooterTimeStamp); });
}

// Loads the document on first use and again whenever the file's modification time has changed. The
// document belongs to kept, so the returned pointer is good only until a later call finds the file
// changed and replaces it.
xml::Document* clsUtteranceObject::GetFooterHeader(const QString& path, std::unique_ptr<xml::Document>& kept,
                                                   QString& timeStamp) {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.GetFooterHeader"));
    return proc.inner([&]() -> xml::Document* {
        // Having no such file is a normal case and gives a null pointer, not an error.
        if (path.isEmpty() || !QFileInfo::exists(path)) return nullptr;
        const QString modified = rt::CStr(QFileInfo(path).lastModified());
        // Both conditions are needed: after a failed load the stamp already matches, but no
        // document is kept, so the next call tries again.
        if (kept && modified == timeStamp) return kept.get();
        // Taken before the reset below, which would make every load look like a first one in the
        // error message.
        const bool reload = bool(kept);
        timeStamp = modified;
        // The outdated document is dropped before the new one is read, so a file that fails to
        // load cannot leave old persons in use.
        kept.reset();
        auto document = std::make_unique<xml::Document>();
        proc.step();
        if (!document->load(path)) {
            const xml::ParseError& error = document->parseError();
            rt::raise(-1, QStringLiteral("Error ") + QString::number(error.errorCode) +
                              (reload ? QStringLiteral(" reloading ") : QStringLiteral(" loading ")) + path +
                              QStringLiteral(" XML: \r\n") + error.reason +
                              QStringLiteral("\r\nThe error occurred at line: ") + QString::number(error.line) +
                              QStringLiteral(", column: ") + QString::number(error.linepos) + QStringLiteral(":\r\n") +
                              loggableValue(error.srcText));
        }
        // Kept only after a successful load, so callers never receive a document that was read in
        // part.
        kept = std::move(document);
        return kept.get();
    });
}

}  // namespace ReqServer
