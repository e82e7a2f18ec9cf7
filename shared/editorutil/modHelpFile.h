#pragma once
// modHelpFile: opens the editor's help file at a context number and keeps the name of
// the default help file, one per program. The help viewer is a service: the default one shows the page in
// the help window (HelpWindow.h); a test may install the recording one.
#include "platform/win/Types.h"

#include <QString>
#include <vector>

namespace modHelpFile {

class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    virtual void showContext(win::HWND owner, const QString& helpFile, qint32 context) = 0;
};

// Keeps the requests it was given.
class RecordingHelpViewer : public HelpViewer {
public:
    struct Request {
        win::HWND owner;
        QString helpFile;
        qint32 context;
    };
    void showContext(win::HWND owner, const QString& helpFile, qint32 context) override;
    const std::vector<Request>& requests() const { return m_requests; }

private:
    std::vector<Request> m_requests;
};

HelpViewer& helpViewer();
class HelpViewerOverride {
public:
    explicit HelpViewerOverride(HelpViewer& replacement);
    ~HelpViewerOverride();
    HelpViewerOverride(const HelpViewerOverride&) = delete;
    HelpViewerOverride& operator=(const HelpViewerOverride&) = delete;

private:
    HelpViewer* m_previous;
};

// An empty helpFile is replaced by the default; a missing default or file raises -1.
void ShowHelp(win::HWND owner, qint32 context, QString& helpFile);
QString GetDefaultHelpFile();
void SetDefaultHelpFile(const QString& helpFile);

}  // namespace modHelpFile
