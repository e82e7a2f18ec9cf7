#pragma once
// Form1: the shortcut assigner's window. "Change Shortcuts" lets the word processor's
// Customize Keyboard dialog edit the key bindings of the shortcut template and keeps a copy
// of them in ShortCuts.xml; "Import Saved ShortCuts" writes that copy back into the template
// (after an upgrade replaced it).
#include "platform/com/Events.h"
#include "platform/forms/Form.h"
#include "platform/word/Application.h"

#include <functional>
#include <memory>

namespace trace {
class Context;
}

namespace keymapper {

class Form1 : public forms::Form {
    Q_OBJECT
public:
    struct Outside {
        // Whether a word-processor process or the editor runs.
        std::function<bool()> wordRunning;
        // The folder whose shortcut template this copy of the program edits: its own.
        QString programFolder;
    };

    explicit Form1(trace::Context& component, Outside outside = {});
    ~Form1() override;

    void Form_Load();
    void cmdImportSavedShortCuts_Click();
    void cmdReassignShortCuts_Click();
    QString status() const;
    forms::Control& control(const QString& name) const { return controls().Item(name); }

    static QString ShortCutsFile();
    QString TemplateFile() const;

private:
    bool OpenShortCutsDoc(bool bVisible);
    void WriteBindingsToXML();
    void ImportBindings();
    void AssignBindings();
    void CloseWord();
    void SetStatus(const QString& text);
    void m_appWord_Quit() { m_bWordStarted = false; }

    trace::Context& m_component;
    Outside m_outside;
    std::unique_ptr<word::Application> m_appWord;
    com::Subscription m_quit;
    word::DocumentPtr m_docShortCuts;
    bool m_bWordStarted = false;
};

}  // namespace keymapper
