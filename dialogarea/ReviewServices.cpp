// The dialog manager's review-grid services and productivity entries.
#include "clsDialog.h"

#include "dialogarea/EditorFace.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace dialogarea {

// Runs one traced call on whichever review dialog is set. Version 10 is tested first, so a version
// 9 dialog is reached only when no version 10 dialog exists; with neither, the fallback is
// returned and nothing is called. R is deduced from the fallback alone, so what the callbacks
// return is converted to the fallback's type.
template <class R, class OnV10, class OnV9>
R clsDialog::review(const char* name, R fallback, OnV10&& onV10, OnV9&& onV9) {
    trace::Procedure proc(dialogarea::areaContext(), QStringLiteral("clsDialog.") + QLatin1String(name));
    R result = fallback;
    proc.logged([&] {
        if (m_v10Review) result = onV10(*m_v10Review);
        else if (m_v9Review) result = onV9(*m_v9Review);
    });
    return result;
}

// For calls that only the version 10 dialog can answer. With a version 9 dialog the second
// callback hands back the fallback, so the caller gets the same answer as with no dialog at all.
template <class R, class OnV10>
R clsDialog::answerV10(const char* name, R fallback, OnV10&& onV10) {
    return review(name, fallback, std::forward<OnV10>(onV10), [fallback](V9ReviewDialog&) { return fallback; });
}

// For version 10 calls that return nothing. review() has to assign a result, so the wrapper
// returns a dummy true, which is dropped here; callers cannot tell whether a dialog was there to
// act.
template <class OnV10>
void clsDialog::withV10(const char* name, OnV10&& onV10) {
    answerV10(name, true, [&](V10ReviewDialog& d) {
        onV10(d);
        return true;
    });
}

namespace {
// A call that answers nothing, as review() takes it.
template <class F>
auto done(F f) {
    // Copies f into the new callable, so the wrapper can outlive done()'s parameter. The auto&
    // parameter lets one wrapper take either dialog type, as long as f itself accepts it.
    return [f](auto& d) {
        f(d);
        return true;
    };
}
}  // namespace

void clsDialog::ShowPendingReasonComboBox() { withV10("ShowPendingReasonComboBox", [](auto& d) { d.ShowPendingReasonSmartComboBox(); }); }
// What is called QA review here is the MT review grid on the version 10 dialog, while the version
// 9 methods name no grid. The other QA review selection methods map the same way.
void clsDialog::ShowQAReviewComboBox() {
    review("ShowQAReviewComboBox", true, done([](V10ReviewDialog& d) { d.ShowMTReviewSmartComboBox(); }),
           done([](V9ReviewDialog& d) { d.ShowSmartComboBox(); }));
}
void clsDialog::SelectEmptyPendingReasonRow() { withV10("SelectEmptyPendingReasonRow", [](auto& d) { d.SelectEmptyPendingReasonRow(); }); }
void clsDialog::SelectEmptyQAReviewRow() {
    review("SelectEmptyQAReviewRow", true, done([](V10ReviewDialog& d) { d.SelectEmptyMTReviewRow(); }),
           done([](V9ReviewDialog& d) { d.SelectEmptyRow(); }));
}
void clsDialog::SelectLatestPendingReasonComment() {
    withV10("SelectLatestPendingReasonComment", [](auto& d) { d.SelectLatestPendingReasonComment(); });
}
void clsDialog::SelectLatestQAReviewComment() {
    review("SelectLatestQAReviewComment", true, done([](V10ReviewDialog& d) { d.SelectLatestMTReviewComment(); }),
           done([](V9ReviewDialog& d) { d.SelectLatestComment(); }));
}
void clsDialog::ToggleMTReviewDisplay(bool b) { withV10("ToggleMTReviewDisplay", [b](auto& d) { d.ToggleMTReviewDisplay(b); }); }
void clsDialog::TogglePendingReasonDisplay(bool b) { withV10("TogglePendingReasonDisplay", [b](auto& d) { d.TogglePendingReasonDisplay(b); }); }
// False also means that there is no version 10 dialog, so it does not prove that such a dialog is
// open in another mode.
bool clsDialog::InRDRCorrectionMode() { return answerV10("InRDRCorrectionMode", false, [](auto& d) { return d.InRDRCorrectionMode(); }); }
void clsDialog::Toggle100PercentGrade() { withV10("Toggle100PercentGrade", [](auto& d) { d.Toggle100PercentGrade(); }); }
bool clsDialog::MTReviewGridVisible() { return answerV10("MTReviewGridVisible", false, [](auto& d) { return d.MTReviewGridVisible(); }); }
bool clsDialog::PendingReasonGridVisible() {
    return answerV10("PendingReasonGridVisible", false, [](auto& d) { return d.PendingReasonGridVisible(); });
}
void clsDialog::MoveFromBookMarkCell() {
    // Both dialogs have this method under the same name, so one generic wrapper is passed for both
    // versions.
    const auto move = done([](auto& d) { d.MoveFromBookMarkCell(); });
    review("MoveFromBookMarkCell", true, move, move);
}
void clsDialog::SaveQAReviewXML() {
    // The version 10 callback is a deliberate no-op: that dialog saves through SaveMTReviewXML and
    // SavePendingReasonXML. It must still be supplied, because review() picks version 10 first.
    review("SaveQAReviewXML", true, [](V10ReviewDialog&) { return true; }, done([](V9ReviewDialog& d) { d.SaveXML(); }));
}
void clsDialog::LoadQAReviewXML() {
    review("LoadQAReviewXML", true, [](V10ReviewDialog&) { return true; }, done([](V9ReviewDialog& d) { d.LoadXML(); }));
}
// The counterpart of SaveQAReviewXML: this one acts only on a version 10 dialog, that one only on
// version 9, so a caller that must cover both versions needs both calls.
void clsDialog::SaveMTReviewXML() { withV10("SaveMTReviewXML", [](auto& d) { d.SaveMTReviewXML(); }); }
void clsDialog::LoadMTReviewXML() { withV10("LoadMTReviewXML", [](auto& d) { d.LoadMTReviewXML(); }); }
void clsDialog::SavePendingReasonXML() { withV10("SavePendingReasonXML", [](auto& d) { d.SavePendingReasonXML(); }); }
void clsDialog::LoadPendingReasonXML(bool b) { withV10("LoadPendingReasonXML", [b](auto& d) { d.LoadPendingReasonXML(b); }); }
bool clsDialog::AllowRDRCorrection() { return answerV10("AllowRDRCorrection", false, [](auto& d) { return d.AllowRDRCorrection(); }); }
void clsDialog::SetActiveGrid(qint32 grid) { withV10("SetActiveGrid", [grid](auto& d) { d.SetActiveGrid(grid); }); }
void clsDialog::SetActiveGridFocus(qint32 grid) { withV10("SetActiveGridFocus", [grid](auto& d) { d.SetActiveGridFocus(grid); }); }
// Gives 0 when no version 10 dialog is set, whatever grid was last passed to SetActiveGrid.
qint32 clsDialog::GetActiveGrid() { return answerV10("GetActiveGrid", qint32(0), [](auto& d) { return d.GetActiveGrid(); }); }
void clsDialog::SetPendingReasonXMLFile(const QString& sFile) {
    withV10("SetPendingReasonXMLFile", [&](auto& d) { d.SetPendingReasonXMLFile(sFile); });
}
// Traced as "IgnoreRowFocus", without the method's set prefix; search the trace for that name.
void clsDialog::setIgnoreRowFocus(bool b) { withV10("IgnoreRowFocus", [b](auto& d) { d.setIgnoreRowFocus(b); }); }

// Writes the productivity entry for a dialog being opened. Types without a case write nothing, and
// objSourceRegion may be null, since only the contact list reads it and it tests the pointer
// first.
void clsDialog::LogDialogStart(qint32 eDialog, Region* objSourceRegion) {
    switch (DIALOG_TYPE(eDialog)) {
    case DIALOG_TYPE::Header:
        // A header shown while a document is still loading gets no start entry.
        if (!m_n.session.LoadingDocument()) modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letStartHeaderEditor, QString());
        break;
    case DIALOG_TYPE::OnlineSearch: modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letStartHL7SearchDialog, QString()); break;
    case DIALOG_TYPE::CCList:
        // 50 is the contact-list field type.
        modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letStartCCListDialog,
                                          QString::number(objSourceRegion ? objSourceRegion->fieldTypeID() : 50));
        break;
    case DIALOG_TYPE::HeaderSummary: modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letShowHeaderSummary, QString()); break;
    // Shares the contact list's start entry, with "0" where that one puts a field type.
    case DIALOG_TYPE::InsertContact: modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letStartCCListDialog, QStringLiteral("0")); break;
    default: break;
    }
}

// Writes the productivity entry for a dialog being closed. The three contact dialog types share
// one end entry, whose detail is the contact type, a colon and the number of entries; the header
// writes a fixed "0:" in the same shape.
void clsDialog::LogDialogExit(qint32 eDialog) {
    trace::Procedure proc(dialogarea::areaContext(), QStringLiteral("clsDialog.LogDialogExit"));
    proc.logged([&] {
        switch (DIALOG_TYPE(eDialog)) {
        case DIALOG_TYPE::Header: modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letEndHeaderEditor, QStringLiteral("0:")); break;
        case DIALOG_TYPE::OnlineSearch: modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letEndHL7SearchDialog, QString()); break;
        case DIALOG_TYPE::CCList:
        case DIALOG_TYPE::InsertContact:
        // The braces are needed: without them the jump to default would cross the initialisation
        // of bNet and dialog, which does not compile.
        case DIALOG_TYPE::CCListNet: {
            // Types 7 and 8 tell the dialog they were shown in.
            const bool bNet = DIALOG_TYPE(eDialog) == DIALOG_TYPE::CCListNet ||
                              (DIALOG_TYPE(eDialog) == DIALOG_TYPE::InsertContact && m_n.settings.SessionSettings().CCListInterface() == 2);
            // CCListNet always reads the Net dialog and CCList always the other one; InsertContact
            // follows the setting, so CCListInterface 2 reads the Net dialog and any other value
            // the plain one.
            const ContactDialogLink& dialog = bNet ? ContactDialogNet() : ContactDialog();
            // A contact type of "A" with three entries is written as "A:3".
            modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letEndCCListDialog,
                                              dialog.CurrentContactType() + QLatin1Char(':') + QString::number(dialog.NumEntriesOnExit()));
            break;
        }
        default: break;
        }
    });
}

}  // namespace dialogarea
