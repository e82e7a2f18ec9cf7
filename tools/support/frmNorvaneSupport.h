#pragma once
// frmNorvaneSupport: asks the user why the editor went down before it had closed normally
// (Windows shut down, or the task manager ended it) and records the answer in the session's
// errors log and statistics; on request it first offers to restart the editor.
#include "platform/forms/Form.h"

#include <functional>

namespace support {

class frmNorvaneSupport : public forms::Form {
    Q_OBJECT
public:
    // What the form does outside itself; tests replace them.
    struct Outside {
        // Shows the shutdown warning modally and answers its Yes.
        std::function<bool()> askToRestart;
        // Closes the process monitor and restarts the editor, ending this program.
        std::function<void()> restartEditor;
        std::function<void()> endProgram;
    };

    explicit frmNorvaneSupport(Outside outside = {});

    // Form_Load: the command line, the restart offer, then the question.
    void Form_Load(const QString& commandLine);
    void cmdOK_Click();
    const QString& reason() const { return m_reason; }
    // 2 after a TYPE that is neither 2 nor 3 or a PID that is no process id, 1 after a
    // failed start, else 0.
    int exitCode() const { return m_exitCode; }

private:
    // A command line it cannot act on: said on standard error, code 2, the program ended.
    void refuse(const QString& why);
    void ParseCommandLine();
    void MinimizeTaskManager();
    void RecordAnswer();
    void OnQueryUnload(bool& cancel, qint32 unloadMode);

    Outside m_outside;
    forms::Control* m_label1;
    forms::Control* m_text1;
    QString m_reason;
    bool m_heldOpen = false;
    bool m_answered = false;
    int m_exitCode = 0;
};

}  // namespace support
