// The window's make-up, its layout by mode, showing, activation, minimizing, the close box,
// the clicks on the list and its unload.
#include "shared/editorutil/HelpWindow.h"
#include "frmQuillonClientManager.h"

#include "WorkQueuePictures.h"
#include "modQuillonClientMain.h"
#include "state/core/StateTrace.h"
#include "state/core/clsStateMain.h"
#include "state/core/lifecycle/modDBR.h"
#include "state/settings/clsSettings.h"

#include "platform/forms/ListView.h"
#include "platform/forms/MenuBar.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/Screen.h"
#include "platform/forms/Toolbar.h"
#include "platform/forms/Twips.h"
#include "platform/forms/bridge/SmartCombobox.h"
#include "platform/win/Timers.h"
#include "requestserver/record/clsUtterances.h"
#include "shared/clientutil/ModScreenInfo.h"
#include "shared/trace/Context.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QResizeEvent>
#include <QWindow>
#include <QWindowStateChangeEvent>
#include <set>
#include <utility>

namespace QNMTState {

namespace {

const QString kFormName = QStringLiteral("frmQuillonClientManager");
// Compared as a number in readOnlyQueue: in normal mode a login of "255" gets the read-only queue,
// one of "256" the full one.
const QString kPlainPrivileges = QStringLiteral("256");

QString source(const char* procedure) { return kFormName + QLatin1Char('.') + QLatin1String(procedure); }

// Runs from the constructor's initializer list, before its body, so the combo box type has to be
// registered here: Add must know the type by the time the two choosers are made.
forms::Control& addControl(forms::Form& form, const char* type, const char* name) {
    forms::bridge::registerSmartCombobox();
    return form.Add(QLatin1String(type), QLatin1String(name));
}

// An entry's place in the table gives its tool ID, counted from 1, and an empty key marks a
// separator. Form_Load also reaches a button by its place, so inserting or moving an entry shifts
// both.
struct ButtonDesign {
    const char* key;
    const char* caption;
    const char* toolTip;
};

// Separators have no key; they count in the numbering all the same. A button shows its
// picture; its caption names it for the tools that read it.
constexpr std::array<ButtonDesign, 16> kButtons{{
    {"Worklist", "Worklist", "View dictations in the queue (Alt-V)"},
    {"", "", ""},
    {"", "", ""},
    {"Download", "Download", "Alt-d:lock,download AltShift-D:download"},
    {"", "", ""},
    {"Lock", "Lock", "Checkout selected files (Alt-o)"},
    {"Unlock", "Unlock", "UnCheckout selected files (AltShift-O)"},
    {"", "", ""},
    {"", "", ""},
    {"EditSelected", "Edit Selected", "Edit Selected Document (Alt-W)"},
    {"ReturnToEditor", "Return to Editor", "Return to Editor (Alt-E)"},
    {"", "", ""},
    {"ConstructWorkqueue", "Construct Workqueue", "Construct Workqueue (Alt-Q)"},
    {"", "", ""},
    {"ReviseColumns", "Revise Columns", "Revise Column Layout (Alt-R)"},
    {"AvgScore", "Avg Score", "Get Avg Score of Selected Docs"},
}};

struct DropDownItem {
    const char* key;
    const char* caption;
};

// Qt reports focus changes by QWindow, so the widget that owns the window has to be looked up. A
// null window matches widgets that have no native window yet, so callers rule out null first.
bool isMessageBox(const QWindow* window) {
    for (const QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowHandle() == window) return qobject_cast<const QMessageBox*>(widget) != nullptr;
    return false;
}

// Only the normal mode can be read-only; the other modes ignore the privileges. Text that is empty
// or no number converts to 0, which is below the limit and so makes the queue read-only.
bool readOnlyQueue(clsStateMain& state) {
    return state.WorkQueueMode() == WorkQueueModeType::Normal && state.LoginPrivileges().toLongLong() < kPlainPrivileges.toLongLong();
}

}  // namespace

// The controls are added while the members are initialized, because they are references. Members
// are built in the order the class declares them: the list control and m_grid must stay declared
// ahead of m_rows, which is built from both.
frmQuillonClientManager::frmQuillonClientManager(clsStateMain& state, QWidget* parent)
    : forms::Form(parent),
      lvUtteranceIDControl(addControl(*this, "ListView", "lvUtteranceID")),
      lblRefresh(addControl(*this, "Label", "lblRefresh")),
      chkIncludeViewed(addControl(*this, "CheckBox", "chkIncludeViewed")),
      Frame1(addControl(*this, "Frame", "Frame1")),
      Frame2(addControl(*this, "Frame", "Frame2")),
      Frame3(addControl(*this, "Frame", "Frame3")),
      StatusBar1(addControl(*this, "StatusBar", "StatusBar1")),
      SmartCombobox1(addControl(*this, forms::bridge::SmartCombobox::progId, "SmartCombobox1")),
      ReviewerSmartCombobox(addControl(*this, forms::bridge::SmartCombobox::progId, "ReviewerSmartCombobox")),
      m_state(state),
      m_rows(lvUtteranceID(), m_grid) {
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("Quillon MT - Dictations in the Queue"));
    setWindowFlags(Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // With key preview the form sees a key before the focused control does; the Alt shortcuts
    // handled in Form_KeyDown rely on it while the list or a chooser has the focus.
    setKeyPreview(true);
    // Sizes and positions given to the form's own calls are in twips, 1440 to the inch: at 96 dots
    // per inch, 15 to a pixel, this client area is 1318 by 434 pixels.
    setClientSize(19770, 6510);
    m_menuBar = new forms::MenuBar(*this);
    m_menuBar->AddEntry(QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
    connect(m_menuBar, &forms::MenuBar::Click, this, [this] { mnuHelp_Click(); });
    modHelpFile::BindHelpKey(*this, [this] { mnuHelp_Click(); });
    MakeToolbar();
    MakeLegends();
    // The toolbar hosts the choosers and the check box: they lie over it and take their own
    // clicks.
    for (forms::Control* hosted : {&SmartCombobox1, &ReviewerSmartCombobox, &chkIncludeViewed}) hosted->widget()->raise();
    lvUtteranceID().setObjectName(QStringLiteral("lvUtteranceID"));
    lvUtteranceID().setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvUtteranceIDControl.setGeometry(180, 675, 9240, 4605);
    lblRefresh.setGeometry(120, 5355, 9615, 360);
    auto* label = lblRefresh.as<QLabel>();
    label->setAlignment(Qt::AlignCenter);
    QFont bold = label->font();
    bold.setBold(true);
    bold.setPointSizeF(9.75);
    label->setFont(bold);
    lblRefresh.setForeColor(0x00C00000);
    lblRefresh.setText(QStringLiteral("Quillon MT is unable to retrieve the average grade for these dictations at the present time."));
    label->hide();
    chkIncludeViewed.setGeometry(6120, 360, 3285, 345);
    chkIncludeViewed.setText(QStringLiteral("&Show documents you have already seen"));
    chkIncludeViewed.Tag = QStringLiteral("Fixed");
    chkIncludeViewed.widget()->hide();
    for (forms::Control* frame : {&Frame1, &Frame2, &Frame3, &StatusBar1}) {
        frame->Tag = QStringLiteral("HHH");
        frame->widget()->hide();
    }
    StatusBar1.setHeight(660);
    SmartCombobox1.setGeometry(6105, 45, 3975, 270);
    SmartCombobox1.Tag = QStringLiteral("Fixed");
    SmartCombobox1.widget()->hide();
    ReviewerSmartCombobox.setGeometry(10920, 45, 4095, 255);
    ReviewerSmartCombobox.Tag = QStringLiteral("Fixed");
    // One word in two boxes, since a line edit draws all its text in one font: element 1 holds the
    // "T", underlined below, and element 0 the rest of "Transcriptionist:". Element 2 is a caption
    // of its own.
    const std::array<const char*, 3> pieces{"ranscriptionist:", "T", "Reviewed"};
    Add(QStringLiteral("TextBox"), QStringLiteral("Text1"));
    Load(QStringLiteral("Text1"), 1);
    Load(QStringLiteral("Text1"), 2);
    Add(QStringLiteral("TextBox"), QStringLiteral("ReviewerTextBox"));
    // This control array has elements 0 and 2 and no element 1, so code that goes through it must
    // name the indexes, as the loop below does, and not count from 0 to 2.
    Load(QStringLiteral("ReviewerTextBox"), 2);
    for (qint32 i = 0; i < 3; ++i) {
        forms::Control& piece = Element(QStringLiteral("Text1"), i);
        piece.setText(QLatin1String(pieces[std::size_t(i)]));
        piece.setLocked(true);
        piece.setBorderStyle(0);
        piece.as<QLineEdit>()->setAlignment(Qt::AlignLeft);
        piece.Tag = QStringLiteral("Fixed");
        piece.widget()->hide();
    }
    QFont underlined = Element(QStringLiteral("Text1"), 1).widget()->font();
    underlined.setUnderline(true);
    Element(QStringLiteral("Text1"), 1).widget()->setFont(underlined);
    for (qint32 i : {0, 2}) {
        forms::Control& caption = Element(QStringLiteral("ReviewerTextBox"), i);
        caption.setText(QStringLiteral("Reviewer:"));
        caption.setLocked(true);
        caption.setBorderStyle(0);
        caption.as<QLineEdit>()->setAlignment(Qt::AlignRight);
        caption.Tag = QStringLiteral("Fixed");
        caption.widget()->hide();
    }
    Element(QStringLiteral("ReviewerTextBox"), 2).setGeometry(10080, 45, 975, 255);

    auto& list = lvUtteranceID();
    connect(&list, &forms::ListView::ItemClick, this, [this](forms::ListItem&) { lvUtteranceID_Click(); });
    connect(&list, &forms::ListView::DblClick, this, &frmQuillonClientManager::lvUtteranceID_DblClick);
    // The signal hands over the header, while the handler wants its place counted from 1. The
    // header is found by address, so two columns with the same caption are still told apart.
    connect(&list, &forms::ListView::ColumnClick, this, [this, &list](forms::ColumnHeader& header) {
        for (qint32 i = 1; i <= list.columnHeaders().Count(); ++i)
            if (&list.columnHeaders().Item(i) == &header) lvUtteranceID_ColumnClick(i);
    });
    // The widths the user drags are the ones stored at unload. A section set from its stored
    // width shows it to the pixel: that width stays as stored, or each store would round it
    // down again.
    connect(list.header(), &QHeaderView::sectionResized, this, [&list](int section, int, int pixels) {
        // Qt counts sections from 0 and the header collection from 1. The view can report a
        // section that has no entry in the collection; there is no width to keep for it.
        if (section >= list.columnHeaders().Count()) return;
        double& width = list.columnHeaders().Item(section + 1).Width;
        // For example, at 15 twips to a pixel a stored 1000 shown as 66 pixels would come back as
        // 990. The width is replaced only when the pixels differ from what it already gives, which
        // means a real change.
        if (forms::toPixels(width) != pixels) width = forms::toTwips(pixels);
    });
    // Left for a box, the focus may go on elsewhere before it comes back: then its return is
    // an activation again.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* now) {
        // A null window means that no window of this program has the focus; the flag then stands,
        // as it does when another message box takes over.
        if (now && now != windowHandle() && !isMessageBox(now)) m_bLeftForMessageBox = false;
    });
    connect(this, &forms::Form::KeyDown, this, &frmQuillonClientManager::Form_KeyDown);
    connect(this, &forms::Form::QueryUnload, this, &frmQuillonClientManager::Form_QueryUnload);
    // Comes after QueryUnload, which can still cancel; once this runs the window is really going.
    connect(this, &forms::Form::Unloading, this, [this](bool&) { Form_Unload(); });
}

// Ends a wait still running when the window is destroyed without Form_Unload, so that its expiry
// does not reach a dead object.
frmQuillonClientManager::~frmQuillonClientManager() { StopRefreshWait(); }

forms::ListView& frmQuillonClientManager::lvUtteranceID() const { return *lvUtteranceIDControl.as<forms::ListView>(); }

// Finds a command button by key in any letter case. An empty key is never matched, so separators
// cannot be fetched this way; an unknown key raises error 35601 instead of returning null.
forms::Tool& frmQuillonClientManager::Button(const QString& sKey) const {
    for (const auto& button : m_buttons)
        if (!button.key.isEmpty() && button.key.compare(sKey, Qt::CaseInsensitive) == 0) return *button.tool;
    rt::raise(35601, QStringLiteral("Element not found"));
}

// Builds one strip with the 16 buttons and separators, then hangs two drop-down bands on it. IDs
// carry the kind of tool: the strip uses 1 to 16, and an entry gets 100 times its owner's ID plus
// its place.
void frmQuillonClientManager::MakeToolbar() {
    m_toolbar = new forms::Toolbar(this);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setGeometry(0, forms::clientTop(this), forms::toPixels(19770), forms::toPixels(660));
    forms::Band& strip = m_toolbar->AddBand(QStringLiteral("Toolbar1"), {}, false);
    const auto dropDown = [&](forms::Tool& owner, const char* name, std::initializer_list<DropDownItem> items) {
        forms::Band& band = m_toolbar->AddBand(QLatin1String(name), {}, true);
        // Worklist has ID 1, so its entries become 101 and 102; Download has ID 4, so its entries
        // become 401 and 402.
        qint32 id = 100 * owner.ID();
        for (const auto& item : items) {
            forms::Tool& entry = m_toolbar->AddTool(++id, QLatin1String(item.key), QLatin1String(item.caption));
            band.Place(entry);
        }
        // A click on the button runs its own command; its arrow offers the entries.
        m_toolbar->setDropDownButton(owner, band);
    };
    for (qint32 i = 0; i < 16; ++i) {
        const ButtonDesign& design = kButtons[std::size_t(i)];
        const QString key = QLatin1String(design.key);
        // The toolbar needs a name for each tool, so a separator is named after its ID, such as
        // "Separator2" for the second entry. m_buttons keeps the empty key, by which the rest of
        // the code recognizes it.
        forms::Tool& tool = m_toolbar->AddTool(i + 1, key.isEmpty() ? QStringLiteral("Separator%1").arg(i + 1) : key,
                                              QLatin1String(design.caption));
        tool.setSeparator(key.isEmpty());
        tool.setPicture(WorkQueuePicture(key));
        tool.setToolTipText(QLatin1String(design.toolTip));
        strip.Place(tool);
        m_buttons[std::size_t(i)] = ToolbarButton{key, &tool};
    }
    m_toolbar->setPictureSize(QSize(16, 16));
    connect(m_toolbar, &forms::Toolbar::ToolClick, this, [this](forms::Tool& tool) {
        // Strip IDs must stay at 100 or below for this split to hold: 4 is the Download button
        // itself, 401 its first menu entry.
        if (tool.ID() > 100)
            Toolbar1_ButtonMenuClick(tool.Name());
        else
            Toolbar1_ButtonClick(tool.Name());
    });
    // Has to follow the loop above, because Button looks the owner up in m_buttons, which that
    // loop fills.
    dropDown(Button(QStringLiteral("Worklist")), "WorklistMenu",
             {{"ViewUnlocked", "View Only Unlocked Dictations"}, {"ViewAll", "View Locked and Unlocked Dictations"}});
    dropDown(Button(QStringLiteral("Download")), "DownloadMenu",
             {{"DownloadWithLock", "Download and lock file"}, {"DownloadWithoutLock", "Download without locking file"}});
}

void frmQuillonClientManager::SetReadOnlyButtons() {
    trace::Procedure proc(QStringLiteral("frmQuillonClientManager.SetReadOnlyButtons"));
    proc.logged([&] {
        static const std::set<QString> shown{QStringLiteral("WORKLIST"), QStringLiteral("RETURNTOEDITOR"),
                                             QStringLiteral("REVISECOLUMNS")};
        // The separators go too, as their empty key is not in the set. The layout is computed
        // again afterwards to close the gaps.
        for (const auto& button : m_buttons) button.tool->setVisible(shown.count(button.key.toUpper()) > 0);
        m_toolbar->RecalcLayout();
    });
}

void frmQuillonClientManager::SetRDRButtons() {
    trace::Procedure proc(QStringLiteral("frmQuillonClientManager.SetRDRButtons"));
    proc.logged([&] {
        for (const auto& button : m_buttons) {
            const QString key = button.key.toUpper();
            // Works the other way round from SetReadOnlyButtons: whatever is not named stays
            // visible, so separators and any button added later show in this mode.
            button.tool->setVisible(key != QStringLiteral("LOCK") && key != QStringLiteral("UNLOCK"));
        }
        m_toolbar->RecalcLayout();
    });
}

// Prepares the window for the session's mode in a fixed order: size, columns, buttons and legend,
// and last the first filling of the list. The mode and the privileges are read here, so a later
// change of either does not alter the layout.
void frmQuillonClientManager::Form_Load() {
    trace::Procedure proc(m_state.context(), source("Form_Load"));
    proc.topLevel([&] {
        // Cleared before LogActivity, which writes nothing when its flag already has the value
        // asked for.
        m_bDialogFlag = false;
        m_bMinimized = false;
        LogActivity(true);
        proc.step();
        m_rows.MakeMemoryLogger();
        trace2(proc.source(), QStringLiteral("Loading form."));
        proc.step();
        const forms::TwipsRect area = forms::screenFreeArea();
        setLeft(area.Left);
        setTop(area.Top);
        setWidth(area.Width);
        setHeight(area.Height);
        ModScreenInfo::InitForm(*this, true, false);
        // Taken after InitForm has placed the controls; Form_Activate compares with it to notice
        // that the list's width has changed since.
        m_dblListWidth = lvUtteranceIDControl.Width();
        m_bAverageGradeShown = false;
        proc.step();
        // The grid file is read for the current mode before the column collection is made, and the
        // headers are built from that collection last.
        m_grid.LoadGridXML(m_state.WorkQueueMode(), m_state.AppPath());
        m_grid.LoadQueueColumnCollection(m_state.AppConsoleSettings()->PendingReasonInterface());
        InitializeColumnHeaders(m_grid.Columns());
        proc.step();
        m_objStatusString = modDBR::NewStatusStringObject(DBRQUEUE::qNormal);
        // Exactly one legend is shown: Frame3 for the RDR mode, Frame2 for a read-only queue,
        // Frame1 otherwise, including the pending-list review.
        forms::Control* legend = &Frame1;
        m_bReadOnly = false;
        if (m_state.WorkQueueMode() == WorkQueueModeType::RDR) {
            legend = &Frame3;
            chkIncludeViewed.widget()->show();
            SetRDRButtons();
        } else if (readOnlyQueue(m_state)) {
            m_bReadOnly = true;
            SetReadOnlyButtons();
            legend = &Frame2;
        } else if (m_state.WorkQueueMode() == WorkQueueModeType::PendingListReview) {
            // Index 5 is the sixth entry of kButtons, Lock. It is disabled but stays visible.
            m_buttons[5].tool->setEnabled(false);
        }
        proc.step();
        // Set before AlignStatusBar, which moves the legend onto the status bar's top edge; the
        // legend is shown only once it is in place.
        m_legend = legend;
        AlignStatusBar();
        legend->widget()->show();
        m_bAfterQueueChooser = false;
        // Set once the columns, buttons and legend are ready. Until then Form_Activate does
        // nothing, and if loading stops earlier Form_Unload does not store column widths.
        m_bLoaded = true;
        GetInitialDownloadStatus();
        proc.step();
        // Without an options object the refresh is automatic, the same rule as in Form_Activate.
        if (!m_state.Options() || !m_state.Options()->ManualWorkqueueRefresh()) {
            RefreshDisplay();
            m_bShownDuringLoadRefresh = true;
        } else {
            GetInitialDownloadStatus();
        }
    });
}

// Refreshes the list whenever the window becomes active, unless the options ask for manual
// refreshing. It is reached from event(), which holds back the activations that merely follow a
// message box.
void frmQuillonClientManager::Form_Activate() {
    trace::Procedure proc(m_state.context(), source("Form_Activate"));
    try {
        trace2(proc.source(), QStringLiteral("Entering sub."));
        if (!m_bLoaded) return;
        proc.step();
        if (lvUtteranceIDControl.Width() != m_dblListWidth) {
            trace2(proc.source(), QStringLiteral("Resizing form."));
            ModScreenInfo::InitControl(lvUtteranceIDControl);
        }
        proc.step();
        if (m_state.WorkQueueMode() == WorkQueueModeType::RDR &&
            SmartCombobox1.as<forms::bridge::SmartCombobox>()->EntryCount() > 0) {
            SmartCombobox1.widget()->show();
            chkIncludeViewed.setText(QStringLiteral("&Show documents already seen by MT"));
        }
        proc.step();
        // Read and cleared in one step, so the exemption covers a single activation. If the load's
        // refresh is still running, the first activation passes silently and the next one gets the
        // busy message; if it has ended, either one starts a new refresh.
        const bool bShownByLoad = std::exchange(m_bShownDuringLoadRefresh, false);
        if (!m_state.Options() || !m_state.Options()->ManualWorkqueueRefresh()) {
            if (!m_bRefreshInProcess)
                RefreshDisplay();
            else if (!bShownByLoad)
                RefreshInProcess();
        }
        // An activation that reaches a window hidden meanwhile shows nothing again.
        if (m_bAfterQueueChooser && isVisible()) {
            setTopMost(true);
            showMaximized();
        }
    } catch (const rt::Error& error) {
        // Raised on to the one that activated the window, as the Windows rule has it.
        modAppTrace::GlobalErrorsLog(proc.source(),
                                     QStringLiteral("Error %1: ").arg(error.number()) + error.description() +
                                         QStringLiteral("\r\nOriginally raised at line %1 in ").arg(proc.line()) +
                                         proc.location(),
                                     2);
    }
}

// The runtime's rule: activation is an event of its forms; focus coming back from a message
// box is none (else closing any box would refresh the list and drop the selection).
bool frmQuillonClientManager::event(QEvent* e) {
    // Decided as the window loses activation, when the message box is already the modal or active
    // widget. By the time activation returns the box may be gone and could no longer be asked
    // about.
    if (e->type() == QEvent::WindowDeactivate)
        m_bLeftForMessageBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) ||
                               qobject_cast<QMessageBox*>(QApplication::activeWindow());
    // The flag is consumed by the activation it suppresses: closing a box causes no refresh, and
    // the next activation counts again. Because of the short circuit, other events leave the flag
    // alone.
    if (e->type() == QEvent::WindowActivate && !std::exchange(m_bLeftForMessageBox, false)) Form_Activate();
    return forms::Form::event(e);
}

void frmQuillonClientManager::resizeEvent(QResizeEvent* e) {
    forms::Form::resizeEvent(e);
    AlignStatusBar();
}

void frmQuillonClientManager::AlignStatusBar() {
    // The form's height includes the menu bar, while controls are placed from below it, so the
    // menu's part is taken off before converting to twips. With a client height of 6510 and a bar
    // 660 high, the bar's top is at 5850.
    const double clientWidth = forms::toTwips(width()), clientHeight = forms::toTwips(height() - forms::clientTop(this));
    StatusBar1.setGeometry(0, clientHeight - StatusBar1.Height(), clientWidth, StatusBar1.Height());
    // There is no legend until Form_Load has picked one, and resize events can come earlier.
    if (m_legend) m_legend->setTop(StatusBar1.Top());
}

void frmQuillonClientManager::changeEvent(QEvent* e) {
    forms::Form::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange) Form_Resize();
}

// Acts on the change between minimized and not, with m_bMinimized remembering the last state
// handled. Both changeEvent and Form_QueryUnload call it, so a repeated call in the same state
// must do nothing.
void frmQuillonClientManager::Form_Resize() {
    trace::Procedure proc(m_state.context(), source("Form_Resize"));
    proc.topLevel([&] {
        if (isMinimized()) {
            if (m_bMinimized) return;
            trace2(proc.source(), QStringLiteral("B_minimized is false"));
            setTopMost(false);
            hide();
            m_bMinimized = true;
        } else if (m_bMinimized) {
            m_bMinimized = false;
            // LogActivity drops this if the activity is still marked as entered, so restoring the
            // window cannot write two starts in a row.
            LogActivity(true);
        }
    });
}

void frmQuillonClientManager::Form_QueryUnload(bool& bCancel, qint32 nUnloadMode) {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmQuillonClientManager.Form_QueryUnload"));
    proc.logged([&] {
        // Only the close box is turned into minimizing; any other reason to unload goes through
        // uncancelled, which is how the session's end gets rid of the window.
        if (nUnloadMode != forms::FormControlMenu) return;
        bCancel = true;
        // Not showMinimized: it would show the window again after the state change hid it.
        setWindowState(windowState() | Qt::WindowMinimized);
        // The state change normally arrives through changeEvent and has already hidden the window,
        // and then this returns at once. It matters when Qt sends no such event because the state
        // was already minimized.
        Form_Resize();
    });
}

// Takes the window out of use in the reverse spirit of Form_Load: the wait and the state object's
// link to this list go first, so neither can reach it while its data is released.
void frmQuillonClientManager::Form_Unload() {
    trace::Procedure proc(m_state.context(), source("Form_Unload"));
    proc.topLevel([&] {
        StopRefreshWait();
        m_state.SetWorkQueueList(nullptr);
        proc.step();
        // Without a finished load the headers may be missing or incomplete, and their widths must
        // not replace the stored ones.
        if (m_bLoaded) m_grid.SaveColumnWidths(lvUtteranceID());
        proc.step();
        m_objStatusString.reset();
        m_rows.ReleaseMemoryLogger();
        m_colRefreshUtterances.reset();
        trace2(proc.source(), QStringLiteral("Unloading form."));
        LogActivity(false);
        m_bLoaded = false;
    });
}

// Keeps start and end events alternating: entering twice and then leaving gives one start and one
// end. The context scope comes first so that the event is written under this session's context.
void frmQuillonClientManager::LogActivity(bool bEntering) {
    const trace::ContextScope scope(m_state.context());
    if (bEntering == m_bDialogFlag) return;
    m_bDialogFlag = bEntering;
    modAppTrace::LogProductivityEvent(bEntering ? LOG_ENTRY_TYPE::letStartWorkqueueDialog : LOG_ENTRY_TYPE::letEndWorkqueueDialog,
                                      QString());
}

// Makes the next activation of a visible window bring it to the front maximized, with no rows left
// selected from before.
void frmQuillonClientManager::SetQueueChooserFlag() {
    m_bAfterQueueChooser = true;
    ClearSelections();
}

void frmQuillonClientManager::ClearSelections() {
    try {
        // A runtime error ends the loop without a report, and the rows not yet reached keep their
        // selection.
        for (const auto& row : lvUtteranceID().listItems()) row->setSelected(false);
    } catch (const rt::Error&) {
    }
}

void frmQuillonClientManager::lvUtteranceID_Click() {
    trace::Procedure proc(m_state.context(), source("lvUtteranceID_Click"));
    proc.topLevel([&] {
        // The first click after a grade was shown only wipes the message. It returns before the
        // read-only handling, so the selection is left as the click made it.
        if (m_bAverageGradeShown) {
            m_bAverageGradeShown = false;
            lblRefresh.setText(QString());
            update();
            return;
        }
        if (!m_bReadOnly) return;
        // In a read-only queue a click must leave nothing selected. The list allows several
        // selected rows, so clearing the one SelectedItem returns is not enough and the view's
        // whole selection is cleared as well; the focus then leaves the list.
        if (forms::ListItem* row = lvUtteranceID().SelectedItem()) row->setSelected(false);
        lvUtteranceID().clearSelection();
        setFocus();
    });
}

void frmQuillonClientManager::lvUtteranceID_DblClick() {
    trace::Procedure proc(m_state.context(), source("lvUtteranceID_DblClick"));
    proc.topLevel([&] {
        // Asks for the privileges and mode anew instead of using m_bReadOnly, so this follows the
        // session's present state and not the one at load.
        if (readOnlyQueue(m_state)) return;
        EditSelectedFile();
    });
}

// Sorts by the clicked column, choosing the comparison by the column's key and not its caption.
// Numbers and dates are sorted by value elsewhere, since as text "10" would come before "9"; the
// remaining columns are sorted as strings here.
void frmQuillonClientManager::lvUtteranceID_ColumnClick(qint32 lColumnIndex) {
    trace::Procedure proc(m_state.context(), source("lvUtteranceID_ColumnClick"));
    try {
        auto& list = lvUtteranceID();
        const forms::ColumnHeader& header = list.columnHeaders().Item(lColumnIndex);
        static const std::set<QString> numbers{QStringLiteral("priority"), QStringLiteral("utteranceID"),
                                               QStringLiteral("netLineCount"), QStringLiteral("reviewScore")};
        static const std::set<QString> dates{QStringLiteral("problemStart"), QStringLiteral("DownloadTime"),
                                             QStringLiteral("statusStart"), QStringLiteral("dictationDate"),
                                             QStringLiteral("reviewDate")};
        proc.step();
        // The keys are matched with their exact letter case; a column whose key is spelled
        // otherwise falls through to the string sort.
        if (numbers.count(header.Key) || dates.count(header.Key)) {
            modQuillonClientMain::ListViewSortOnNonStringField(list, qint16(lColumnIndex), dates.count(header.Key) > 0);
            return;
        }
        trace2(proc.source(), QStringLiteral("Performing STRING sort on column ") + header.Text);
        proc.step();
        // Column numbers start at 1 and SortKey at 0: a click on column 3 while SortKey is 2 and
        // the list is sorted flips the direction. A click on another column, or on an unsorted
        // list, starts ascending.
        if (lColumnIndex == list.SortKey() + 1 && list.Sorted()) {
            list.setSortOrder(list.SortOrder() == 0 ? 1 : 0);
        } else {
            list.setSortOrder(0);
            list.setSortKey(lColumnIndex - 1);
        }
        // Turned on last, when the key and the direction are both set.
        list.setSorted(true);
    } catch (const rt::Error& error) {
        QString text = QStringLiteral("Unable to sort column.\r\n  Error %1: ").arg(error.number()) + error.description() +
                       QStringLiteral("\r\nin ") + proc.location() +
                       QStringLiteral(".\r\nThe error occured at line: %1").arg(proc.line());
        modAppTrace::ErrMsgBox(text);
        forms::restoreDefaultPointer();
    }
}

}  // namespace QNMTState
