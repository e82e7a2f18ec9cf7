// The word processor's options while the editor runs: the user's own values recorded,
// the editor's set, and the user's written back at the end.
#include "addin/QuillonConnector.h"
#include "addin/SessionChoices.h"
#include "editor/session/EditorContext.h"
#include "dialogarea/SessionSettings.h"
#include "editor/word/WordAppHost.h"
#include "editor/word/WordOptionsState.h"
#include "editor/word/clsWordApp.h"
#include "platform/runtime/Convert.h"
#include "platform/win/Registry.h"
#include "platform/word/Application.h"
#include "shared/editorutil/clsRegOps.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using trace::Procedure;

namespace editor {

namespace {
void trace(const Procedure& proc, const QString& text) { modAppTrace::GlobalTrace(proc.source(), text); }
// Runs one step of a pass whose failures are skipped.
template <class F>
void skipping(F&& step) {
    // Only rt::Error is swallowed here. The step ends at the statement that raised, so steps that
    // change an option read it first: a failed read then leaves the option as the user had it.
    try {
        step();
    } catch (const rt::Error&) {
    }
}

struct Marks {
    qint32 insertedTextColor, deletedTextColor;
};
constexpr Marks kV10Marks{-1, -1};
constexpr Marks kV9Marks{6, 6};   // red
}  // namespace

// RetrievedOriginalWordOptions chooses the path. True means the word processor still holds the
// user's values: they are recorded, partly in objState and partly in m_recorded, then the editor's
// are set and the flag is cleared. False applies just the settings in the always lambda. With a
// save interval of 10, the first call records 10 and sets 0; recording again would take that 0 for
// the user's own.
void clsWordApp::SetDefaultWordOptions(WordOptionsState& objState) {
    Procedure proc(QStringLiteral("clsWordApp.SetDefaultWordOptions"));
    proc.inner([&] {
        proc.step();
        trace(proc, QStringLiteral("Entering SetDefaultWordOptions"));
        skipping([&] {
            trace(proc, " Before being set to transcriptionist CurrentUsername= " + m_appWord->UserName());
            trace(proc, "Current Transcriptionist= " + objState.Transcriptionist());
        });
        // Set before the first change, so that a pass that fails half-way still makes
        // RestoreWordOptions do its work.
        m_bWordOptionsSet = true;
        word::Options& options = m_appWord->Options();
        const bool recording = objState.RetrievedOriginalWordOptions();
        // The editor's own settings, on every call; skipped failures after a recording pass.
        auto always = [&] {
            options.AutoFormatAsYouTypeReplaceQuotes = false;
            options.AllowDragAndDrop = false;
            if (!objState.AllowAutoFormattedBulletLists()) options.AutoFormatAsYouTypeApplyBulletedLists = false;
            if (!objState.AllowAutoFormattedNumberLists()) options.AutoFormatAsYouTypeApplyNumberedLists = false;
            trace(proc, "After being set to transcriptionist CurrentUsername= " + m_appWord->UserName());
        };
        if (!recording) {
            always();
            return;
        }
        proc.step();
        // Not wrapped in skipping: an error from here to the taskbar setting ends the pass with
        // the flag still true, so the next call records again.
        word::View& view = m_appWord->ActiveWindow()->View();
        objState.SetWordWrapToWindow(view.WrapToWindow);
        m_recorded.showWindowsInTaskbar = m_appWord->ShowWindowsInTaskbar;
        m_appWord->ShowWindowsInTaskbar = WordVersion() > 11;
        skipping([&] {
            m_recorded.viewType = view.Type;
            view.Type = 1;
        });
        skipping([&] {
            // The user name is recorded here, ahead of the step further down that signs the
            // session with the transcriptionist's name; after it, that name would be taken for the
            // user's.
            m_recorded.pagination = options.Pagination;
            m_recorded.userName = m_appWord->UserName();
            options.Pagination = false;
        });
        skipping([&] {
            m_recorded.warnBeforeSavingMarkup = options.WarnBeforeSavingPrintingSendingMarkup;
            options.WarnBeforeSavingPrintingSendingMarkup = false;
        });
        skipping([&] {
            // The user's value is recorded in both cases but changed just when the settings ask
            // for checking. Marking the document as unchecked makes Word check it again, and
            // SpellingErrors is called for that effect, not for its result.
            m_recorded.checkSpellingAsYouType = options.CheckSpellingAsYouType;
            if (objState.CheckSpellingAsYouType()) {
                options.CheckSpellingAsYouType = true;
                m_appWord->ActiveDocument()->SetSpellingChecked(false);
                m_appWord->ActiveDocument()->SpellingErrors();
            }
        });
        skipping([&] {
            const WorkQueueModeType mode = m_settings.WorkQueueMode();
            auto setMarks = [&](const Marks& marks) {
                // Saves the user's track-change options before the first of them is overwritten.
                // It also saves the user name, so in both branches below setMarks has to come
                // before SetUserName.
                SaveTrackChangesOptions();
                options.InsertedTextMark = 1;
                options.InsertedTextColor = marks.insertedTextColor;
                options.DeletedTextColor = marks.deletedTextColor;
                options.RevisedPropertiesMark = 0;
                options.RevisedPropertiesColor = -1;
                options.RevisedLinesMark = 3;
                options.RevisedLinesColor = 0;
                options.CommentsColor = -1;
                options.RevisionsBalloonPrintOrientation = 1;
                options.DeletedTextMark = 0;
            };
            if (m_settings.QAReviewInterface() == 2) {
                m_recorded.showHiddenText = view.ShowHiddenText;
                view.ShowHiddenText = false;
                if (mode != WorkQueueModeType::Normal) setMarks(kV10Marks);
                m_appWord->SetUserName(objState.Transcriptionist());
            } else {
                if (m_settings.V9RevisionSettingsRequired()) setMarks(kV9Marks);
                // The login signs its tracked changes in every mode, not only in a review of
                // the original: the markup shown for an upload login is then that user's own.
                if (!objState.Transcriptionist().isEmpty()) m_appWord->SetUserName(objState.Transcriptionist());
            }
        });
        skipping([&] {
            // The interval goes to objState before it is set to 0, which in Word turns the timed
            // recovery saves off.
            objState.SetWordAutoRecoverInterval(qint16(options.SaveInterval));
            options.SaveInterval = 0;
        });
        // Has to run before the always lambda, which turns smart quotes off; the other way round,
        // false would be recorded as the user's choice.
        skipping([&] { objState.SetWordSmartQuotes(options.AutoFormatAsYouTypeReplaceQuotes); });
        skipping([&] {
            objState.SetStoreRSIDOnSave(options.StoreRSIDOnSave);
            options.StoreRSIDOnSave = false;
        });
        // From here on the user's values are on record and the word processor holds the editor's,
        // so later calls take the short path until RestoreWordOptions sets the flag again.
        skipping([&] { objState.SetRetrievedOriginalWordOptions(false); });
        skipping(always);
    });
}

// Writes back from two places. Smart quotes, save interval and StoreRSIDOnSave come from objState,
// so even a session that did not record them itself can restore them; entries of m_recorded are
// written where they hold a value.
void clsWordApp::RestoreWordOptions(WordOptionsState& objState) {
    Procedure proc(QStringLiteral("clsWordApp.RestoreWordOptions"));
    proc.inner([&] {
        proc.step();
        trace(proc, QStringLiteral("Entering sub"));
        if (!m_bWordOptionsSet) {
            trace(proc, QStringLiteral("Skipping restore, because these options were not set."));
            trace(proc, QStringLiteral("Exiting sub"));
            return;
        }
        word::Options& options = m_appWord->Options();
        skipping([&] { options.AutoFormatAsYouTypeReplaceQuotes = objState.WordSmartQuotes(); });
        skipping([&] { options.SaveInterval = objState.WordAutoRecoverInterval(); });
        // Makes the next SetDefaultWordOptions record afresh. It is a step of its own, so a
        // failure in the two restores above does not keep the flag false.
        skipping([&] { objState.SetRetrievedOriginalWordOptions(true); });
        options.AllowDragAndDrop = true;
        skipping([&] { options.StoreRSIDOnSave = objState.StoreRSIDOnSave(); });
        // Only what the recording pass took goes back: a session that skipped it (after an
        // abnormal end) leaves the user's values that the word processor holds.
        const RecordedOptions& r = m_recorded;
        if (r.checkSpellingAsYouType) options.CheckSpellingAsYouType = *r.checkSpellingAsYouType;
        if (r.pagination) options.Pagination = *r.pagination;
        if (r.userName && !r.userName->isEmpty()) skipping([&] { m_appWord->SetUserName(*r.userName); });
        if (r.warnBeforeSavingMarkup) options.WarnBeforeSavingPrintingSendingMarkup = *r.warnBeforeSavingMarkup;
        // The taskbar setting goes first because it needs no window: if ActiveWindow or the view
        // raises, it is already back. A recorded view type of 0 is not written.
        skipping([&] {
            if (r.showWindowsInTaskbar) m_appWord->ShowWindowsInTaskbar = *r.showWindowsInTaskbar;
            word::View& view = m_appWord->ActiveWindow()->View();
            if (r.viewType && *r.viewType != 0) view.Type = *r.viewType;
            if (m_settings.QAReviewInterface() == 2 && r.showHiddenText) view.ShowHiddenText = *r.showHiddenText;
        });
        if (m_settings.V10ReviewSettingsRequired() || m_settings.V9RevisionSettingsRequired()) RestoreTrackChangesOptions();
        trace(proc, QStringLiteral("Exiting sub"));
    });
}

// The comma operator counts an option after its read has succeeded. If the fourth read raises,
// saved is 3, and the comments colour, deleted colour and deleted mark can go back. A full pass
// gives 11: ten options and the user name. RestoreTrackChangesOptions relies on this order, so a
// new option goes into both lists at the same place.
void clsWordApp::SaveTrackChangesOptions() {
    Procedure proc(editorContext(), QStringLiteral("clsWordApp.SaveTrackChangesOptions"));
    TrackChangesOptions& t = m_trackChanges;
    // Cleared ahead of the reads, so a failure at the first one does not leave the count of an
    // earlier save standing.
    t.saved = 0;
    proc.logged([&] {
        proc.step();
        const word::Options& o = m_appWord->Options();
        t.commentsColor = qint16(o.CommentsColor), ++t.saved;
        t.deletedTextColor = qint16(o.DeletedTextColor), ++t.saved;
        t.deletedTextMark = qint16(o.DeletedTextMark), ++t.saved;
        t.insertedTextColor = qint16(o.InsertedTextColor), ++t.saved;
        t.insertedTextMark = qint16(o.InsertedTextMark), ++t.saved;
        t.revisedLinesColor = qint16(o.RevisedLinesColor), ++t.saved;
        t.revisedLinesMark = qint16(o.RevisedLinesMark), ++t.saved;
        t.revisedPropertiesColor = qint16(o.RevisedPropertiesColor), ++t.saved;
        t.revisedPropertiesMark = qint16(o.RevisedPropertiesMark), ++t.saved;
        t.balloonPrintOrientation = qint16(o.RevisionsBalloonPrintOrientation), ++t.saved;
        t.userName = m_appWord->UserName(), ++t.saved;
    });
}

void clsWordApp::RestoreTrackChangesOptions() {
    Procedure proc(editorContext(), QStringLiteral("clsWordApp.RestoreTrackChangesOptions"));
    const TrackChangesOptions& t = m_trackChanges;
    proc.logged([&] {
        proc.step();
        word::Options& o = m_appWord->Options();
        // Only the options the save took go back, in the same order.
        qint32 n = 0;
        // With saved at 3, the first three lines test 0, 1 and 2 against 3 and write; from the
        // fourth on the test fails, so options that were not read keep what they hold.
        if (n++ < t.saved) o.CommentsColor = t.commentsColor;
        if (n++ < t.saved) o.DeletedTextColor = t.deletedTextColor;
        if (n++ < t.saved) o.DeletedTextMark = t.deletedTextMark;
        if (n++ < t.saved) o.InsertedTextColor = t.insertedTextColor;
        if (n++ < t.saved) o.InsertedTextMark = t.insertedTextMark;
        if (n++ < t.saved) o.RevisedLinesColor = t.revisedLinesColor;
        if (n++ < t.saved) o.RevisedLinesMark = t.revisedLinesMark;
        if (n++ < t.saved) o.RevisedPropertiesColor = t.revisedPropertiesColor;
        if (n++ < t.saved) o.RevisedPropertiesMark = t.revisedPropertiesMark;
        if (n++ < t.saved) o.RevisionsBalloonPrintOrientation = t.balloonPrintOrientation;
        if (n++ < t.saved && !t.userName.isEmpty()) m_appWord->SetUserName(t.userName);
    });
}

// Needs InitializeAddin to have connected the add-in. The checks come before the first write, so a
// missing object raises error 91 and leaves the session settings untouched.
void clsWordApp::ApplySessionSettings() {
    Procedure proc(editorContext(), QStringLiteral("clsWordApp.ApplySessionSettings"));
    proc.logged([&] {
        proc.step();
        if (!m_objAddin) rt::raise(91, rt::standardErrorText(91));
        const std::shared_ptr<clsSessionSettings> s = m_objAddin->SessionSettings();
        WordOptionsState* state = m_host.StateMain();
        if (!s || !state) rt::raise(91, rt::standardErrorText(91));
        s->HideButtonsWithShortCuts = m_settings.HideButtonsWithShortCuts();
        s->LoginPrivileges = m_settings.LoginPrivileges();
        s->WorkQueueMode = m_settings.WorkQueueMode();
        s->QAReviewInterface = QAReviewInterfaceType(m_settings.QAReviewInterface());
        s->PendingReasonInterface = PendingReasonInterfaceType(m_settings.PendingReasonInterface());
        s->EnabledForMTReview = state->EnabledForMTReview();
        // Kept here as well, because m_objAddin_TableLineLengthPend quotes the limit in its
        // message.
        m_lTableLineLengthLimit = state->MaxTableLineLength();
        s->DoTableFormatting = state->DoTableFormatting();
        s->TableLineLengthLimit = m_lTableLineLengthLimit;
        s->InsertOneSpaceAfterPeriod = state->InsertOneSpaceAfterPeriod();
    });
}

// Decides from the version and one registry value. "12.0" gives 12 and goes on; "11.8" gives 11
// and returns. A style of 4 leaves the ribbon alone; another number, or a missing or non-numeric
// value, toggles it. TearDown toggles it back when m_bRibbonToggled is true, so that flag is
// cleared before the early returns.
void clsWordApp::ToggleRibbonIfNecessary() {
    Procedure proc(editorContext(), QStringLiteral("clsWordApp.ToggleRibbonIfNecessary"));
    proc.logged([&] {
        proc.step();
        m_bRibbonToggled = false;
        if (rt::CInt(m_appWord->Version().trimmed().section(QLatin1Char('.'), 0, 0)) < 12) return;
        clsRegOps reg;
        const QString style = reg.GetKeyValue(qint64(win::HKEY_CURRENT_USER),
                                              QStringLiteral("Software\\Microsoft\\Office\\12.0\\Common\\Toolbars\\Word"),
                                              QStringLiteral("QuickAccessToolbarStyle"));
        trace(proc, "Current Ribbon registry setting: " + style);
        if (rt::IsNumeric(style)) {
            if (rt::CLng(style) == 4) return;
            trace(proc, QStringLiteral("Toggling ribbon"));
        } else {
            trace(proc, QStringLiteral("No registry entry.  Toggling ribbon"));
        }
        m_bRibbonToggled = true;
        m_appWord->ActiveWindow()->ToggleRibbon();
    });
}

// Reads the version from the registry, not from m_appWord: the class id of Word.Application leads
// to that class's versioned ProgID, whose last two characters are the number.
// "Word.Application.12" gives 12.
qint16 clsWordApp::WordVersion() const {
    Procedure proc(editorContext(), QStringLiteral("clsWordApp.WordVersion"));
    return proc.topLevel([&] {
        proc.step();
        clsRegOps reg;
        const QString classId = reg.GetKeyValue(qint64(win::HKEY_CLASSES_ROOT), QStringLiteral("Word.Application\\CLSID"));
        const QString progId = reg.GetKeyValue(qint64(win::HKEY_CLASSES_ROOT), "CLSID\\" + classId + "\\ProgID");
        return rt::CInt(progId.right(2));
    });
}

}  // namespace editor
