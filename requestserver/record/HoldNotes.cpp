// The record's pending notes: the typed items of Notes, the readable CurrentHoldNote and
// the pending flags.
#include "clsUtteranceObject.h"

#include "RecordTrace.h"
#include "platform/runtime/Convert.h"
#include "platform/xml/XmlChars.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace ReqServer {

using trace::Procedure;

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// The contact as the XML layer writes it, so a note never holds broken markup and an
// item is found again by the same text.
QString contactXml(const QString& sContent) {
    // Parsing and writing the contact again gives one fixed spelling, which RemoveHoldNoteItem can
    // rebuild later. Only the root element is returned, so an XML declaration in front of it does
    // not end up inside a note.
    xml::Document contact;
    if (!contact.loadXML(sContent))
        rt::raise(rt::err::InvalidProcedureCall,
                  QStringLiteral("The new contact is not well-formed XML: ") + contact.parseError().reason);
    return contact.documentElement().xml();
}

// A message that cannot end its CDATA section early, holding only what XML can: a note
// goes to the server and to other readers of the record, who refuse anything else.
QString cdata(const QString& message) {
    QString text = xml::xmlValueText(message, QStringLiteral("text"));
    // The closing mark is split over two sections: the first keeps the two brackets and the next
    // begins with the greater-than sign. A parser joins them again, so the reader gets the message
    // unchanged.
    text.replace(QStringLiteral("]]>"), QStringLiteral("]]]]><![CDATA[>"));
    return QStringLiteral("<![CDATA[") + text + QStringLiteral("]]>");
}

QString escaped(const QString& text) {
    // Quotes need no escaping in element text, so they are turned back. A quote entity typed by
    // the user is not affected, because its ampersand has already been escaped.
    return xml::xmlValueText(text, QStringLiteral("text")).toHtmlEscaped().replace(QStringLiteral("&quot;"), QStringLiteral("\""));
}

// The item's lines joined by the given line end; a contact goes in as given.
QString item(PENDING_NOTE_TYPE type, const QString& content, const QString& lineEnd) {
    // The line ends are part of the item's text. RemoveHoldNoteItem finds a contact by building it
    // again here, so a change in this layout leaves contacts in stored records that can no longer
    // be matched.
    switch (type) {
        case PENDING_NOTE_TYPE::pntNorvanistMessage:
            return QStringLiteral("<item>") + lineEnd + QStringLiteral("<type>3</type>") + lineEnd +
                   QStringLiteral("<text>") + cdata(content) + QStringLiteral("</text>") + lineEnd +
                   QStringLiteral("</item>");
        // The content is markup already and is not escaped here; AddHoldNoteItem passes it through
        // contactXml first.
        case PENDING_NOTE_TYPE::pntNewContact:
            return QStringLiteral("<item>") + lineEnd + QStringLiteral("<type>6</type>") + lineEnd + content + lineEnd +
                   QStringLiteral("</item>");
        case PENDING_NOTE_TYPE::pntError:
            return QStringLiteral("<item>") + lineEnd + QStringLiteral("<type>7</type>") + lineEnd +
                   QStringLiteral("<text>") + escaped(content) + QStringLiteral("</text>") + lineEnd +
                   QStringLiteral("</item>");
    }
    return QStringLiteral("<item>") + lineEnd + lineEnd + QStringLiteral("</item>");
}

// Removes the text written with CR LF, and as it reads after a file's line-end handling.
QString removedInEitherLineEnd(QString text, const QString& withCrLf) {
    // Removes every occurrence, so two identical items go together.
    text.remove(withCrLf);
    // An XML parser turns CR LF into LF when it reads, so notes that were saved and loaded again
    // match only this second form.
    QString withLf = withCrLf;
    withLf.replace(kCrLf, QStringLiteral("\n"));
    return text.remove(withLf);
}
}  // namespace

QString clsUtteranceObject::sfnHoldNoteTypeLabel(PENDING_NOTE_TYPE type) const {
    // Contacts share the message label; only errors have their own.
    return type == PENDING_NOTE_TYPE::pntError ? QStringLiteral("Unexpected Error:")
                                               : QStringLiteral("Norvanist Message:");
}

// Adds one note in two forms: a typed item at the end of Notes for programs, and a labelled text
// in CurrentHoldNote for people. Both are changed before HoldNoteChanged is set. The indent size
// is only traced and has no effect on the layout.
void clsUtteranceObject::AddHoldNoteItem(PENDING_NOTE_TYPE eItemType, const QString& sContent, qint16 nIndentSize,
                                         const QString& sUnmarkedContent) {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.AddHoldNoteItem"));
    proc.inner([&] {
        modAppTrace::GlobalSummaryLog(
            proc.source(), QStringLiteral("Adding pending note item: ") + kCrLf + kCrLf + loggableValue(sContent), true,
            true, true, true);
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Indent size = ") + QString::number(nIndentSize));
        proc.step();
        QString notes = Notes().toString();
        if (!notes.isEmpty()) notes += kCrLf;
        // The item is built before SetNotes is called, so a contact that is not well-formed raises
        // here and leaves the notes as they were.
        notes +=
            item(eItemType, eItemType == PENDING_NOTE_TYPE::pntNewContact ? contactXml(sContent) : sContent, kCrLf);
        SetNotes(notes);
        // For a contact sContent is markup, so the caller can pass a plain version for the
        // readable note; without one the content itself is shown.
        const QString readable = sUnmarkedContent.isEmpty() ? sContent : sUnmarkedContent;
        proc.step();
        SetCurrentHoldNote(CurrentHoldNote() + kCrLf + sfnHoldNoteTypeLabel(eItemType) + kCrLf + readable + kCrLf);
        SetHoldNoteChanged(true);
        modAppTrace::GlobalTrace(proc.source(),
                                 QStringLiteral("After adding pending note, notes = ") + kCrLf + loggableValue(notes));
    });
}

// Takes a contact out by building the same text that AddHoldNoteItem wrote and deleting it. The
// caller must therefore pass the same sContent and sUnmarkedContent as when the note was added; a
// different spelling finds nothing and raises no error.
void clsUtteranceObject::RemoveHoldNoteItem(PENDING_NOTE_TYPE eItemType, const QString& sContent, qint16,
                                            const QString& sUnmarkedContent) {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.RemoveHoldNoteItem"));
    proc.inner([&] {
        modAppTrace::GlobalSummaryLog(
            proc.source(), QStringLiteral("Removing pending note item: ") + kCrLf + kCrLf + loggableValue(sContent),
            true, true, true, true);
        proc.step();
        QString notes = Notes().toString();
        if (eItemType == PENDING_NOTE_TYPE::pntNewContact) {
            // As the XML layer wrote it, and as given, for notes written before it did.
            xml::Document contact;
            // Unlike adding, removing accepts a contact that does not parse: this form is skipped
            // and only the text as given is tried.
            if (contact.loadXML(sContent))
                notes = removedInEitherLineEnd(notes, item(eItemType, contact.documentElement().xml(), kCrLf));
            // Runs even after the first removal. Where both forms are equal it simply finds
            // nothing more.
            notes = removedInEitherLineEnd(notes, item(eItemType, sContent, kCrLf));
        } else {
            notes = removedInEitherLineEnd(notes, QStringLiteral("<item>") + kCrLf + kCrLf + QStringLiteral("</item>"));
        }
        SetNotes(notes);
        const QString readable = sUnmarkedContent.isEmpty() ? sContent : sUnmarkedContent;
        proc.step();
        SetCurrentHoldNote(removedInEitherLineEnd(CurrentHoldNote(),
                                                  kCrLf + sfnHoldNoteTypeLabel(eItemType) + kCrLf + readable + kCrLf));
        // Set even when nothing matched, since the removal does not report whether it found the
        // item.
        SetHoldNoteChanged(true);
        modAppTrace::GlobalTrace(
            proc.source(), QStringLiteral("After removing pending note, notes = ") + kCrLf + loggableValue(notes));
    });
}

// Marks the change itself, because HoldNoteChanged looks at these notes as well as at Notes.
void clsUtteranceObject::SetNorvanistNotes(const QVariant& value) {
    setText("NorvanistNotes", value.toString());
    SetHoldNoteChanged(true);
}

// Puts a blank line between two parts only when both have text: "a" and "b" are joined by two line
// ends, while "a" and an empty part give just "a".
QString JoinedNoteParts(const QString& sFirst, const QString& sSecond) {
    if (sFirst.isEmpty()) return sSecond;
    return sSecond.isEmpty() ? sFirst : sFirst + kCrLf + kCrLf + sSecond;
}

QString clsUtteranceObject::CurrentHoldNote() const { return JoinedNoteParts(text("CurrentHoldNote"), NorvanistNotes().toString()); }

bool clsUtteranceObject::HoldNoteChanged() const {
    try {
        // The stored flag counts only while there is some note text, and blanks do not count as
        // text. With both notes blank the answer is false even if the flag was set.
        if (Notes().toString().trimmed().isEmpty() && NorvanistNotes().toString().trimmed().isEmpty()) return false;
        // A stored value that cannot be converted raises, and the handler below turns that into
        // false, so callers need not expect an error.
        return rt::CBool(text("HoldNoteChanged"));
    } catch (...) {
        return false;
    }
}

bool clsUtteranceObject::PendForPendingReasons() const {
    const QString stored = text("PendForPendingReasons");
    // The trace call below runs before any Procedure exists here, so the record's own context has
    // to be made current for it first.
    trace::ContextScope scope(context());
    modAppTrace::GlobalTrace(QStringLiteral("RequestBrokerV10.clsUtteranceObject.PendForPendingReasons"),
                             QStringLiteral("returning ") + stored);
    // A record without this setting counts as false and never reaches the conversion, which would
    // have to deal with an empty text.
    if (stored.isEmpty()) return false;
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.PendForPendingReasons"));
    return proc.logged([&] { return rt::CBool(stored); });
}

void clsUtteranceObject::UpdatePendForPendingReasons(bool bPend) {
    Procedure proc(context(), QStringLiteral("clsUtteranceObject.UpdatePendForPendingReasons"));
    proc.logged([&] {
        // Must come before the write, which would otherwise save the old value to the record's
        // file.
        SetPendForPendingReasons(bPend);
        proc.step();
        WriteObjectToConfigFile(m_sConfigFile);
    });
}

}  // namespace ReqServer
