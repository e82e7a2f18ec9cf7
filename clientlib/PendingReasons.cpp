/*
 * Builds pendingReason elements and gathers them for a check-in. GetPendingReasonXML loads an
 * utterance's stored reasons, adds one for each item of the hold note, numbered after the highest
 * stored bookmark, and returns the whole document encoded for HTTP; the stored file is not
 * rewritten here. AddPendingReasonToXML adds a single reason to a document its caller holds. Both
 * rely on appendPendingReason, which derives the criterion from the note's type and text. They
 * part on failure: the first throws PendingReasonsError, the second shows a message and returns.
 */
#include "PendingReasons.h"

#include "ClientLibrary.h"
#include "ErrorTexts.h"
#include "PenmanTalkerInternal.h"

#include "platform/runtime/Convert.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/modAppTrace.h"

#include <QFileInfo>

namespace clientlib {

using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace {

// Both values go into the XML side by side, as pendingCriteriaID and pendingCriteriaDescription,
// so they have to be changed together.
struct Criterion {
    qint32 id;
    const char* description;
};

// Only type 3 looks at the text. Type 6 gives criterion 6, and every other type, 7 included, gives
// 5 whatever the note says.
Criterion criterionFor(qint16 noteType, const QString& noteText) {
    if (noteType == 3) {
        static const struct {
            const char* phrase;
            Criterion criterion;
        } phrases[] = {
            {"without listening to any of the audio", {7, "MT did not listen to any Audio"}},
            {"without listening to all of the audio", {8, "MT did not listen to all Audio"}},
            {"it contains tables with lines longer than", {9, "Table Lines too Long"}},
        };
        // The first phrase found wins, in upper or lower case: a text holding both audio phrases
        // gets 7, not 8.
        for (const auto& p : phrases)
            if (noteText.contains(QLatin1String(p.phrase), Qt::CaseInsensitive)) return p.criterion;
        // A type 3 note with none of the phrases is an ordinary request to pend.
        return {3, "Pend Requested"};
    }
    if (noteType == 6) return {6, "Pend on New Contacts"};
    return {5, "Internal Error"};
}

qint16 shortNumber(const QString& text) { return rt::CInt(text); }

// The text of a child element; raises when it is missing.
QString childText(const xml::Node& node, const QString& name) {
    const xml::Node child = node.selectSingleNode(name);
    if (!child) rt::raise(rt::err::ObjectNotSet, QStringLiteral("The element ") + name + QStringLiteral(" is missing."));
    return child.text();
}

// A contact field of a type 6 item; a gap is logged and filled.
QString contactField(const xml::Node& contact, const QStringList& names, const QString& missing, const QString& logText) {
    // Names are tried in the order given and the first element present is used, even when its text
    // is empty; only a missing element is logged and replaced.
    for (const QString& name : names)
        if (const xml::Node child = contact.selectSingleNode(name)) return child.text();
    modAppTrace::GlobalErrorsLog(QStringLiteral("quillonPenmanTalker.GetPendingReasonXML"), logText, 2, true, true);
    return missing;
}

QString itemText(const xml::Node& item, qint16 type) {
    // An unknown type does not raise. Type 4 becomes the text "Unexpected Pending Note Type: 4",
    // and criterionFor files it under 5, so the item still reaches the document.
    if (type == 3 || type == 7) return childText(item, QStringLiteral("text"));
    if (type != 6) return QStringLiteral("Unexpected Pending Note Type: ") + decimal(type);
    const xml::Node contact = item.selectSingleNode(QStringLiteral("contactInfo"));
    // Single fields may be missing, but an item of type 6 without its contactInfo element stops
    // the whole build.
    if (!contact) rt::raise(rt::err::ObjectNotSet, QStringLiteral("The element contactInfo is missing."));
    const QString none = QStringLiteral("Not Specified");
    // A contact holding only a firstName of A gives "FirstName: A; LastName: Not Specified;
    // DoEmail: N; DoFax: N; DoPrint: N", with four gaps logged. For the three delivery fields the
    // longer element name is preferred to the short one.
    return QStringLiteral("FirstName: ") +
           contactField(contact, {QStringLiteral("firstName")}, none, QStringLiteral("firstName XML node not found.")) +
           QStringLiteral("; LastName: ") +
           contactField(contact, {QStringLiteral("lastName")}, none, QStringLiteral("lastName XML node not found.")) +
           QStringLiteral("; DoEmail: ") +
           contactField(contact, {QStringLiteral("doEMailDocument"), QStringLiteral("doEMail")}, QStringLiteral("N"),
                        QStringLiteral("doEmailDocument/doEmail XML node not found.")) +
           QStringLiteral("; DoFax: ") +
           contactField(contact, {QStringLiteral("doFaxDocument"), QStringLiteral("doFax")}, QStringLiteral("N"),
                        QStringLiteral("doFaxDocument/doFax XML node not found.")) +
           QStringLiteral("; DoPrint: ") +
           contactField(contact, {QStringLiteral("doPrintDocument"), QStringLiteral("doPrint")}, QStringLiteral("N"),
                        QStringLiteral("doPrintDocument/doPrint XML node not found."));
}

}  // namespace

void appendPendingReason(xml::Document& document, xml::Node& parent, qint16 bookmark, qint16 noteType,
                         const QString& noteText) {
    // Checked before any element is created, so a call without a parent leaves the document
    // untouched.
    if (!parent) rt::raise(rt::err::ObjectNotSet, QStringLiteral("There is no pendingReasons element."));
    const Criterion criterion = criterionFor(noteType, noteText);
    xml::Node reason = document.createElement(QStringLiteral("pendingReason"));
    // The elements are written in the order of this table, and those with no value yet are still
    // written, as empty elements.
    const std::pair<const char*, QString> children[] = {
        {"pendingCriteriaID", decimal(criterion.id)},
        {"pendingCriteriaDescription", QString::fromLatin1(criterion.description)},
        {"pendingCriteriaType", QStringLiteral("System")},
        {"bookmark", decimal(bookmark)},
        {"enteredBy", QStringLiteral("Quillon Client")},
        {"resolvedBy", QString()},
        {"comment", noteText},
        {"problemNumber", QStringLiteral("0")},
        {"action", QStringLiteral("add")},
        {"bookmarkRoot", QStringLiteral("rerazavo10diruze")},
        {"documentVersion", QString()},
        {"actionNote", QString()},
        {"problemStart", QString()},
        {"problemEnd", QString()},
        {"status", QStringLiteral("open")},
        {"actionID", QString()},
    };
    for (const auto& [name, text] : children) {
        xml::Node child = document.createElement(QString::fromLatin1(name));
        child.setText(text);
        reason.appendChild(child);
    }
    // The reason is attached last, once it is complete, so an exception while filling it leaves no
    // half-built reason under the parent.
    parent.appendChild(reason);
}

// Every exception ends here in a message box and nothing is returned, so the caller cannot tell
// from the call that the reason was not added.
void quillonPenmanTalker::AddPendingReasonToXML(xml::Document& xmlDocPendingReasons, xml::Node& xmlPendingReasonsNode,
                                                qint16 nextBookmark, qint16 noteType, const QString& noteText) {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.AddPendingReasonToXML"));
    try {
        proc.step();
        appendPendingReason(xmlDocPendingReasons, xmlPendingReasonsNode, nextBookmark, noteType, noteText);
    } catch (...) {
        QString text = QStringLiteral("There was an error building the pending reason XML, the pending reasons may not be "
                                      "uploaded correctly.") +
                       kCRLF + proc.topLevelText();
        modAppTrace::ErrMsgBox(text);
    }
}

QString quillonPenmanTalker::GetPendingReasonXML(qint32 UtteranceID, const QString& sHoldNote) {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.GetPendingReasonXML"));
    const QString path = modQuillonClientUtils::PendingReasonFilePath(modAppTrace::AppPath(), decimal(UtteranceID));
    try {
        GlobalTrace(proc.source(), QStringLiteral("Opening ") + path);
        proc.step();
        xml::Document reasons;
        // Testing for the file first gives a missing file its own error number; a file that exists
        // but does not load raises DeviceIOError with the parser's reason.
        if (!QFileInfo::exists(path)) rt::raise(rt::err::FileNotFound, QStringLiteral("File not found: ") + path);
        if (!reasons.load(path)) rt::raise(rt::err::DeviceIOError, reasons.parseError().reason);
        xml::Node root = reasons.selectSingleNode(QStringLiteral("/pendingReasons"));
        if (!root) rt::raise(rt::err::ObjectNotSet, QStringLiteral("The document has no pendingReasons root."));
        // Without a hold note the stored reasons are returned with nothing added.
        if (!sHoldNote.isEmpty()) {
            proc.step();
            // Stored bookmarks 1 and 4 make the new ones 5, 6 and so on; with none stored the
            // first is 1. A stored reason without a bookmark element raises in childText.
            qint32 highest = 0;
            for (const xml::Node& stored : reasons.selectNodes(QStringLiteral("//pendingReasons/pendingReason")))
                highest = qMax<qint32>(highest, shortNumber(childText(stored, QStringLiteral("bookmark"))));
            qint32 next = highest + 1;
            xml::Document note;
            note.loadXML(sHoldNote);
            for (const xml::Node& item : note.selectNodes(QStringLiteral("//holdNote/item"))) {
                proc.step();
                // next is wider than the bookmark so that it can pass 32767 and be caught here,
                // before the cast to qint16 below. If the highest stored bookmark is 32767, the
                // first new item raises Overflow.
                if (next > 32767) rt::raise(rt::err::Overflow);
                const qint16 type = shortNumber(childText(item, QStringLiteral("type")));
                appendPendingReason(reasons, root, qint16(next), type, itemText(item, type));
                ++next;
            }
        }
        proc.step();
        return modQuillonClientUtils::EncodeStringForHttp(reasons.xml());
    } catch (...) {
        // Whatever went wrong above leaves as this one type, with the original error number kept.
        // The document is local to the try, so a partly extended one never reaches the caller.
        throw PendingReasonsError(
            rt::currentAsError().number(),
            QStringLiteral("The pending reasons of dictation ") + decimal(UtteranceID) +
                QStringLiteral(" could not be read, so the check-in was not sent.") + kCRLF + proc.topLevelText());
    }
}

}  // namespace clientlib
