// The shortcut table of a header form: every key pressed with Alt or Ctrl in the dialog
// area ends here and is turned into a dialog, a work-flow or audio command, a review step
// in the document, a grid column or a field.
#include "clsHeaderInstance.h"
#include "shared/editorutil/ContainerCommands.h"
#include "shared/editorutil/clsKeyCodes.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace {
constexpr qint16 kColumnSortBase = 10000, kColumnFocusBase = 11000;
constexpr qint32 kMostSortColumns = 20, kMostFocusColumns = 10;
constexpr qint32 kReviewOriginal = 2, kRDR = 3, kReviewCurrent = 4, kPendingListReview = 1;
constexpr qint32 kPendingReasonsV10 = 2, kQAReviewV10 = 2, kQAReviewV9 = 1, kCCListOlder = 1;
constexpr qint32 kMTReviewGrid = 0, kPendingReasonGrid = 1;

struct Special {
    qint16 id;
    const char* key;
    qint16 mask;
};
constexpr qint16 A = header::kAlt, AS = header::kAlt | header::kShift, C = header::kCtrl,
                 SC = header::kShift | header::kCtrl;
constexpr Special kSpecials[] = {
    {-5, "E", AS},  {-1, "E", A},   {-2, "C", A},   {-3, "Q", AS},   {-4, "Q", A},   {-6, "N", A},
    {-7, "U", A},   {-8, "U", AS},  {-9, "V", A},   {-10, "1", A},   {-15, "5", A},  {-11, "2", A},
    {-12, "3", A},  {-13, "4", A},  {-14, "Z", A},  {-16, "T", C},   {-17, "P", AS}, {-18, "G", AS},
    {-19, "X", AS}, {-20, "N", AS}, {-21, "\\", AS}, {-22, "B", AS}, {-23, "C", AS}, {-24, "]", AS},
    {-25, "[", AS}, {-26, "]", A},  {-27, "[", A},  {-28, ".", SC},  {-29, ",", SC}, {-30, "J", A},
};

const clsKeyCodes& keyCodes() {
    static const clsKeyCodes table;
    return table;
}
}  // namespace

void header::AddColumnShortCuts(clsHeaderInstance& objForm, qint32 lVisibleColumns) {
    for (qint32 k = 1; k <= qMin(lVisibleColumns, kMostSortColumns); ++k) {
        const QString digit = QString::number(k % 10);
        objForm.AddShortCut(nullptr, digit, k <= 10 ? kCtrl : qint16(kShift | kCtrl), qint16(kColumnSortBase - 1 + k));
    }
    for (qint32 k = 1; k <= qMin(lVisibleColumns, kMostFocusColumns); ++k)
        objForm.AddShortCut(nullptr, QString::number(k % 10), qint16(kAlt | kShift), qint16(kColumnFocusBase - 1 + k));
}

QString clsHeaderInstance::MaskString(qint16 nMask) {
    QString text;
    if (nMask & header::kAlt) text += QStringLiteral("Alt-");
    if (nMask & header::kShift) text += QStringLiteral("Shift-");
    if (nMask & header::kCtrl) text += QStringLiteral("Ctrl-");
    return text;
}

void clsHeaderInstance::AddSpecialShortCuts() {
    Procedure proc(QStringLiteral("clsHeaderInstance.AddSpecialShortCuts"));
    proc.topLevel([&] {
        for (const Special& special : kSpecials) AddShortCut(nullptr, QString::fromLatin1(special.key), special.mask, special.id);
    });
}

void clsHeaderInstance::AddShortCut(header::Region* objRegion, const QString& sKey, qint16 nMask, qint16 nID) {
    Procedure proc(QStringLiteral("clsHeaderInstance.AddShortCut"));
    const QString modifiers = MaskString(nMask);
    try {
        proc.step();
        if (sKey.isEmpty()) return;
        if (objRegion && objRegion->Label().isEmpty()) return;
        if (modifiers.isEmpty()) {
            GlobalTrace(proc.source(), sKey + QStringLiteral(" did not have a mask key. ID = ") + QString::number(nID));
            return;
        }
        GlobalTrace(proc.source(), QStringLiteral("Adding ID: ") + QString::number(nID) + QStringLiteral(". Index = ") +
                                       modifiers + sKey);
        proc.step();
        m_shortCuts.Add(nID, modifiers + sKey);
        if (objRegion) objRegion->CreateShortCut();
    } catch (const rt::Error& error) {
        modAppTrace::GlobalErrorsLog(
            proc.source(),
            QStringLiteral("Error %1: %2\r\nin QuillonMT.clsHeaderInstance.AddShortCut.\r\nMask = %3. Key = %4. MaskString = %5"
                           "\r\nThe error occured at line: %6")
                .arg(error.number())
                .arg(error.description())
                .arg(nMask)
                .arg(sKey, modifiers)
                .arg(proc.line()),
            2);
    }
}

bool clsHeaderInstance::IsShortCut(qint16 nKeyCode, qint16 nShift) {
    constexpr qint16 kShiftKey = 16, kCtrlKey = 17, kAltKey = 18;
    if (nShift == 0 || nKeyCode == kShiftKey || nKeyCode == kCtrlKey || nKeyCode == kAltKey) return false;
    if (nShift & (header::kAlt | header::kCtrl)) return true;
    return ShortCutID(nKeyCode, nShift) != 0;
}

qint16 clsHeaderInstance::ShortCutID(qint16 nKeyCode, qint16 nShift) {
    const QString key = MaskString(nShift) + QChar(nKeyCode);
    return m_shortCuts.Contains(key) ? m_shortCuts.Item(key) : qint16(0);
}

void clsHeaderInstance::HandleShortCut(qint16 nKeyCode, qint16 nShift) {
    Procedure proc(QStringLiteral("clsHeaderInstance.HandleShortCut"));
    QString character;
    proc.ignoring([&] { character = keyCodes().sfnLowerCaseCharFromKeyCode(nKeyCode); });
    GlobalTrace(proc.source(), QStringLiteral("ShortCutKey: ") + character);
    const QString modifiers = MaskString(nShift);
    GlobalTrace(proc.source(), QStringLiteral("MaskString(Shift): ") + modifiers);
    const QString key = modifiers + character;
    if (character.isEmpty() || !m_shortCuts.Contains(key)) {
        GlobalTrace(proc.source(), QStringLiteral("No shortcut associated with ") + key);
        return;
    }
    const qint16 id = m_shortCuts.Item(key);
    Procedure handler(QStringLiteral("clsHeaderInstance.HandleShortCut"));
    handler.logged([&] {
        if (id < 0) {
            HandleSpecialShortCut(id);
        } else if (id >= kColumnSortBase && id < kColumnFocusBase) {
            if (m_headerGrid) m_headerGrid->SortByColumn(id - kColumnSortBase);
        } else if (id >= kColumnFocusBase) {
            if (m_headerGrid) m_headerGrid->SetFocusOnColumn(id - kColumnFocusBase);
        } else {
            HandleFieldFocusShortCut(id);
        }
    });
}

void clsHeaderInstance::HandleFieldFocusShortCut(qint16 nID) {
    Procedure proc(QStringLiteral("clsHeaderInstance.HandleFieldFocusShortCut"));
    proc.logged([&] {
        GlobalTrace(proc.source(), QStringLiteral("Entering sub. ID = ") + QString::number(nID));
        proc.step();
        inputcontrols::IInputControlImpl* hub = m_regions.Item(QString::number(nID))->InputControlImpl();
        if (!hub) rt::raise(rt::err::ObjectNotSet);
        hub->Fire_SetFocus();
    });
}

bool clsHeaderInstance::WorkQueueAllowsEditing() {
    const qint32 mode = m_session.WorkQueueMode();
    return mode != kReviewOriginal && mode != kReviewCurrent;
}

void clsHeaderInstance::HandleSpecialShortCut(qint16 nID) {
    Procedure proc(QStringLiteral("clsHeaderInstance.HandleSpecialShortCut"));
    proc.logged([&] {
        header::ShortcutSession& s = m_session.Shortcuts();
        if (s.InShowDialogFromShortCut()) {
            GlobalTrace(proc.source(), QStringLiteral("InShowDialogFromShortCut.  Exiting sub"));
            return;
        }
        GlobalTrace(proc.source(), QStringLiteral("Handling shortcut"));
        proc.step();
        const QString headerAction = QStringLiteral("displaying the header dialog");
        const bool qaHeader = s.CurrentDialogType() == header::kDialogTypeV10QAHeader;
        const bool pendingReasonsV10 = s.PendingReasonInterface() == kPendingReasonsV10;
        auto onDocument = [&](auto step) {
            m_session.SetFocusOnDoc();
            step();
        };
        switch (nID) {
        case -1:
            if (s.CurrentDialogType() == header::kDialogTypeHeader)
                s.ShowDialogFromShortCut(header::kDialogTypeHeader, headerAction, WorkQueueAllowsEditing());
            else
                m_session.ShowDialog(header::kDialogTypeHeader, WorkQueueAllowsEditing(), headerAction);
            break;
        case -2: {
            const qint32 contacts =
                s.CCListInterface() == kCCListOlder ? header::kDialogTypeCCList : header::kDialogTypeCCListNet;
            if (s.CurrentDialogType() != contacts)
                s.ShowDialogForRegion(contacts, WorkQueueAllowsEditing(), m_ccListRegion.get());
            else if (!s.ContainerHasFocus())
                m_session.SetFocusOnDoc();
            break;
        }
        case -3:
            ShowQAReview(s);
            break;
        case -4: s.PostCommand(ContainerCommand::ShowWorkQueue); break;
        case -5: m_session.ShowDialog(header::kDialogTypeHeaderSummary, true, QString()); break;
        case -6: s.PostCommand(ContainerCommand::GetNextDictation); break;
        case -7: s.PostCommand(ContainerCommand::UploadAndGetNext); break;
        case -8: s.PostCommand(ContainerCommand::Upload); break;
        case -9:
            if (s.CurrentDialogType() == header::kDialogTypeHeader && m_headerGrid && m_headerGrid->HasVisibleColumns())
                proc.ignoring([&] { m_headerGrid->SetFocus(); });
            break;
        case -10: case -11: case -12: case -13: s.PostCommand(ContainerCommand::ShowAudioProgress); break;
        case -14: s.PostCommand(ContainerCommand::NormalAudioSpeed); break;
        case -15: s.PostCommand(ContainerCommand::HideAudioProgress); break;
        case -16:
            if (m_focus.HasTempVisitRow()) {
                GlobalTrace(proc.source(), QStringLiteral("Selecting temporary visit row."));
                m_headerGrid->SelectTemporaryVisitRow();
            }
            break;
        case -17:
            if (!pendingReasonsV10) break;
            if (qaHeader) {
                s.SwitchQAHeaderFocus(kPendingReasonGrid);
            } else {
                s.DisplayPendingReasonGrid();
                s.SetActiveGrid(kPendingReasonGrid);
                s.ShowDialogFromShortCut(header::kDialogTypeV10QAHeader, QStringLiteral("ShowQAHeaderPendingReasonGrid"), true);
            }
            break;
        case -18: s.ResolveSelectedPendingReason(); break;
        case -19: s.ReviseGradingScore(); break;
        case -20:
            if (pendingReasonsV10 && qaHeader)
                s.ShowDialogFromShortCut(header::kDialogTypeV10QAHeader, QStringLiteral("SelectEmptyPendingReasonRow"), true);
            break;
        case -21:
            if (qaHeader) s.ShowDialogFromShortCut(header::kDialogTypeV10QAHeader, QStringLiteral("SelectEmptyQAReviewRow"), true);
            break;
        case -22:
            if (pendingReasonsV10 && qaHeader)
                s.ShowDialogFromShortCut(header::kDialogTypeV10QAHeader, QStringLiteral("SelectLatestPendingReasonComment"),
                                         true);
            break;
        case -23:
            if (qaHeader)
                s.ShowDialogFromShortCut(header::kDialogTypeV10QAHeader, QStringLiteral("SelectLatestQAReviewComment"), true);
            break;
        case -24: if (qaHeader) onDocument([&] { s.HighlightNextMTRC(); }); break;
        case -25: if (qaHeader) onDocument([&] { s.HighlightPreviousMTRC(); }); break;
        case -26: if (pendingReasonsV10 && qaHeader) onDocument([&] { s.HighlightNextPR(); }); break;
        case -27: if (pendingReasonsV10 && qaHeader) onDocument([&] { s.HighlightPreviousPR(); }); break;
        case -28: if (qaHeader) onDocument([&] { s.HighlightNextQARevision(); }); break;
        case -29: if (qaHeader) onDocument([&] { s.HighlightPrevQARevision(); }); break;
        case -30: onDocument([&] { s.ToggleTrackChanges(); }); break;
        default: break;
        }
    });
}

void clsHeaderInstance::ShowQAReview(header::ShortcutSession& objShortcuts) {
    const qint32 mode = m_session.WorkQueueMode();
    const bool reviewing = mode == kReviewOriginal || mode == kReviewCurrent || mode == kRDR ||
                           (mode == kPendingListReview && objShortcuts.EnabledForMTReview());
    if (!reviewing) return;
    const qint32 current = objShortcuts.CurrentDialogType();
    if (current == header::kDialogTypeV10QAHeader) {
        objShortcuts.SwitchQAHeaderFocus(kMTReviewGrid);
    } else if (current == header::kDialogTypeV9QAReview) {
        objShortcuts.ShowDialogFromShortCut(header::kDialogTypeV9QAReview, QString(), true);
    } else if (objShortcuts.QAReviewInterface() == kQAReviewV10) {
        objShortcuts.DisplayMTReviewGrid();
        objShortcuts.SetActiveGrid(kMTReviewGrid);
        m_session.ShowDialog(header::kDialogTypeV10QAHeader, true, QString());
    } else if (objShortcuts.QAReviewInterface() == kQAReviewV9) {
        m_session.ShowDialog(header::kDialogTypeV9QAReview, true, QString());
    }
}
