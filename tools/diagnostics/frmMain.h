#pragma once
// frmMain: the diagnostics program. With a command line it uploads the dumps unseen and
// ends; without one it shows its main window with its three buttons.
#include "platform/forms/Form.h"

#include <QString>
#include <memory>
#include <optional>

namespace trace {
class Context;
}
class frmUpload;
class frmRunDiagnostics;

class frmMain : public forms::Form {
    Q_OBJECT
public:
    explicit frmMain(trace::Context& component, QWidget* parent = nullptr);
    ~frmMain() override;

    forms::Control& cmdRunDiagnostics;
    forms::Control& cmdDownloadDebugger;
    forms::Control& cmdUploadDiagnostics;

    // The start-up; true when the main window is up and the program is to keep running.
    // A password read from standard input serves when the command line names none.
    // A command-line run ends with exitCode(): 0 when every dump went up, 1 when one was not
    // taken or the run stopped, 2 when a password came on the command line (nothing is sent);
    // each failure is told on standard error too.
    bool Form_Load(const QString& commandLine, const std::optional<QString>& inputPassword = std::nullopt);
    int exitCode() const { return m_exitCode; }

    void cmdUploadDiagnostics_Click();
    void cmdDownloadDebugger_Click();
    void cmdRunDiagnostics_Click();

    // The forms it has loaded, null until then.
    frmUpload* uploadForm() const { return m_upload.get(); }
    frmRunDiagnostics* runDiagnosticsForm() const { return m_runDiagnostics.get(); }

private:
    void tellCommandLineOutcome(const frmUpload& upload);
    frmUpload& loadUpload();
    frmRunDiagnostics& loadRunDiagnostics();

    trace::Context& m_component;
    std::unique_ptr<frmUpload> m_upload;
    std::unique_ptr<frmRunDiagnostics> m_runDiagnostics;
    int m_exitCode = 0;
};
