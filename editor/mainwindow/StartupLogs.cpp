// The three files of a session that travel to support: the errors log's head, the machine
// information and the log uploader's parameters.
#include "frmContainer.h"

#include "editor/session/EditorContext.h"
#include "editor/workflow/clsLocalSettings.h"
#include "platform/win/PrivateFiles.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/editorutil/clsAppMachineInfo.h"
#include "shared/toolkit/clsUploadParams.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFile>

using trace::Procedure;

namespace editor {

namespace {
// The host name of the maker's public web site.
const QString kUploadURL = QStringLiteral("www.norvane.com");
}  // namespace

// A start within the minute of the last one has its log root: the earlier session's
// entries (a crash among them) stay, and this session's follow them in the same file,
// which the uploader already lists.
void frmContainer::InitializeErrorLog(const QString& sErrorsLogName) {
    auto& logs = trace::current().appTrace();
    logs.errorsLogPath = modAppTrace::AppPath() + QStringLiteral("/Errors/") + sErrorsLogName;
    QFile file(logs.errorsLogPath);
    if (file.exists() && file.size() > 0) return;
    if (!win::openPrivate(file, QIODevice::WriteOnly | QIODevice::Truncate)) return;
    file.write((modAppTrace::XMLVersionStatement() + QStringLiteral("\r\n") + modAppTrace::NodeStart(QStringLiteral("Errors"), 0) +
                QStringLiteral("\r\n"))
                   .toUtf8());
}

void frmContainer::InitializeMachineInfo(const QString& sAppPath, const QString& sVersion) {
    const auto fill = [&] {
        QString major, minor, patch;
        modQuillonClientUtils::ParseQuillonVersion(sVersion, major, minor, patch, QStringLiteral("."));
        m_objMachineInfo->Init(sAppPath, QStringLiteral("5"));
        m_objMachineInfo->setMajorVersion(major);
        m_objMachineInfo->setMinorVersion(minor);
        m_objMachineInfo->setPatchNumber(patch);
        if (m_objMachineInfo->machineName().isEmpty()) m_objMachineInfo->setMachineName(QStringLiteral("Unknown"));
    };
    Procedure proc(editorContext(), QStringLiteral("frmContainer.InitializeMachineInfo"));
    try {
        if (!m_objMachineInfo) m_objMachineInfo = std::make_unique<clsAppMachineInfo>();
        fill();
    } catch (...) {
        modAppTrace::GlobalErrorsLog(proc.source(), proc.topLevelText(), 2, true, true);
        // A damaged file is rebuilt from scratch, once and quietly.
        QFile::remove(clsAppMachineInfo::FilePath(sAppPath, QStringLiteral("5")));
        m_objMachineInfo = std::make_unique<clsAppMachineInfo>();
        proc.ignoring(fill);
    }
}

void frmContainer::InitUploadParamsXML(const QString& sLogRoot) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.InitUploadParamsXML"));
    proc.logged([&] {
        const clsLocalSettings local;
        toolkit::clsUploadParams params;
        proc.step();
        params.Init(sLogRoot);
        params.InSeries([&] {
            params.SetLogin(local.Login());
            params.SetURL(kUploadURL);
            params.SetRealm(local.Realm());
            params.SetInstitution(local.Location());
            params.SetLocationID(QStringLiteral("1"));
            proc.step();
            const QString machine = m_objMachineInfo ? m_objMachineInfo->machineName() : QString();
            if (!machine.isEmpty()) params.SetMachineID(machine);
            const auto& logs = trace::current().appTrace();
            params.AddUploadFile(logs.detailLogPath, false);
            params.AddUploadFile(logs.summaryLogPath, false);
            params.AddUploadFile(logs.errorsLogPath, true);
        });
    });
}

}  // namespace editor
