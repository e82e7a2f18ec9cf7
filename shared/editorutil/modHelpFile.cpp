#include "modHelpFile.h"

#include "HelpWindow.h"

#include "shared/clientutil/ModWindowUtils.h"
#include "platform/win/Windows.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFileInfo>
#include <map>

using trace::Procedure;

namespace modHelpFile {
namespace {
// The default belongs to the program, not to one of its contexts: the editor's forms and
// controls answer clicks and keys outside the context its session initialization ran in,
// and still name the help file that it set.
QString& defaultHelpFile() {
    static std::map<QString, QString> byProgram;
    return byProgram[trace::current().executableName()];
}

HelpViewer*& current() {
    static WindowHelpViewer window;
    static HelpViewer* active = &window;
    return active;
}
}  // namespace

void RecordingHelpViewer::showContext(win::HWND owner, const QString& helpFile, qint32 context) {
    m_requests.push_back({owner, helpFile, context});
    modAppTrace::GlobalTrace(QStringLiteral("modHelpFile.ShowHelp"),
                             QStringLiteral("Help ") + helpFile + QStringLiteral(" at context ") + QString::number(context));
}

HelpViewer& helpViewer() { return *current(); }
HelpViewerOverride::HelpViewerOverride(HelpViewer& replacement) : m_previous(current()) { current() = &replacement; }
HelpViewerOverride::~HelpViewerOverride() { current() = m_previous; }

void SetDefaultHelpFile(const QString& helpFile) {
    Procedure proc(QStringLiteral("modHelpFile.SetDefaultHelpFile"));
    proc.inner([&] {
        proc.step();
        if (!helpFile.isEmpty()) {
            defaultHelpFile() = helpFile;
            return;
        }
        // The help file the program itself declares: the editor declares none.
        const QString declared;
        defaultHelpFile() = declared;
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Using App.Help ") + declared);
    });
}

QString GetDefaultHelpFile() {
    Procedure proc(QStringLiteral("modHelpFile.GetDefaultHelpFile"));
    return proc.inner([&] {
        proc.step();
        if (defaultHelpFile().isEmpty()) SetDefaultHelpFile(QString());
        const QString file = defaultHelpFile();
        if (file.isEmpty()) rt::raise(-1, QStringLiteral("Application does not have a default help file"));
        if (!QFileInfo::exists(file)) rt::raise(-1, QStringLiteral("Quillon-MT Help (.HLP) file is missing"));
        return file;
    });
}

void ShowHelp(win::HWND owner, qint32 context, QString& helpFile) {
    Procedure proc(QStringLiteral("modHelpFile.ShowHelp"));
    proc.inner([&] {
        proc.step();
        if (win::IsWindow(owner)) ModWindowUtils::SetTopMost(owner, false);
        if (helpFile.isEmpty()) helpFile = GetDefaultHelpFile();
        proc.step();
        helpViewer().showContext(owner, helpFile, context);
        modAppTrace::LogProductivityEvent(LOG_ENTRY_TYPE::letShowHelp, QString::number(context));
    });
}

}  // namespace modHelpFile
