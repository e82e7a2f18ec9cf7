/*
 * Holds one document's text as a story and handles its editing, undo, protection, saving, printing
 * and closing. The story signals each change to record(), which files it with the undo or redo
 * being replayed, with the open group, or as a step of its own. Text edits pass through
 * insertMarked() and deleteText(), which apply protection and revision marks before touching the
 * story. Bookmarks and custom properties are handles that look up their entry by name at each use,
 * while a revision keeps the span it was made with.
 */
#include "Document.h"
#include "TemplateKeyFile.h"

#include "Application.h"
#include "Dialogs.h"
#include "DocumentFiles.h"
#include "MacroFiles.h"
#include "PrintedPage.h"
#include "Spelling.h"
#include "SpellingDialog.h"
#include "StoryView.h"
#include "story/WordBreak.h"
#include "Tables.h"
#include "platform/runtime/Clock.h"

#include <QFileInfo>
#include <QPrinter>
#include <QRegularExpression>

namespace word {

Document::Document(word::Application& application, QString fullName)
    : m_application(&application), m_fullName(std::move(fullName)) {
    m_story.insert(0, QString(kParagraphMark), CharFormat{});
    // Connected after the first paragraph mark is in, so that mark is no undo step and can't be
    // undone. From here on the story is never empty, which typingFormat() relies on when it reads
    // the last character.
    QObject::connect(&m_story, &Story::changed, [this](const StoryChange& change) { record(change); });
}

// ---- Undo

namespace {
bool operator==(const Span& a, const Span& b) { return a.start == b.start && a.end == b.end; }

// The apostrophe counts as part of a word, so typing "don't" isn't split into two undo steps at
// the t.
bool inWord(QChar c) { return c.isLetterOrNumber() || c == QChar('\''); }
}  // namespace

bool Document::active() const { return m_application && m_application->m_active.lock().get() == this; }

// The selection belongs to the application and describes the active document; for another document
// an empty span is returned instead of positions from the wrong text.
Span Document::selectionSpan() const {
    if (!m_application || !m_application->alive() || !active()) return {};
    return {m_application->m_selection.Start(), m_application->m_selection.End()};
}

void Document::record(const StoryChange& change) {
    // Replaying is tested first: the edits an undo makes must land in its reverse step, not in a
    // group or on the undo list.
    if (m_replaying) {
        m_replaying->changes.push_back(change);
        return;
    }
    if (m_groupDepth > 0) {
        m_group.changes.push_back(change);
        return;
    }
    const Span selection = selectionSpan();
    // A change outside a group becomes an unnamed step. The selection is read once, after the
    // change, and serves as both before and after. New work also makes the redo list invalid,
    // since its positions refer to a text that no longer exists.
    m_undo.push_back({QString(), {change}, selection, selection});
    m_redo.clear();
}

Document::UndoGroup::UndoGroup(Document& document, QString name) : m_document(document) {
    // Groups nest by depth. The outermost one sets the name and the selection to return to; names
    // given by inner groups are dropped.
    if (m_document.m_groupDepth++ == 0) m_document.m_group = {std::move(name), {}, m_document.selectionSpan(), {}};
}

Document::UndoGroup::~UndoGroup() {
    Document& d = m_document;
    // An inner group leaves its changes to the outer one, and a group that changed nothing adds no
    // step and keeps the redo list.
    if (--d.m_groupDepth > 0 || d.m_group.changes.empty()) return;
    UndoStep step = std::move(d.m_group);
    d.m_group = {};
    step.selectionAfter = d.selectionSpan();
    d.m_redo.clear();
    UndoStep* last = d.m_undo.empty() ? nullptr : &d.m_undo.back();
    // A step joins the open one before it of its name when it starts where that one left the caret.
    const auto follows = [&] { return last && last->open && last->name == step.name && last->selectionAfter == step.selectionBefore; };
    bool joins = false;
    if (step.name == kTypingStep) {
        // Typing replaces what was selected and then inserts: the insertion comes last.
        const auto typed = std::find_if(step.changes.rbegin(), step.changes.rend(),
                                        [](const StoryChange& c) { return !c.formatOnly && c.inserted > 0; });
        // Reads the typed text back from the story, which works because the insertion was the
        // group's last change to the text and still stands at its recorded place.
        const QString text = typed == step.changes.rend() ? QString() : d.m_story.text(typed->start, typed->start + typed->inserted);
        if (!text.isEmpty()) {
            step.lastTyped = text.back();
            // A new step starts where a word begins. Typing "to be" gives "to " and "be": the
            // space joins because o is in a word, but b follows a space and so starts afresh.
            joins = follows() && !(!inWord(last->lastTyped) && inWord(text.front()));
        }
    } else if (step.name == kBackspaceStep) {
        joins = follows();
    }
    if (!joins) {
        // Steps with other names, or with none, end here and stand alone.
        d.m_undo.push_back(std::move(step));
        return;
    }
    // The earlier step keeps its own selection before, so one Undo goes back to where the whole
    // run of typing began.
    last->changes.insert(last->changes.end(), step.changes.begin(), step.changes.end());
    last->selectionAfter = step.selectionAfter;
    last->lastTyped = step.lastTyped;
}

// Takes the last step of one list, undoes it on the story and puts its opposite on the other list.
// Undo and Redo are the same work with the lists exchanged.
void Document::revert(std::vector<UndoStep>& from, std::vector<UndoStep>& to) {
    UndoStep step = std::move(from.back());
    from.pop_back();
    // The two selections change places, so reverting this reverse step brings back the selection
    // that followed the original edit.
    UndoStep reverse{step.name, {}, step.selectionAfter, step.selectionBefore, step.lastTyped, false};
    // New typing after an Undo or a Redo is a step of its own, not part of one gone over.
    if (!from.empty()) from.back().open = false;
    if (!to.empty()) to.back().open = false;
    // From here record() collects the story's changes in the reverse step.
    m_replaying = &reverse;
    try {
        // Last change first, because a change's positions hold for the text as it stood just after
        // it.
        for (auto it = step.changes.rbegin(); it != step.changes.rend(); ++it) {
            if (it->formatOnly) {
                m_story.restoreFormats(it->start, it->before);
                continue;
            }
            // With start 5, 3 characters inserted and "ab" before, positions 5 to 8 go and "ab"
            // comes back at 5.
            m_story.remove(it->start, it->start + it->inserted);
            m_story.insertPiece(it->start, it->before);
        }
    } catch (...) {
        // The pointer refers to a local object, so it must be cleared before leaving, or the next
        // edit would write to a step that no longer exists.
        m_replaying = nullptr;
        throw;
    }
    m_replaying = nullptr;
    to.push_back(std::move(reverse));
    SetSaved(false);
    if (active()) m_application->m_selection.SetRange(step.selectionBefore.start, step.selectionBefore.end);
}

bool Document::revert(std::vector<UndoStep>& from, std::vector<UndoStep>& to, qint32 times) {
    check();
    for (qint32 i = 0; i < times; ++i) {
        // Steps already reverted stay reverted. With two steps on the list and five asked for,
        // both are undone and the result is false.
        if (from.empty()) return false;
        revert(from, to);
    }
    return true;
}

bool Document::Undo(qint32 times) { return revert(m_undo, m_redo, times); }
bool Document::Redo(qint32 times) { return revert(m_redo, m_undo, times); }

void Document::UndoClear() {
    check();
    m_undo.clear();
    m_redo.clear();
}

word::Application& Document::Application() const {
    check();
    return *m_application;
}

// Raises when the document has no application, and otherwise leaves the decision to the
// application's own check.
void Document::check() const {
    if (!m_application) Application::raiseEnded();
    m_application->check();
}

QString Document::Name() const {
    check();
    return QFileInfo(m_fullName).fileName();
}

QString Document::Path() const {
    check();
    // A name without a slash belongs to a document never saved, so it has no path; Save() goes by
    // the same test.
    return m_fullName.contains(QChar('/')) ? QFileInfo(m_fullName).absolutePath() : QString();
}

RangePtr Document::Range() { return Range(0, m_story.length()); }
// Requires that a shared_ptr already owns the document, as shared_from_this() fails otherwise.
RangePtr Document::Range(qint32 start, qint32 end) { return std::make_shared<word::Range>(shared_from_this(), start, end); }

// Works out the format for text typed at a position: the character's look from a neighbour,
// alignment and style from the paragraph, and table depth from the place itself.
CharFormat Document::typingFormat(qint32 position) const {
    const qint32 length = m_story.length();
    CharFormat f = m_story.formatAt(std::min(position, length - 1));
    if (position > 0) {
        const QChar before = m_story.at(position - 1);
        // Typing continues the text before it, but at the start of a paragraph or cell it takes
        // the look of what follows, since the mark before belongs to the previous one.
        if (before != kParagraphMark && before != kCellEnd) f = m_story.formatAt(position - 1);
    }
    const CharFormat paragraph = m_story.paragraphFormatAt(position);
    f.alignment = paragraph.alignment;
    f.style = paragraph.style;
    f.tableLevel = position < length ? m_story.formatAt(position).tableLevel : 0;
    if (position < length && m_story.at(position) == kCellEnd && m_story.formatAt(position).rowEnd)
        f.tableLevel = std::max(0, f.tableLevel - 1);   // after a row's end mark lies the next paragraph
    // These describe a cell mark, not its text. Carried over, they would turn typed characters
    // into row ends or merged cells. The revision is cleared because insertMarked() sets its own.
    f.rowEnd = false;
    f.cellWidth = CharFormat{}.cellWidth;
    f.gridSpan = 1;
    f.verticalMerge = 0;
    f.revision = {};
    return f;
}

namespace {
// Types above 0 forbid the edit. Type 0 passes, but insertMarked() and deleteText() then track it
// whatever the tracking switch says, and -1 is no protection.
void refuseProtected(qint32 protection) {
    if (protection > 0)
        rt::raise(err::CommandNotAvailable, QStringLiteral("This method or property is not available because the document is protected."));
}
}  // namespace

qint32 Document::ProtectionType() const {
    check();
    return m_protection;
}

void Document::Protect(qint32 type, const QString& password, bool enforceStyleLock) {
    check();
    // A style lock alone leaves the type at -1, so it can be followed by another Protect without
    // an Unprotect in between.
    if (m_protection != -1)
        rt::raise(err::CommandNotAvailable, QStringLiteral("This method or property is not available because the document is already protected."));
    // No protection type with the style lock restricts the formatting alone (again, when
    // it did already).
    if (type < -1 || type > 3 || (type == -1 && !enforceStyleLock))
        rt::raise(err::ValueOutOfRange, QStringLiteral("Value out of range"));
    m_protection = type;
    m_enforceStyle = enforceStyleLock;
    m_password = password;
}

void Document::Unprotect(const QString& password) {
    check();
    if (m_protection == -1 && !m_enforceStyle)
        rt::raise(err::CommandNotAvailable, QStringLiteral("The Unprotect method or property is not available because this command is not available for reading."));
    // When no password was set, whatever is given is accepted; a set one must match exactly, case
    // included.
    if (!m_password.isEmpty() && password != m_password) rt::raise(err::PasswordIncorrect, QStringLiteral("The password is incorrect."));
    m_protection = -1;
    m_enforceStyle = false;
    m_password.clear();
}

void Document::insertText(qint32 position, const QString& text, const CharFormat& format) {
    const QString clean = normalizeBreaks(text);
    // The run's length is taken after the breaks are normalized, as it has to match the text that
    // goes in.
    insertMarked(position, Piece{clean, {{qint32(clean.size()), format}}});
}

void Document::insertFormatted(qint32 position, const QString& text, const std::vector<CharFormat>& formats) {
    insertMarked(position, Story::formatted(text, formats));
}

void Document::insertMarked(qint32 position, Piece piece) {
    check();
    refuseProtected(m_protection);
    // Nothing follows the story's last paragraph mark (the Windows rule): text for its end
    // goes in front of it.
    if (m_story.length() > 0) position = std::min(position, m_story.length() - 1);
    const bool tracked = m_story.trackRevisions || m_protection == 0;
    // Without tracking the mark is empty, and it still replaces the one in the piece's formats, so
    // text copied from a revision doesn't bring that revision along.
    RevisionMark mark = tracked ? RevisionMark{RevisionType::Insert, m_application->UserName(), rt::now()} : RevisionMark{};
    // Typing on after one's own insertion continues it: one revision, not one per second's tick.
    if (tracked && position > 0) {
        const RevisionMark before = m_story.formatAt(position - 1).revision;
        if (before.type == RevisionType::Insert && before.author == mark.author) mark = before;
    }
    for (FormatRun& run : piece.runs) run.format.revision = mark;
    if (tracked && !m_trackedEditors.contains(mark.author, Qt::CaseInsensitive)) m_trackedEditors << mark.author;
    m_story.insertPiece(position, piece);
    SetSaved(false);
    // The new text hasn't been checked, so earlier checks of spelling and grammar no longer count.
    m_spellingChecked = m_grammarChecked = false;
}

void Document::deleteText(qint32 start, qint32 end) {
    check();
    // The story's last paragraph mark cannot be deleted (the Windows rule): a deletion that
    // takes it leaves it standing.
    end = std::min(end, m_story.length() - 1);
    // In a story of length 10, deleting 4 to 10 becomes 4 to 9 and the mark at 9 stays. An empty
    // range ends here, before protection is looked at, so it raises nothing in a protected
    // document.
    if (start >= end) return;
    refuseProtected(m_protection);
    SetSaved(false);
    // A tracked deletion makes a change per character, and the group turns them into one undo
    // step.
    UndoGroup group(*this, QString());
    if (!m_story.trackRevisions && m_protection != 0) {
        m_story.remove(start, end);
        return;
    }
    // Text this author inserted goes at once; the rest is marked deleted and stays.
    const RevisionMark mark{RevisionType::Delete, m_application->UserName(), rt::now()};
    // Runs backwards so a removal doesn't shift the characters still to be visited. A character
    // already marked deleted keeps its earlier mark.
    for (qint32 p = end - 1; p >= start; --p) {
        const CharFormat f = m_story.formatAt(p);
        if (f.revision.type == RevisionType::Insert) m_story.remove(p, p + 1);
        else if (f.revision.type == RevisionType::None) m_story.applyFormat(p, p + 1, [&](CharFormat& c) { c.revision = mark; });
    }
}

bool Document::ShowRevisions() const { return m_window ? m_window->View().ShowRevisionsAndComments : m_showRevisions; }

void Document::SetShowRevisions(bool on) {
    check();
    // Kept in the document as well, for the time when it has no window to ask.
    m_showRevisions = on;
    if (!m_window) return;
    m_window->View().ShowRevisionsAndComments = on;
    m_window->refresh();
}

namespace {
// A tracked change kept or undone in the story: the deleted text goes, or the inserted text
// stays unmarked (accepting); the inserted text goes, or the deleted text comes back
// (rejecting).
void settleRevision(Story& story, const RevisionSpan& span, bool accept) {
    if (span.mark.type == (accept ? RevisionType::Delete : RevisionType::Insert)) story.remove(span.start, span.end);
    else story.applyFormat(span.start, span.end, [](CharFormat& f) { f.revision = {}; });
}
}  // namespace

void Document::AcceptAllRevisions() {
    check();
    UndoGroup group(*this, QString());
    // The spans are copied before the story changes and handled last first. With deletions at 2 to
    // 5 and 8 to 10, removing the second leaves the first where it was; the other order would
    // shift it.
    for (const RevisionSpan& span : [&] { auto v = m_story.revisions(0, m_story.length()); std::reverse(v.begin(), v.end()); return v; }())
        settleRevision(m_story, span, true);
}

void Document::RejectAllRevisions() {
    check();
    UndoGroup group(*this, QString());
    // Taken in reverse for the same reason, here because rejected insertions are removed.
    auto spans = m_story.revisions(0, m_story.length());
    std::reverse(spans.begin(), spans.end());
    for (const RevisionSpan& span : spans) settleRevision(m_story, span, false);
}

std::shared_ptr<Window> Document::ActiveWindow() const {
    check();
    if (!m_window) rt::raise(err::CommandNotAvailable, QStringLiteral("This command is not available because the document has no window."));
    return m_window;
}

void Document::Activate() {
    check();
    m_application->activate(shared_from_this());
}

// Changes the name and format the document goes by; nothing is written.
void Document::setFile(const QString& fullName, SaveFormat format) {
    m_fullName = fullName;
    m_format = format;
}

void Document::Save() {
    check();
    if (!m_fullName.contains(QChar('/'))) rt::raise(err::CommandNotAvailable, QStringLiteral("The document has never been saved."));
    saveDocument(*this, m_fullName, m_format, {});
    // ---- A template keeps its key bindings beside it (TemplateKeyFile.h).
    if (IsTemplateFile(m_fullName)) SaveTemplateKeyBindings(m_fullName);
    if (const auto project = MacroProjectOf(m_fullName)) SaveMacroProject(*project);
    // Set last, so a document whose text, keys or macros failed to save still reads as not saved.
    m_saved = true;
}

// Changed key bindings count as unsaved work even when the text itself is saved.
bool Document::Saved() const { return m_saved && !TemplateKeyBindingsChanged(m_fullName); }

void Document::SaveAs(const QString& fileName, SaveFormat format, const SaveOptions& options) {
    check();
    // Made absolute first, so a relative name is compared in the same form as the open documents'
    // full names.
    const QString full = QFileInfo(fileName).absoluteFilePath();
    for (const DocumentPtr& other : m_application->m_documents.m_documents)
        if (other.get() != this && other->m_fullName.compare(full, Qt::CaseInsensitive) == 0)
            rt::raise(err::SameNameAsOpenDocument, QStringLiteral("Word cannot give a document the same name as an open document."));
    saveDocument(*this, full, format, options);
    // A text copy leaves the document as it was; a native or rich-text save renames it, as
    // the user's own Save As does whatever the type.
    if (format != SaveFormat::Text || options.renamesDocument) {
        // Must come before setFile(), which overwrites the old name needed to find the project.
        RenameMacroProject(m_fullName, full);
        setFile(full, format);
        if (const auto project = MacroProjectOf(full)) SaveMacroProject(*project);
        m_saved = true;
    }
    if (m_window) m_window->refresh();
}

void Document::PrintTo(QPrinter& printer) {
    check();
    // Prints from a view of its own, so the one on screen isn't laid out again for paper. It
    // borrows the window's settings when there is a window.
    StoryView view(*this);
    if (m_window) view.setSettings(m_window->widget()->settings());
    view.catchUp();
    // The size is in points, 72 to the inch, and leaves out the margins: a printable width of 6.5
    // inches gives 468.
    layOutForPaper(*view.document(), printer.pageLayout().paintRect(QPageLayout::Point).size())->print(&printer);
}

void Document::PrintOut(const QString& outputFileName) {
    check();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(outputFileName);
    PrintTo(printer);
    if (!QFileInfo::exists(outputFileName)) rt::raise(err::CommandNotAvailable, QStringLiteral("The document could not be printed to ") + outputFileName);
}

void Document::PrintOutOn(const QString& printerName) {
    check();
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(printerName);
    printer.setDocName(Name());
    // Tested before printing; a failure during the job is looked for afterwards in the printer's
    // state.
    if (!printer.isValid()) rt::raise(err::CommandNotAvailable, QStringLiteral("There is no printer named ") + printerName);
    PrintTo(printer);
    if (printer.printerState() == QPrinter::Error)
        rt::raise(err::CommandNotAvailable, QStringLiteral("The document could not be printed on ") + printerName);
}

bool Document::Close(bool saveChanges) {
    check();
    bool cancel = false;
    // Handlers receive the flag by reference. When it is set the document stays open and nothing
    // has been saved or released.
    m_application->DocumentBeforeClose.fire(shared_from_this(), cancel);
    if (cancel) return false;
    // Saved before the window and projects go, so a save that raises leaves the document open and
    // whole.
    if (saveChanges && !m_saved) Save();
    m_window.reset();
    CloseMacroProjects(m_fullName, AttachedTemplate());
    m_application->closed(this);
    return true;
}

std::shared_ptr<Table> Document::AddTable(const RangePtr& at, qint32 rows, qint32 columns) {
    check();
    if (rows < 1 || columns < 1 || rows > 32767 || columns > 63) rt::raise(err::ValueOutOfRange, QStringLiteral("Value out of range"));
    qint32 position = at->Start();
    // A table begins a paragraph of its own.
    if (position > 0 && m_story.at(position - 1) != kParagraphMark && m_story.at(position - 1) != kCellEnd) {
        // In the middle of a paragraph at 7, the mark goes in at 7 and the table begins at 8.
        insertText(position, QString(kParagraphMark), typingFormat(position));
        ++position;
    }
    CharFormat f = typingFormat(position);
    // Inside a cell the level is one deeper than the cell's own, which makes the table nested.
    const qint32 level = f.tableLevel + 1;
    QString text;
    std::vector<CharFormat> formats;
    f.tableLevel = level;
    for (qint32 r = 0; r < rows; ++r) {
        // Runs one past the last column because a row ends in a mark of its own: 2 rows of 3
        // columns make 2 times 4, or 8 marks.
        for (qint32 c = 0; c <= columns; ++c) {
            CharFormat mark = f;
            mark.rowEnd = c == columns;
            // The total width is shared equally, so 3 columns get 144 each.
            mark.cellWidth = 432.0 / columns;
            text += kCellEnd;
            formats.push_back(mark);
        }
    }
    m_story.insertFormatted(position, text, formats);
    SetSaved(false);
    const auto whole = Range();
    // Table objects go by their number within a level, from 1, so the new table is found by
    // looking for the span that holds its first position.
    const auto spans = m_story.tables(0, m_story.length(), level);
    for (size_t i = 0; i < spans.size(); ++i)
        if (spans[i].start <= position && position < spans[i].end) return std::make_shared<Table>(whole, level, qint32(i + 1));
    rt::raise(err::CommandNotAvailable, QStringLiteral("The table could not be made."));
}

Items<word::Range> Document::SpellingErrors() {
    check();
    reloadChangedDictionaries();
    std::vector<RangePtr> out;
    for (const Span& w : wordSpans(m_story.text(), 0, m_story.length())) {
        // A word's span can include the spaces after it; they are trimmed so that the range
        // returned covers the word alone.
        qint32 end = w.end;
        while (end > w.start && m_story.at(end - 1) == QChar(' ')) --end;
        const QString text = m_story.text(w.start, end);
        // Numbers and punctuation aren't spelled, so a span that doesn't begin with a letter is
        // passed over.
        if (text.isEmpty() || !text.at(0).isLetter()) continue;
        const CharFormat f = m_story.formatAt(w.start);
        // Hidden and deleted text is left out, judged by the format of the word's first character.
        if (f.hidden || f.revision.type == RevisionType::Delete) continue;
        if (!spelledRight(text)) out.push_back(Range(w.start, end));
    }
    return Items<word::Range>(std::move(out));
}

void Document::CheckSpelling() {
    check();
    if (SpellingErrors().Count() > 0) runDialog(kSpellingDialog, [this] { return showSpellingDialog(*this); });
    // Set whatever the dialog returned, and cleared again by the next insertion.
    m_spellingChecked = true;
}

Items<Section> Document::Sections() {
    check();
    std::vector<std::shared_ptr<Section>> out;
    qint32 from = 0;
    for (qint32 p = 0; p < m_story.length(); ++p)
        if (m_story.at(p) == kSectionBreak) {
            // The break belongs to the section it ends. In a story of length 20 with a break at 9,
            // the sections are 0 to 10 and 10 to 20; with no break there is one section.
            out.push_back(std::make_shared<Section>(Range(from, p + 1)));
            from = p + 1;
        }
    out.push_back(std::make_shared<Section>(Range(from, m_story.length())));
    return Items<Section>(std::move(out));
}

// ---- Bookmarks

const BookmarkEntry& Bookmark::entry() const {
    // Looked up by name each time, so a handle to a bookmark deleted meanwhile raises instead of
    // giving old positions.
    m_document->check();
    const BookmarkEntry* b = m_document->story().bookmark(m_name);
    if (!b) rt::raise(err::RequestedMemberMissing, QStringLiteral("The requested member of the collection does not exist."));
    return *b;
}
qint32 Bookmark::Start() const { return entry().start->position(); }
// Never less than the start, even if edits have moved the two ends past each other.
qint32 Bookmark::End() const { return std::max(entry().end->position(), entry().start->position()); }
// Moving the start past the end takes the end along: for 5 to 8, a start of 12 gives 12 to 12.
// SetEnd() mirrors this, so an end of 3 gives 3 to 3.
void Bookmark::SetStart(qint32 position) { m_document->story().addBookmark(m_name, position, std::max(position, End())); }
void Bookmark::SetEnd(qint32 position) { m_document->story().addBookmark(m_name, std::min(Start(), position), position); }
RangePtr Bookmark::Range() const { return m_document->Range(Start(), End()); }
void Bookmark::Select() { Range()->Select(); }
void Bookmark::Delete() {
    // Called for its checks alone, so deleting a bookmark that is gone raises.
    entry();
    m_document->story().removeBookmark(m_name);
}

qint32 Bookmarks::Count() const {
    m_document->check();
    return qint32(m_document->story().bookmarks().size());
}
bool Bookmarks::Exists(const QString& name) const {
    m_document->check();
    return m_document->story().bookmark(name) != nullptr;
}
std::shared_ptr<Bookmark> Bookmarks::Item(const QString& name) const {
    if (!Exists(name)) rt::raise(err::RequestedMemberMissing, QStringLiteral("The requested member of the collection does not exist."));
    // The handle takes the name as stored in the story, not as the caller spelled it.
    return std::make_shared<Bookmark>(m_document, m_document->story().bookmark(name)->name);
}
std::shared_ptr<Bookmark> Bookmarks::Item(qint32 index) const { return all().Item(index); }
// A list made at the time of the call; bookmarks added later don't appear in it.
Items<Bookmark> Bookmarks::all() const {
    m_document->check();
    std::vector<std::shared_ptr<Bookmark>> out;
    for (const BookmarkEntry& b : m_document->story().bookmarks()) out.push_back(std::make_shared<Bookmark>(m_document, b.name));
    return Items<Bookmark>(std::move(out));
}
std::shared_ptr<Bookmark> Bookmarks::Add(const QString& name, const RangePtr& range) {
    m_document->check();
    // A first letter or underscore plus up to 39 letters, digits or underscores, so 40 characters
    // at most.
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,39}$"));
    if (!valid.match(name).hasMatch()) rt::raise(err::CommandNotAvailable, QStringLiteral("Bad bookmark name."));
    m_document->story().addBookmark(name, range->Start(), range->End());
    return std::make_shared<Bookmark>(m_document, name);
}

// ---- Revisions

Revision::Revision(DocumentPtr document, qint32 index, RevisionSpan span)
    : m_document(std::move(document)), m_index(index), m_span(std::move(span)) {}
qint32 Revision::Index() const {
    // With this fault switched on, the second revision reports index 1, the same as the first.
    const bool duplicate = m_document->Application().faults().duplicateRevisionIndex && m_index == 2;
    return duplicate ? 1 : m_index;
}

RangePtr Revision::Range() const {
    // This fault gives a range whose ends are exchanged: a span of 4 to 9 reports start 9 and end
    // 4.
    if (m_document->Application().faults().revisionStartAfterEnd)
        return word::Range::reporting(m_document, m_span.end, m_span.start);
    return m_document->Range(m_span.start, m_span.end);
}
// Accepting changes the document as any edit does: a draft whose only change is an
// accepted revision is no untouched draft.
void Revision::Accept() {
    m_document->check();
    Document::UndoGroup step(*m_document, QString());
    // The span holds the positions from when the revision was fetched, so an edit in front of it
    // calls for fetching it again.
    settleRevision(m_document->story(), m_span, true);
    m_document->SetSaved(false);
}
namespace {
// The other half of a replacement: the insertion that follows or goes before a deletion by
// the same author, or the deletion beside an insertion; nothing when the span stands alone.
std::optional<RevisionSpan> replacementPartner(const Story& story, const RevisionSpan& span) {
    const RevisionType other = span.mark.type == RevisionType::Delete ? RevisionType::Insert
                               : span.mark.type == RevisionType::Insert ? RevisionType::Delete
                                                                         : RevisionType::None;
    if (other == RevisionType::None) return std::nullopt;
    const auto partnerAt = [&](qint32 position) -> std::optional<RevisionSpan> {
        if (position < 0 || position >= story.length()) return std::nullopt;
        const RevisionMark mark = story.formatAt(position).revision;
        if (mark.type != other || mark.author != span.mark.author) return std::nullopt;
        // The neighbouring character shows that a partner exists; this search finds its full
        // extent.
        for (const RevisionSpan& s : story.revisions(0, story.length()))
            if (s.start <= position && position < s.end) return s;
        return std::nullopt;
    };
    // The text after is tried first: for a span of 4 to 8, position 8 and then position 3.
    if (auto after = partnerAt(span.end)) return after;
    return partnerAt(span.start - 1);
}
}  // namespace

// Rejecting either half of a replacement restores what it replaced: the deleted text comes
// back and the text put in its place goes.
void Revision::Reject() {
    m_document->check();
    Story& story = m_document->story();
    Document::UndoGroup step(*m_document, QString());
    std::vector<RevisionSpan> halves{m_span};
    // The partner is looked for before anything is settled, while the positions still hold. For a
    // deletion at 4 to 8 and an insertion at 8 to 11, the insertion is removed first and then 4 to
    // 8 loses its mark.
    if (const auto partner = replacementPartner(story, m_span)) halves.push_back(*partner);
    // The later half first, so the earlier one's positions hold.
    std::sort(halves.begin(), halves.end(), [](const RevisionSpan& a, const RevisionSpan& b) { return a.start > b.start; });
    for (const RevisionSpan& half : halves) settleRevision(story, half, false);
    m_document->SetSaved(false);
}

// ---- Custom document properties

CustomProperty& CustomDocumentProperty::entry() const {
    m_document->check();
    // Names match without regard to case. The reference returned points into the story's own list,
    // which is how SetValue() changes the stored value.
    for (CustomProperty& p : m_document->story().customProperties())
        if (p.name.compare(m_name, Qt::CaseInsensitive) == 0) return p;
    rt::raise(rt::err::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
}
QVariant CustomDocumentProperty::Value() const { return entry().value; }
void CustomDocumentProperty::SetValue(const QVariant& value) {
    entry().value = value;
    m_document->SetSaved(false);
}
qint32 CustomDocumentProperty::Type() const { return entry().type; }
void CustomDocumentProperty::Delete() {
    // Raises for a missing name, where the removal below would quietly do nothing.
    entry();
    std::erase_if(m_document->story().customProperties(),
                  [&](const CustomProperty& p) { return p.name.compare(m_name, Qt::CaseInsensitive) == 0; });
}

qint32 CustomDocumentProperties::Count() const {
    m_document->check();
    return qint32(m_document->story().customProperties().size());
}
std::shared_ptr<CustomDocumentProperty> CustomDocumentProperties::Item(const QString& name) const {
    auto p = std::make_shared<CustomDocumentProperty>(m_document, name);
    p->Type();   // raises for a name that is not there
    return p;
}
std::shared_ptr<CustomDocumentProperty> CustomDocumentProperties::Item(qint32 index) const {
    // Positions count from 1, so index 1 reads element 0, and 0 is refused.
    if (index < 1 || index > Count()) rt::raise(rt::err::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
    return std::make_shared<CustomDocumentProperty>(m_document, m_document->story().customProperties()[size_t(index - 1)].name);
}
std::shared_ptr<CustomDocumentProperty> CustomDocumentProperties::Add(const QString& name, bool linkToContent,
                                                                      const QVariant& value, qint32 type) {
    m_document->check();
    auto& list = m_document->story().customProperties();
    // Refuses a name differing from an existing one in case alone, since lookups couldn't tell the
    // two apart.
    for (const CustomProperty& p : list)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            rt::raise(rt::err::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
    list.push_back({name, value, type});
    m_document->SetSaved(false);
    return std::make_shared<CustomDocumentProperty>(m_document, name);
}

}  // namespace word
