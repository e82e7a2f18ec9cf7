#pragma once
// Form1: the release downloader's window. Its load runs the whole program: the command line
// or the defaults, the optional progress window and one download.
#include "platform/forms/Form.h"

namespace trace {
class Context;
}

class Form1 : public forms::Form {
    Q_OBJECT
public:
    explicit Form1(trace::Context& component);
    ~Form1() override;

    // The exit code of the process: 1 when the run failed before the package download.
    int Form_Load(const QString& commandLine);
    void CommandGet_Click();
    // The question asked when the desktop session or another program closes the window.
    QString CloseQuestion() const;

private:
    void ShowProgress(bool show);
    void OnQueryUnload(bool& cancel, qint32 unloadMode);
    void AppendStatus(const QString& text);

    trace::Context& m_component;
    forms::Control* m_progress;
    forms::Control* m_result;
    forms::Control* m_downloadDir;
    forms::Control* m_versionDir;
    bool m_loaded = false;
};
