#pragma once
// What the word-processor object needs of the rest of the editor: the main window's
// module (the framer lock, the add-in's message window), its command window and
// document focus, the session settings, the work flow and the current header state.
// The main window implements it; tests fake it.
#include <QString>

namespace editor {
class WordOptionsState;
}
namespace forms {
class Form;
}

namespace editor {

class WordAppHost {
public:
    virtual ~WordAppHost() = default;
    // modQuillonMT: the editor's hold on the hosted word processor.
    virtual void LockWord() = 0;
    virtual void UnlockWord() = 0;
    virtual void SetAddinMessageHwnd(qint32 hWnd) = 0;
    // frmSubClass, the hidden command window the add-in posts the editor's commands to.
    virtual qint32 CommandWindow() const = 0;
    // frmContainer: its window, its rectangle in twips, its repaint and the document's focus.
    virtual qint32 hWnd() const = 0;
    virtual qint32 Left() const = 0;
    virtual qint32 Top() const = 0;
    virtual qint32 Width() const = 0;
    virtual qint32 Height() const = 0;
    virtual void Refresh() = 0;
    virtual void SetFocusOnDoc() = 0;
    // modCaseHeader.StateMain, the state manager's options.
    virtual WordOptionsState* StateMain() = 0;
    // clsQueue.PendCurrentDictation.
    virtual void PendCurrentDictation(const QString& message, bool potentialSplit) = 0;
    // modContainerWndProc.HaveAccessToVBAProjects.
    virtual bool HaveAccessToVBAProjects() = 0;
    // The toolbar QNctrl: the stop-recording tool in place of the record tool, a tool enabled.
    virtual void SetStopRecordingButtonVisible(bool visible) = 0;
    virtual void EnableButton(qint32 tool, bool enabled) = 0;
    // modLongError.ShowLongError.
    virtual void ShowLongError(const QString& text) = 0;
    // modQuillonMT.ShowFormModally.
    virtual void ShowFormModally(forms::Form& form) = 0;
    // The current dictation's header state: clsHeaderState.CurrentFieldValue.
    virtual QString CurrentFieldValue(qint16 fieldTypeId) = 0;
};

}  // namespace editor
