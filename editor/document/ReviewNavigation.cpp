// The change-tracking view of a review, and moving through the visible revisions, the
// MT-review error marks and the pending-reason marks, wrapping at the document's end.
#include "editor/document/DocumentTrace.h"
#include "editor/document/StateManager.h"
#include "editor/document/clsDocument.h"
#include "platform/runtime/Convert.h"
#include "platform/word/Application.h"

using trace::Procedure;

namespace editor {

namespace {
// Lets a user step through a review's visible revisions and bookmarked marks, reject a revision,
// and choose whose markup the window shows. The highlight commands first ask refused whether the
// work-queue mode allows them, then offer each visible candidate to a Choice and select the
// winner. The current selection is thus the only position carried from one command to the next.
// The configure and toggle methods bring the reviewer list up to date before they look up or hide
// single reviewers. DeletedTextMark is shared state: ToggleDisplayedRevisions flips it, and
// revisionIsVisible reads it when navigation decides what counts.
constexpr qint32 vbSystemModal = 4096;
const QStringList kErrorMarks = {QStringLiteral("norvanev10bkmk"), QStringLiteral("norvanebkmk")};
const QStringList kPendingReasonMarks = {QStringLiteral("rerazavo10diruze")};

// Only the start of the name is compared, ignoring case, so a bookmark may carry any tail:
// "NorvaneBkmk12" matches the second error prefix.
bool isMark(const QString& name, const QStringList& prefixes) {
    for (const QString& prefix : prefixes)
        if (name.startsWith(prefix, Qt::CaseInsensitive)) return true;
    return false;
}

// The next item after the position, else the first of all (previous: the one before,
// else the last); among equal starts the one met first wins. Empty when there is none.
template <class Key>
struct Choice {
    // The direction turns every comparison round; the position itself is excluded, so an item
    // starting exactly there is never the near one.
    bool next;
    qint32 position;
    // The wrap item is the outermost seen so far, the smallest start going forward and the largest
    // going back; the near item is the closest one strictly beyond the position.
    std::optional<std::pair<qint32, Key>> wrap, near;
    // Each candidate is weighed against both holders, so the items may come in any order. Going
    // forward from 50 with starts 80, 10 and 60, wrap goes from 80 to 10 and near from 80 to 60,
    // so 60 is chosen. From 80 nothing lies beyond, near stays empty and 10 is chosen.
    void consider(qint32 start, const Key& key) {
        if (!wrap || (next ? start < wrap->first : start > wrap->first)) wrap = {start, key};
        // A strict comparison with the position is what moves the user on: with "at or after" the
        // item already selected would be found again at every call.
        if ((next ? start > position : start < position) && (!near || (next ? start < near->first : start > near->first)))
            near = {start, key};
    }
    // The wrap item is used only when nothing lies beyond the position, which is the step round
    // the document's end or beginning.
    std::optional<Key> chosen() const {
        if (near) return near->second;
        if (wrap) return wrap->second;
        return std::nullopt;
    }
};

// The bracket in front of a mark and behind it belong to the selection.
word::RangePtr withBrackets(word::Document& document, const word::RangePtr& range) {
    // The two brackets are looked for independently. In "a [bc] d" a mark from 3 to 5 has the
    // bracket at 2 before it and the one at 5 behind it, so the range returned runs from 2 to 6.
    qint32 start = range->Start(), end = range->End();
    const QString text = document.Range()->Text();
    // The test for a start above zero keeps the index from becoming negative. The end needs no
    // such test, as mid gives an empty string past the text.
    if (start > 0 && text.mid(start - 1, 1) == QStringLiteral("[")) --start;
    if (text.mid(end, 1) == QStringLiteral("]")) ++end;
    return document.Range(start, end);
}
}  // namespace

word::Application& clsDocument::wordApplication() const { return doc().Application(); }

// Returns true once the user has been told no, and the caller must then stop. The missing document
// is tested first, so that message wins over the mode's. Commands on pending reasons are barred in
// the two MT review modes, the others in Normal mode.
bool clsDocument::refused(const QString& command, bool pendingReasons) {
    QString text;
    const WorkQueueModeType mode = m_services.settings.WorkQueueMode();
    if (!m_objCurrentDoc)
        text = command + " is only available when a document is loaded.";
    else if (pendingReasons && mode == WorkQueueModeType::MTReviewCurrent)
        text = command + " is not available in MT Review of Current Mode.";
    else if (pendingReasons && mode == WorkQueueModeType::MTReviewOriginal)
        text = command + " is not available in MT Review of Original Mode.";
    else if (!pendingReasons && mode == WorkQueueModeType::Normal)
        text = command + " is not available in Transcription Mode.";
    // The empty text stands for permission, so a new reason to refuse needs only another branch
    // that sets it.
    if (text.isEmpty()) return false;
    modAppTrace::MsgBox(text, vbSystemModal, QString(), 3);
    return true;
}

// A range without a revision shows none: no failure to log.
bool clsDocument::revisionIsVisible(const word::RangePtr& range) {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.revisionIsVisible"));
    return proc.logged([&] {
        proc.step();
        // Tested first because the last return reads Item(1), which needs at least one revision.
        if (range->Revisions().Count() == 0) return false;
        // With a nonzero DeletedTextMark only the font decides. With zero, a range whose first
        // revision is of type 2 is not visible either. Hidden must be exactly 0; any other value
        // counts as hidden.
        if (wordApplication().Options().DeletedTextMark != 0) return range->Font()->Hidden() == 0;
        return range->Font()->Hidden() == 0 && range->Revisions().Item(1)->Type() != 2;
    });
}

void clsDocument::highlightRevision(const QString& command, bool next) {
    Procedure proc(editorContext(), next ? QStringLiteral("clsDocument.HighlightNextQARevision")
                                         : QStringLiteral("clsDocument.HighlightPrevQARevision"));
    proc.logged([&] {
        if (refused(command)) return;
        proc.step();
        word::Application& app = wordApplication();
        // Selecting a revision puts the selection's start at the revision's start, so the next
        // call begins its search from there.
        Choice<qint32> choice{next, app.Selection().Range()->Start(), {}, {}};
        for (const auto& revision : app.ActiveDocument()->Revisions()) {
            const word::RangePtr range = revision->Range();
            const qint32 start = range->Start();
            // A revision that fails the test is not offered at all, so it can be neither the next
            // stop nor the one wrapped to.
            if (revisionIsVisible(range)) choice.consider(start, revision->Index());
        }
        // The index noted in the loop is looked up again here, so nothing in between may add or
        // remove revisions. Without a visible revision the selection stays as it was.
        if (const auto index = choice.chosen()) app.ActiveDocument()->Revisions().Item(*index)->Range()->Select();
    });
}

void clsDocument::HighlightNextQARevision() { highlightRevision(QStringLiteral("'Highlight Next Revision'"), true); }

void clsDocument::HighlightPrevQARevision() { highlightRevision(QStringLiteral("'Hightlight Previous Revision'"), false); }

void clsDocument::RejectRevision() {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.RejectRevision"));
    proc.logged([&] {
        if (refused(QStringLiteral("'Undo Selected Revision'"))) return;
        proc.step();
        // Rejection acts on the selection alone, so the user normally comes here from one of the
        // highlight commands.
        const word::RangePtr selected = wordApplication().Selection().Range();
        if (!revisionIsVisible(selected)) return;
        const auto revisions = selected->Revisions();
        // Items count from 1, and the visibility test has shown that there is at least one. Only
        // the last is rejected in a call: with three revisions in the selection that is Item(3).
        revisions.Item(revisions.Count())->Reject();
    });
}

void clsDocument::highlightMark(const QString& command, const QStringList& prefixes, bool next, bool pendingReasons) {
    // Builds the name of the public command for the trace, for instance
    // clsDocument.HighlightNextPR when both flags are true.
    Procedure proc(editorContext(), "clsDocument.Highlight" + QString(next ? "Next" : "Previous") +
                                        (pendingReasons ? "PR" : "MTRC"));
    proc.logged([&] {
        if (refused(command, pendingReasons)) return;
        proc.step();
        word::Application& app = wordApplication();
        word::Selection& selection = app.Selection();
        // For a mark at 10 with its bracket at 9, the earlier selection starts at 9. Raised to 10,
        // the position no longer lies before the mark, and the forward search leaves it behind.
        qint32 position = selection.Range()->Start();
        // A mark selected before begins at its bracket: its own start is one further.
        if (selection.Text().startsWith(QLatin1Char('['))) ++position;
        word::DocumentPtr active = app.ActiveDocument();
        // Bookmarks are remembered by name, since that is how the chosen one is fetched again
        // below.
        Choice<QString> choice{next, position, {}, {}};
        for (const auto& mark : active->Bookmarks().all())
            if (isMark(mark->Name(), prefixes) && mark->Range()->Font()->Hidden() == 0)
                choice.consider(mark->Start(), mark->Name());
        if (const auto name = choice.chosen()) withBrackets(*active, active->Bookmarks().Item(*name)->Range())->Select();
    });
}

void clsDocument::HighlightNextMTRC() { highlightMark(QStringLiteral("'Highlight Next Error'"), kErrorMarks, true, false); }

void clsDocument::HighlightPreviousMTRC() {
    highlightMark(QStringLiteral("'Highlight Previous Error'"), kErrorMarks, false, false);
}

// The last argument swaps the mode check: this command works in Normal mode, where the error
// commands are refused.
void clsDocument::HighlightNextPR() {
    highlightMark(QStringLiteral("'Highlight Next Pending Reason'"), kPendingReasonMarks, true, true);
}

void clsDocument::HighlightPreviousPR() {
    highlightMark(QStringLiteral("'Highlight Previous Pending Reason'"), kPendingReasonMarks, false, true);
}

namespace {
// Reviewers count from 1. Only those already in the list are reached, so callers update it first.
void setAllReviewers(word::View& view, bool visible) {
    word::Reviewers& reviewers = view.Reviewers();
    for (qint32 i = 1; i <= reviewers.Count(); ++i) reviewers.Item(i)->Visible = visible;
}
void showReviewer(word::View& view, const QString& login) { view.Reviewers().Item(login)->Visible = true; }
// A reviewer may have graded the dictation, an uploader sent it, without changing a word: no
// markup of theirs to show is no failure of the set-up, which goes on.
void showReviewerWhereListed(const Procedure& proc, word::View& view, const QString& login) {
    try {
        showReviewer(view, login);
    } catch (const rt::Error& e) {
        // Only the missing reviewer is forgiven; any other error goes on to the caller.
        if (e.number() != word::err::ReviewerNotFound) throw;
        traceLine(proc, "The document holds no markup of " + login + " to show.");
    }
}
// Tracking on, the final text with its markup, every author listed.
word::View& trackChangesView(const Procedure& proc, word::Application& app) {
    traceLine(proc, QStringLiteral("Setting track changes view."));
    app.ActiveDocument()->SetTrackRevisions(true);
    word::View& view = app.ActiveWindow()->View();
    view.ShowRevisionsAndComments = true;
    view.RevisionsView = 0;
    // The list has to be current before the callers hide reviewers or look one up by login.
    view.Reviewers().update(*app.ActiveDocument());
    return view;
}
// A reviewer's own edits: the selection touched, only the word processor's user shown.
void showOwnMarkup(word::Application& app, word::View& view) {
    // Collapsing first leaves no selected text for the typed space to replace; the backspace then
    // takes away that same space. Tracking must already be on, as trackChangesView leaves it.
    app.Selection().Collapse(1);
    app.Selection().TypeText(QStringLiteral(" "));
    app.Selection().TypeBackspace();
    // The touch lists the user among the reviewers, with no revision of theirs left.
    view.Reviewers().update(*app.ActiveDocument());
    // Hiding everyone comes before showing the user; the other way round the user would be hidden
    // too.
    setAllReviewers(view, false);
    showReviewer(view, app.UserName());
}
// Swallows rt::Error only; any other exception still leaves the step. Meant for steps whose
// failure must not stop those after them.
template <class F>
void ignoringFailure(F&& step) {
    try {
        step();
    } catch (const rt::Error&) {
    }
}
}  // namespace

void clsDocument::ToggleDisplayedRevisions() {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.ToggleDisplayedRevisions"));
    proc.logged([&] {
        // Both checks return before wordApplication is called, because that reaches the
        // application through the document.
        if (!m_objCurrentDoc) {
            modAppTrace::MsgBox(QStringLiteral("This action is only available when a document is loaded."), vbSystemModal,
                                QString(), 3);
            return;
        }
        if (m_services.settings.WorkQueueMode() == WorkQueueModeType::Normal) {
            modAppTrace::MsgBox(QStringLiteral("This action is not available in Transcription mode."), vbSystemModal,
                                QString(), 3);
            return;
        }
        proc.step();
        word::Application& app = wordApplication();
        word::View& view = app.ActiveWindow()->View();
        view.Reviewers().update(*app.ActiveDocument());
        // The option itself is the toggle's memory. From 0 it goes to 1 with every reviewer shown;
        // from any other value it goes back to 0 with at most two shown. It also changes which
        // revisions the highlight commands stop at.
        if (app.Options().DeletedTextMark == 0) {
            app.Options().DeletedTextMark = 1;
            setAllReviewers(view, true);
        } else {
            app.Options().DeletedTextMark = 0;
            setAllReviewers(view, false);
            // Each reviewer has a guard of their own, so an uploader without markup does not keep
            // the second one from being shown.
            ignoringFailure([&] { showReviewer(view, stateManager().DocumentUploadLogin()); });
            ignoringFailure([&] {
                showReviewer(view, m_services.settings.WorkQueueMode() == WorkQueueModeType::RDR
                                       ? stateManager().CurrentDictationReviewerLogin()
                                       : stateManager().Transcriptionist());
            });
        }
        app.ActiveWindow()->refresh();
    });
}

void clsDocument::ToggleTrackChanges() {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.ToggleTrackChanges"));
    proc.logged([&] {
        proc.step();
        try {
            word::Application& app = wordApplication();
            word::View& view = app.ActiveWindow()->View();
            view.Reviewers().update(*app.ActiveDocument());
            // Looking up an uploader who is not in the list raises ReviewerNotFound, which the
            // handler below turns into a message. Only this reviewer's flag is flipped; the others
            // keep theirs.
            auto reviewer = view.Reviewers().Item(stateManager().DocumentUploadLogin());
            reviewer->Visible = !reviewer->Visible;
            app.ActiveWindow()->refresh();
        } catch (const rt::Error& e) {
            if (e.number() != word::err::ReviewerNotFound) throw;
            // No markup of hers to show is an answer, told in its box: no failure of the program.
            modAppTrace::MsgBox(QStringLiteral("This dictation was never edited by the MT.\r\nNo Track changes are available."),
                                vbSystemModal, QString(), 3);
        }
    });
}

void clsDocument::ConfigureV9RevisionSettings() {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.ConfigureV9RevisionSettings"));
    proc.logged([&] {
        proc.step();
        word::Application& app = wordApplication();
        word::View& view = trackChangesView(proc, app);
        const WorkQueueModeType mode = m_services.settings.WorkQueueMode();
        // RDR shows the grading reviewer alone and the MT review modes the user alone. In other
        // modes nobody is hidden here.
        if (mode == WorkQueueModeType::RDR) {
            setAllReviewers(view, false);
            showReviewerWhereListed(proc, view, stateManager().CurrentDictationReviewerLogin());
        } else if (mode == WorkQueueModeType::MTReviewOriginal || mode == WorkQueueModeType::MTReviewCurrent) {
            showOwnMarkup(app, view);
        }
        app.ActiveWindow()->refresh();
    });
}

void clsDocument::ConfigureV10RevisionSettings() {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.ConfigureV10RevisionSettings"));
    proc.logged([&] {
        proc.step();
        word::Application& app = wordApplication();
        word::View& view = trackChangesView(proc, app);
        const WorkQueueModeType mode = m_services.settings.WorkQueueMode();
        const QString uploader = stateManager().DocumentUploadLogin();
        // The uploader's markup; its version decides in pending-list management.
        auto finalStep = [&] {
            const QString path = stateManager().DownloadPath() + "/" + m_sCurQuillonDocName;
            const double version = rt::CDbl(stateManager().DocumentVersion());
            const bool recognized = bfnDictationIsRecognized(path);
            // In the pending list a recognized dictation needs a version above 1 and an
            // unrecognized one a version above 0. At version 1 the uploader is therefore shown
            // only for the unrecognized one; in other modes the version does not matter.
            if (mode != WorkQueueModeType::PendingListReview || (version > 1 && recognized) || (version > 0 && !recognized))
                showReviewerWhereListed(proc, view, uploader);
        };
        auto showUploaderThenFinal = [&] {
            try {
                showReviewer(view, uploader);
            } catch (const rt::Error& e) {
                traceLine(proc, "Could not set lastUploader:" + uploader + "'s markup to be visible. Error: " + e.description());
            }
            // The uploader has already been tried above whatever the version, so this step cannot
            // withhold them, and its errors are dropped.
            ignoringFailure(finalStep);
        };
        // A pending-list dictation counts as MT review when the state manager enables it, and then
        // takes the same path as the two review modes.
        const bool mtReview = mode == WorkQueueModeType::MTReviewOriginal || mode == WorkQueueModeType::MTReviewCurrent ||
                              (mode == WorkQueueModeType::PendingListReview && stateManager().EnabledForMTReview());
        if (mode == WorkQueueModeType::RDR) {
            // Everyone is hidden first, so that only the reviewer and the uploader end up visible.
            setAllReviewers(view, false);
            showReviewerWhereListed(proc, view, stateManager().CurrentDictationReviewerLogin());
            showUploaderThenFinal();
        } else if (mtReview) {
            showOwnMarkup(app, view);
            showUploaderThenFinal();
        } else {
            // Nobody is hidden on this path, and an error in the step is not swallowed as it is on
            // the other two.
            finalStep();
        }
        app.ActiveWindow()->refresh();
    });
}

}  // namespace editor
