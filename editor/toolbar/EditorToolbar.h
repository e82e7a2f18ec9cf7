#pragma once
// QNctrl: the editor's toolbar. A click hands the tool's command to the command window
// or posts it to the add-in's message window; most document commands need a loaded
// dictation, and six are refused in the MT-review modes. Other parts of the editor show
// and hide tools, switch the play-silence pair and hide the tools that have shortcuts.
#include "platform/runtime/Collection.h"
#include "platform/win/Types.h"

#include <QWidget>
#include <functional>
#include <initializer_list>
#include <utility>

namespace forms {
class Band;
class Tool;
class Toolbar;
}  // namespace forms

namespace editor {

// What the toolbar asks of the main window and the session; an unset member answers
// false, 0 or does nothing.
struct ToolbarHost {
    std::function<bool()> documentLoaded{};
    std::function<qint32()> workQueueMode{};
    std::function<win::HWND()> commandWindow{};
    std::function<win::HWND()> addinWindow{};
    std::function<bool()> containerHasFocus{};
    std::function<void(qint32 nAction)> setFocusAction{};
    std::function<void()> setFocusOnDoc{};
    std::function<bool()> createHasShortcut{};
    std::function<bool()> splitHasShortcut{};
};

class QNctrl : public QWidget {
    Q_OBJECT
public:
    explicit QNctrl(ToolbarHost host, QWidget* parent = nullptr);
    ~QNctrl() override;

    void SetToolVisible(qint32 aTool, bool IsVisible);
    void setNativeToolVisible(qint32 aTool, bool IsVisible) { SetToolVisible(aTool, IsVisible); }
    void setToolVisibleByName(const QString& aName, bool IsVisible);
    void EnableButton(qint32 aTool, bool bEnabled);
    forms::Tool* getTool(qint32 aTool);
    void setStopRecordingButtonVisible(bool b_action);
    void SetPlaySilenceButtons(qint32 b_action, bool b_toggle = false);
    void HideButtonsWithShortCuts();
    void HideV9HoldNoteButtons();
    void InsertContact();
    void LinkToNorvane();
    forms::Toolbar& ActiveBar31() const { return *m_bar; }
    // A click on the tool, as the control reports it.
    void ActiveBar31_ToolClick(forms::Tool& tool);

private:
    void BuildButtonCollection();
    void BindToolKeys(QWidget& window);
    // The tool's command, as a click or, by its key (ToolKeys.h), as a shortcut runs it.
    void RunTool(forms::Tool& tool, bool byKey);
    void ActiveBar31_BandOpen(forms::Band& band, bool& cancel);
    // Each tool, by its key, shown or hidden as given.
    void setToolsVisible(std::initializer_list<std::pair<QString, bool>> tools, const char* operation);
    bool ButtonHasShortCut(qint32 id);
    bool modeRefuses(qint32 id);
    void PostMessageIfDocLoaded(win::HWND handle, win::UINT message, win::WPARAM wParam, bool bSend);

    ToolbarHost m_host;
    forms::Toolbar* m_bar;
    rt::Collection<forms::Tool*> m_buttonCollection;
};

}  // namespace editor
