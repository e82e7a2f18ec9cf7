/*
 * Builds the editor's toolbar from the tool and band tables and turns its tools into window
 * messages. Clicks and bound keys meet in RunTool, which finds the tool's row, lets modeRefuses
 * stop it, and then sends or posts along the row's route. The host's callbacks supply the windows,
 * the work mode and the document state, and are asked at each use. Visibility goes through the bar
 * itself, while enabling goes through a collection of the tagged tools. The constructor has to
 * keep its order: tools, then bands, then that collection and the keys.
 */
#include "EditorToolbar.h"

#include "ToolKeys.h"
#include "ToolTable.h"
#include "editor/session/EditorContext.h"
#include "platform/keyclaim/KeyClaim.h"
#include "platform/forms/Toolbar.h"
#include "platform/win/Windows.h"
#include "shared/editorutil/ContainerCommands.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QAction>
#include <QKeySequence>
#include <QMap>
#include <QVBoxLayout>

using trace::Procedure;

namespace editor {

namespace {

using toolbar::Guard;
using toolbar::Route;

// Null for an id outside the table; modeRefuses then refuses nothing and RunTool does nothing.
const toolbar::ToolRow* rowOf(qint32 id) {
    for (qint32 i = 0; i < toolbar::kToolCount; ++i)
        if (toolbar::kTools[i].id == id) return &toolbar::kTools[i];
    return nullptr;
}

QString source(const char* operation) { return QStringLiteral("QNctrl.") + QLatin1String(operation); }

// A host callback that was not set answers with the type's zero value. Without documentLoaded, for
// example, no document counts as loaded, and without workQueueMode the mode is 0, which refuses no
// tool.
template <class T>
T ask(const std::function<T()>& member) {
    return member ? member() : T{};
}

}  // namespace

QNctrl::QNctrl(ToolbarHost host, QWidget* parent) : QWidget(parent), m_host(std::move(host)) {
    setObjectName(QStringLiteral("QNctrl1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_bar = new forms::Toolbar(this);
    m_bar->setObjectName(QStringLiteral("ActiveBar31"));
    layout->addWidget(m_bar);
    // The tools come before the bands because the band loop looks them up on the bar by their id
    // as text.
    for (qint32 i = 0; i < toolbar::kToolCount; ++i) {
        const toolbar::ToolRow& row = toolbar::kTools[i];
        forms::Tool& tool = m_bar->AddTool(row.id, QString::fromUtf8(row.name), QString::fromUtf8(row.caption));
        // The tag decides membership of the button collection: BuildButtonCollection skips a tool
        // whose tag is empty.
        tool.Tag = row.tagged ? QVariant(QStringLiteral("QN")) : QVariant(QString());
        tool.setToolTipText(row.toolTip ? QString::fromUtf8(row.toolTip) : QString::fromUtf8(row.caption));
    }
    for (qint32 b = 0; b < toolbar::kBandCount; ++b) {
        const toolbar::BandRow& bandRow = toolbar::kBands[b];
        forms::Band& band = m_bar->AddBand(QString::fromUtf8(bandRow.name), QString::fromUtf8(bandRow.caption),
                                           bandRow.openedBy != 0);
        // A nonzero openedBy is the id of the tool that opens this band as its sub-band, so that
        // id must be in the tool table.
        if (bandRow.openedBy) m_bar->Tools(QString::number(bandRow.openedBy)).setSubBand(&band);
        for (qint32 i = 0; i < toolbar::kToolCount; ++i)
            if (QLatin1String(toolbar::kTools[i].band) == QLatin1String(bandRow.name))
                band.Place(m_bar->Tools(QString::number(toolbar::kTools[i].id)));
    }
    connect(m_bar, &forms::Toolbar::ToolClick, this, [this](forms::Tool& tool) { ActiveBar31_ToolClick(tool); });
    connect(m_bar, &forms::Toolbar::BandOpen, this,
            [this](forms::Band& band, bool& cancel) { ActiveBar31_BandOpen(band, cancel); });
    // UserControl_Initialize
    BuildButtonCollection();
    // The keys go to the window the parent lies in at this moment. Without a parent none are
    // bound, and moving the toolbar later doesn't move them.
    if (parent) BindToolKeys(*parent->window());
    // Recording's stop and rapid play start hidden. The MT-review and pending-reason bands stay
    // hidden until a review dialog shows them for the modes that use them; in transcription mode
    // every tool of theirs would refuse.
    setToolsVisible({{QStringLiteral("60"), false}, {QStringLiteral("57"), true}, {QStringLiteral("10"), false},
                {QStringLiteral("132"), false}, {QStringLiteral("146"), false}},
               "SetToolVisible");
}

QNctrl::~QNctrl() = default;

// Walks the bands, not the table, so a tagged tool that lies in no band is left out. The
// collection is emptied first, so a repeated call starts afresh.
void QNctrl::BuildButtonCollection() {
    Procedure proc(editorContext(), source("BuildButtonCollection"));
    proc.logged([&] {
        m_buttonCollection = {};
        const qint32 bands = m_bar->BandCount();
        for (qint32 b = 0; b < bands; ++b) {
            forms::Band& band = m_bar->Bands(b);
            const qint32 tools = band.ToolCount();
            for (qint32 i = 0; i < tools; ++i) {
                forms::Tool& tool = band.ToolAt(i);
                if (tool.Tag.toString().isEmpty()) continue;
                m_buttonCollection.Add(&tool, QString::number(tool.ID()));
            }
        }
    });
}

namespace {

// What a tool's key arrives as: a key that Shift makes (":", ">", "!") also counts as pressed
// without Shift, as the X keyboard reports it: Alt+Shift+; arrives as Alt+:.
QList<QKeySequence> pressedAs(const QString& key) {
    static const QString shifted = QStringLiteral("~!@#$%^&*()_+{}|:\"<>?");
    QList<QKeySequence> keys{QKeySequence(key, QKeySequence::PortableText)};
    // Only the last character decides. "Alt+Shift+:" also yields "Alt+:", while "Alt+Shift+A"
    // stays a single key because A is not among the shifted characters.
    const QString pressed = key.right(1);
    if (shifted.contains(pressed) && key.contains(QLatin1String("Shift+")))
        keys << QKeySequence(QString(key).remove(QLatin1String("Shift+")), QKeySequence::PortableText);
    return keys;
}

// Of the tools that share one key, the one the key runs: the first enabled tool that is shown,
// else the first enabled one (the play-silence pair and the instruction pair show one tool
// of two, and the shown one is the next step).
forms::Tool* toolForKey(forms::Toolbar& bar, const QStringList& ids) {
    // Remembers the first enabled tool that is hidden, as the fallback when no enabled one is
    // shown. If all are disabled it stays null and the key does nothing.
    forms::Tool* hidden = nullptr;
    for (const QString& id : ids) {
        forms::Tool& tool = bar.Tools(id);
        if (!tool.Enabled()) continue;
        if (tool.Visible()) return &tool;
        if (!hidden) hidden = &tool;
    }
    return hidden;
}

}  // namespace

// Each key of ToolKeys.h, marked as a shortcut's where the command asks. Where two tools share
// one key, one shortcut runs one of them: two shortcuts on a key would cancel each other.
// A button of the focused panel that names the same key keeps it there
// (forms::claimPanelMnemonics).
void QNctrl::BindToolKeys(QWidget& window) {
    // Keys are grouped by the text QKeySequence gives them, so rows that spell one key differently
    // still meet in one entry.
    QMap<QString, QStringList> toolsOfKey;
    for (const toolbar::ToolKey& row : toolbar::kToolKeys)
        for (const QKeySequence& key : pressedAs(QString::fromUtf8(row.key)))
            if (!toolsOfKey[key.toString()].contains(QString::number(row.tool))) toolsOfKey[key.toString()] << QString::number(row.tool);
    for (auto key = toolsOfKey.cbegin(); key != toolsOfKey.cend(); ++key) {
        // The toolbar owns the action and the window only lists it, so the shortcut goes when the
        // toolbar is destroyed.
        auto* action = new QAction(this);
        action->setShortcut(QKeySequence(key.key()));
        action->setShortcutContext(Qt::WindowShortcut);
        // The tool is chosen when the key is pressed, not when it is bound, because visibility and
        // enabling change in between.
        connect(action, &QAction::triggered, this, [this, ids = key.value()] {
            if (forms::Tool* tool = toolForKey(*m_bar, ids)) RunTool(*tool, true);
        });
        window.addAction(action);
    }
    forms::claimPanelMnemonics(window);
}

// The operation only names the caller for the trace; the tools are found by their id as text.
void QNctrl::setToolsVisible(std::initializer_list<std::pair<QString, bool>> tools, const char* operation) {
    Procedure proc(editorContext(), source(operation));
    proc.logged([&] {
        // A load sets some twenty tools as they already are: only a change lays the bar out
        // again, and once for all the tools a step sets.
        bool changed = false;
        for (const auto& [key, visible] : tools) {
            forms::Tool& tool = m_bar->Tools(key);
            if (tool.Visible() == visible) continue;
            tool.setVisible(visible);
            changed = true;
        }
        if (changed) m_bar->RecalcLayout();
    });
}

void QNctrl::SetToolVisible(qint32 aTool, bool IsVisible) { setToolsVisible({{QString::number(aTool), IsVisible}}, "SetToolVisible"); }

void QNctrl::setToolVisibleByName(const QString& aName, bool IsVisible) {
    setToolsVisible({{aName, IsVisible}}, "setToolVisibleByName");
}

// Reaches only tools held in the button collection, unlike the visibility setters, which find any
// tool on the bar.
void QNctrl::EnableButton(qint32 aTool, bool bEnabled) {
    Procedure proc(editorContext(), source("EnableButton"));
    proc.logged([&] { m_buttonCollection.Item(QString::number(aTool))->setEnabled(bEnabled); });
}

forms::Tool* QNctrl::getTool(qint32 aTool) {
    Procedure proc(editorContext(), source("getTool"));
    return proc.logged([&]() -> forms::Tool* {
        if (m_buttonCollection.Count() == 0) return nullptr;
        return m_buttonCollection.Item(QString::number(aTool));
    });
}

// Tools 57 and 60 replace each other: true shows 60 and hides 57, false the reverse. Passing both
// in one call lays the bar out once.
void QNctrl::setStopRecordingButtonVisible(bool b_action) {
    setToolsVisible({{QString::number(b_action ? 57 : 60), false}, {QString::number(b_action ? 60 : 57), true}}, "SetToolVisible");
}

void QNctrl::SetPlaySilenceButtons(qint32 b_action, bool b_toggle) {
    Procedure proc(editorContext(), source("SetPlaySilenceButtons"));
    proc.logged([&] {
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Init"), TRACE_LEVEL::tlNORMALLOG);
        if (b_toggle) {
            forms::Tool& normal = m_bar->Tools(QStringLiteral("10"));
            forms::Tool& rapid = m_bar->Tools(QStringLiteral("9"));
            // Read before either tool changes, as both new states follow from it. With 10 shown,
            // 10 is hidden and 9 appears; with both hidden, 10 appears and 9 stays hidden. The
            // toggle ignores b_action.
            const bool normalShown = normal.Visible();
            normal.setVisible(!normalShown);
            rapid.setVisible(normalShown);
        } else if (b_action == 10) {
            // The tool just used gives way to its partner: 10 leaves 9 shown, and any other value
            // leaves 10 shown.
            SetToolVisible(10, false);
            SetToolVisible(9, true);
        } else {
            SetToolVisible(10, true);
            SetToolVisible(9, false);
        }
        // The toggle sets the tools directly, so it relies on this call for its layout; the other
        // branches already had theirs from SetToolVisible if something changed.
        m_bar->RecalcLayout();
    });
}

// Tools 29 and 30 share one answer from the host and 33 has its own. Of the rest, only 36 and 38
// count as having no shortcut.
bool QNctrl::ButtonHasShortCut(qint32 id) {
    Procedure proc(editorContext(), source("ButtonHasShortCut"));
    return proc.logged([&] {
        if (id == 29 || id == 30) return ask(m_host.createHasShortcut);
        if (id == 33) return ask(m_host.splitHasShortcut);
        return id != 36 && id != 38;
    });
}

// This only hides: a tool hidden here stays so until another call shows it.
void QNctrl::HideButtonsWithShortCuts() {
    for (const qint32 id : {106, 110, 121}) SetToolVisible(id, false);
    if (!ButtonHasShortCut(29))
        for (const qint32 id : {28, 27, 25, 26, 34}) SetToolVisible(id, false);
    for (const qint32 id : {32, 35, 22, 31, 24}) SetToolVisible(id, false);
    if (ButtonHasShortCut(33)) SetToolVisible(33, false);
}

void QNctrl::HideV9HoldNoteButtons() { SetToolVisible(22, false); }

// The guard runs before the document test: the MT-review modes refuse the six tools that
// change a dictation, and the create tools also the retrieval mode.
bool QNctrl::modeRefuses(qint32 id) {
    // Modes 2 and 4 refuse every guarded tool, mode 3 only those with the Create guard, and other
    // modes none. A refusal has already shown its box, so the caller just stops.
    const toolbar::ToolRow* row = rowOf(id);
    if (!row || row->guard == Guard::None) return false;
    const qint32 mode = ask(m_host.workQueueMode);
    QString kind;
    if (mode == 2 || mode == 4) kind = QStringLiteral("MT Review");
    else if (mode == 3 && row->guard == Guard::Create) kind = QStringLiteral("Reviewed Dictation Retrieval");
    else return false;
    modAppTrace::MsgBox(QStringLiteral("This action (") + QLatin1String(row->guardText) +
                            QStringLiteral(") is disabled when working in ") + kind + QStringLiteral(" mode"),
                        0, QStringLiteral("Quillon MT"), 3);
    return true;
}

void QNctrl::PostMessageIfDocLoaded(win::HWND handle, win::UINT message, win::WPARAM wParam, bool bSend) {
    if (!ask(m_host.documentLoaded)) {
        modAppTrace::MsgBox(QStringLiteral("This action is unavailable when no Quillon MT document is loaded"), 0x1000,
                            QStringLiteral("Quillon MT"), 3);
        return;
    }
    // SendMessage returns once the window has handled the message; PostMessage queues it and
    // returns at once.
    bSend ? (void)win::SendMessage(handle, message, wParam, 0) : (void)win::PostMessage(handle, message, wParam, 0);
}

// Applies tool 20's guard itself because it doesn't pass through RunTool. A refusal returns before
// the document test, so only one box can appear.
void QNctrl::InsertContact() {
    if (modeRefuses(20)) return;
    PostMessageIfDocLoaded(ask(m_host.commandWindow), ContainerCommand::InsertContact, 0, true);
}

// Needs neither a loaded document nor a permitted mode.
void QNctrl::LinkToNorvane() { win::SendMessage(ask(m_host.commandWindow), ContainerCommand::LinkToNorvane, 0, 0); }

void QNctrl::ActiveBar31_ToolClick(forms::Tool& tool) { RunTool(tool, false); }

void QNctrl::RunTool(forms::Tool& tool, bool byKey) {
    // Keys are traced under the click handler's name too, so the source alone doesn't tell a key
    // from a click.
    Procedure proc(editorContext(), source("ActiveBar31_ToolClick"));
    proc.logged([&] {
        const toolbar::ToolRow* row = rowOf(tool.ID());
        if (!row) return;
        if (modeRefuses(row->id)) return;
        const win::HWND command = ask(m_host.commandWindow);
        // A key replaces the row's value with 1 only where the row asks for it: a marked row with
        // value 0 sends 0 for a click and 1 for its key.
        const win::WPARAM wParam = byKey && row->keyMarksShortcut ? 1 : win::WPARAM(row->wParam);
        const win::HWND addin = ask(m_host.addinWindow);
        // D and A test for a loaded document first, while S and P don't. D and S send to the
        // command window and wait; A and P post to the add-in window, with wParam 0.
        switch (row->route) {
        case Route::None: return;
        case Route::D: PostMessageIfDocLoaded(command, win::UINT(row->message), wParam, true); return;
        case Route::A:
            if (row->id == 21)
                modAppTrace::GlobalTrace(source("ShowTemplate"), QStringLiteral(" Show Template chooser"),
                                         TRACE_LEVEL::tlNORMALLOG);
            PostMessageIfDocLoaded(addin, win::UINT(row->message), 0, false);
            return;
        case Route::S: win::SendMessage(command, win::UINT(row->message), wParam, 0); return;
        case Route::P:
            win::PostMessage(addin, win::UINT(row->message), 0, 0);
            // Swaps the play-silence pair after the message is posted: running 9 hides it and
            // shows 10.
            if (row->id == 9 || row->id == 10) SetPlaySilenceButtons(row->id, false);
            return;
        case Route::Focus:
            if (ask(m_host.containerHasFocus)) {
                win::PostMessage(addin, win::UINT(row->message), 0, 0);
            } else {
                // Without the focus nothing is posted here. The host is given the row's wParam as
                // the action before it is asked to move the focus, so it already holds the action
                // when setFocusOnDoc runs.
                if (m_host.setFocusAction) m_host.setFocusAction(row->wParam);
                if (m_host.setFocusOnDoc) m_host.setFocusOnDoc();
            }
            return;
        }
    });
}

void QNctrl::ActiveBar31_BandOpen(forms::Band& band, bool& cancel) {
    // Cancelling keeps this one band from opening; the others open as usual.
    if (band.Name() == QLatin1String("SysCustomize")) cancel = true;
}

}  // namespace editor
