#pragma once
// The template browser as the session drives it: a browser program's object made by its
// class identifier, with its log settings, the page it opens, the pause of its windows,
// its tear-down and the two events of a confirmed template.
#include "components/enums/InterfaceEnums.h"
#include "platform/com/Events.h"
#include "platform/com/Object.h"
#include "shared/enums/TraceEnums.h"

#include <QString>
#include <memory>

namespace word {
class Document;
}

class clsQuillonBrowser : public com::Object {
public:
    static constexpr const char* classId = "{06EA2A57-491A-428C-B082-BA403FC8E331}";

    // Setting the log file fails when the browser program no longer runs.
    virtual void setGlobalLogFile(const QString& path) = 0;
    virtual void setGlobalSummaryLogFile(const QString& path) = 0;
    virtual void setGlobalLogPath(const QString& path) = 0;
    virtual void setTraceLevel(TRACE_LEVEL level) = 0;
    virtual void Init(const QString& sURL, const QString& sUser, const QString& sPassword, bool bFireOnDocComplete,
                      TemplateInsertionSub eRaiseDocPosition) = 0;
    virtual bool CanBePaused() = 0;
    virtual void PauseState() = 0;
    virtual void ResumeState() = 0;
    virtual void TearDown() = 0;

    com::Event<QString> TemplateLoaded;
    com::Event<std::shared_ptr<word::Document>> InsertTemplate;
};
