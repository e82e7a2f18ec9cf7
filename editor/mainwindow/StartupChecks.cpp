// The start-up checks that decide whether the editor may run: write, registry and
// attribute permissions, free disk space, another running editor and the word processor's
// version.
#include "frmContainer.h"

#include "editor/session/EditorContext.h"
#include "editor/session/modQuillonMT.h"
#include "platform/com/Factory.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"
#include "platform/win/Files.h"
#include "platform/win/Timers.h"
#include "platform/word/Application.h"
#include "shared/editorutil/clsAppMachineInfo.h"
#include "shared/editorutil/modDiskUtils.h"
#include "shared/toolkit/QuillonUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFile>

using trace::Procedure;

namespace editor {

namespace {
constexpr qint32 vbOKOnly = 0, vbYesNo = 4, vbSystemModal = 0x1000, vbYes = 6;
const QString kWarning = QStringLiteral("Quillon Warning");
const QString kAskManager = QStringLiteral("Please ask your transcription manager to contact your Information Technology "
                                           "staff to correct this problem.");
// The word processor maker's Office update page.
const QString kOfficeUpdateAddress = QStringLiteral("http://office.microsoft.com/officeupdate/");

void trace2(const QString& source, const QString& message) {
    modAppTrace::GlobalTrace(source, message, TRACE_LEVEL::tlNORMALLOG);
}
}  // namespace

QString frmContainer::NoWritePermissionText(const QString& folder) {
    return QStringLiteral("Your login account on this computer does not have permission to write to the following directory: ") +
           folder +
           QStringLiteral("\r\n\r\nQuillon needs permission to write to this path in order to operate successfully.\r\n\r\n") +
           kAskManager;
}

QString frmContainer::NoWritePermissionTitle() { return kWarning; }

bool frmContainer::HasPrivilegesToRun() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.HasPrivilegesToRun"));
    try {
        proc.step();
        QString failed;
        if (!bfnHasWritePrivileges(modAppTrace::AppPath(), failed)) {
            modAppTrace::MsgBox(NoWritePermissionText(failed), vbOKOnly, kWarning, 3);
            return false;
        }
        proc.step();
        if (!bfnHasRegistryPrivileges()) {
            modAppTrace::MsgBox(QStringLiteral("Your login account on this computer does not have permission to access "
                                               "the registry in order to create components required by Quillon.\r\n\r\n") +
                                    kAskManager,
                                vbOKOnly, kWarning, 3);
            return false;
        }
        proc.step();
        if (!bfnHasPrivilegesToSetAttributes()) {
            modAppTrace::MsgBox(QStringLiteral("Your login account on this computer does not have permission to change file "
                                               "attributes in the Quillon installation directory.  Quillon requires this "
                                               "permission in order to run properly.\r\n\r\n") +
                                    kAskManager,
                                vbOKOnly, kWarning, 3);
            return false;
        }
        return true;
    } catch (...) {
        QString text = proc.topLevelText() + QStringLiteral("\r\n\r\nQuillon will now shut down");
        modAppTrace::ErrMsgBox(text);
        return false;
    }
}

bool frmContainer::bfnHasWritePrivileges(const QString& sFolder, QString& sFailedFolder) {
    for (const QString& folder : {sFolder, sFolder + QStringLiteral("/Logs"), sFolder + QStringLiteral("/Downloads")}) {
        if (!bfnHasWritePrivilegesToPath(folder)) {
            sFailedFolder = folder;
            return false;
        }
    }
    return true;
}

bool frmContainer::bfnHasWritePrivilegesToPath(const QString& sFolder) {
    QFile file(sFolder + QStringLiteral("/Test.txt"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    if (file.write("Blah\r\n") != 6 || !file.flush()) return false;
    file.close();
    if (file.error() != QFileDevice::NoError) return false;
    file.remove();
    return true;
}

bool frmContainer::bfnHasRegistryPrivileges() {
    try {
        com::createObject(QLatin1String(kWalFileProgId));
        return true;
    } catch (const rt::Error&) {
        return false;
    }
}

bool frmContainer::bfnHasPrivilegesToSetAttributes() {
    const QString ini = modAppTrace::AppPath() + QStringLiteral("/QuillonClient.ini");
    if (!win::SetFileAttributes(ini, win::FILE_ATTRIBUTE_NORMAL)) return false;
    win::SetFileAttributes(ini, win::FILE_ATTRIBUTE_HIDDEN);
    return true;
}

void frmContainer::CheckDiskSpace() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.CheckDiskSpace"));
    proc.inner([&] {
        trace2(proc.source(), QStringLiteral("Check for free diskspace"));
        const QString appPath = modAppTrace::AppPath();
        proc.step();
        const double megabytes = modDiskUtils::FreeDiskSpace(appPath, 5000);
        trace2(proc.source(), QStringLiteral("The drive for ") + appPath + QStringLiteral(" has ") + rt::CStr(megabytes) +
                                  QStringLiteral(" megabytes free."));
        if (megabytes >= 5000) return;
        hide();
        const qint32 answer = modAppTrace::MsgBox(
            QStringLiteral("The disk drive where Quillon is installed (") + appPath + QStringLiteral(") has only ") +
                rt::Format(megabytes, QStringLiteral("00")) +
                QStringLiteral(" megabytes  of free space.  This could lead to problems running Quillon, and also will "
                               "cause poor system performance.  Do you want to exit Quillon in order to free more disk "
                               "space?"),
            vbYesNo, QStringLiteral("Kestrel | Norvane Quillon Warning"), 3);
        if (answer == vbYes) EndEditor();
    });
}

void frmContainer::CheckWhetherQNMTIsRunning(std::function<void()> andThen) {
    RunChainPart([&] {
        trace2(QStringLiteral("frmContainer.CheckWhetherQNMTIsRunning"),
               QStringLiteral("Checking whether Quillon Is Already Running"));
        TryRunningCheck(0, commandLine().isEmpty() ? 3 : 20, std::move(andThen));
    });
}

// One try; a retry comes back from a 500 ms timer, so the messages that arrive meanwhile
// are handled.
void frmContainer::TryRunningCheck(qint32 nTry, qint32 nTries, std::function<void()> andThen) {
    const QString source = QStringLiteral("frmContainer.CheckWhetherQNMTIsRunning");
    trace2(source, QStringLiteral("Try %1").arg(nTry));
    // A copy refused at its start is no running editor, however long its box stands.
    const bool running = QuillonUtils::StartedEditorRunning();
    if (!running) {
        if (andThen) andThen();
        return;
    }
    ++nTry;
    trace2(source, QStringLiteral("Retry %1").arg(nTry));
    if (nTry < nTries) {
        auto next = std::make_shared<std::function<void()>>(std::move(andThen));
        win::SetTimer(0, 0, 500, [this, nTry, nTries, next](win::HWND, win::UINT, win::ULONG_PTR id, win::DWORD) {
            win::KillTimer(0, id);
            RunChainPart([&] { TryRunningCheck(nTry, nTries, std::move(*next)); });
        });
        return;
    }
    if (commandLine().isEmpty())
        modAppTrace::MsgBox(QStringLiteral("Quillon cannot be launched because it is either already running or it is in "
                                           "the process of shutting down."),
                            vbSystemModal, QStringLiteral("Kestrel | Norvane Quillon"), 3);
    else
        modAppTrace::MsgBox(QStringLiteral("Unable to restart Quillon MT.  Please restart your machine and login again.\r\n\r\n"
                                           "We are very sorry for the inconvenience."),
                            vbSystemModal, QStringLiteral("Quillon MT"), 3);
    EndEditor();
}

void frmContainer::CheckWordVersion() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.CheckWordVersion"));
    try {
        proc.step();
        WordAppLink* wrapper = m_objDocument ? m_objDocument->WordAppObject() : nullptr;
        word::Application* word = wrapper ? wrapper->Application() : nullptr;
        if (!word) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Unable to retrieve Word application object"), 2);
            return;
        }
        proc.step();
        const QString version = word->Version();
        const QString build = word->Build();
        if (m_objMachineInfo) m_objMachineInfo->setAuxiliaryAppVersion(QStringLiteral("MSWord ") + build);
        m_objMachineInfo.reset();
        proc.step();
        const QString major = version.trimmed().left(2);
        const bool supported = major == QLatin1String("11") || major == QLatin1String("12") || major == QLatin1String("14");
        if (!supported && !QFile::exists(modAppTrace::AppPath() + QStringLiteral("/2000.flg"))) {
            modAppTrace::MsgBox(QStringLiteral("To use Quillon, you must be running Microsoft Word Versions 11, 12, or 14  "
                                               "( Word 2003, 2007, or 2010 ).  You are running Microsoft Word Version ") +
                                    version,
                                vbSystemModal, QStringLiteral("Quillon Initialization Error"), 3);
            EndEditor();
            return;
        }
        modAppTrace::GlobalSummaryLog(proc.source(), QStringLiteral("This machine is running Microsoft Word Version") +
                                                         version + QStringLiteral(". Build: ") + build +
                                                         QStringLiteral("."));
        proc.step();
        struct Minimum {
            QString prefix, build, name, servicePack;
        };
        const Minimum minimums[] = {{QStringLiteral("9"), QStringLiteral("6926"), QStringLiteral("2000."), {}},
                                    {QStringLiteral("10"), QStringLiteral("6612"), QStringLiteral("XP."), {}},
                                    {QStringLiteral("11"), QStringLiteral("8169"), QStringLiteral("2003."),
                                     QStringLiteral("Service Pack 3.")}};
        const QString trimmed = version.trimmed();
        for (const Minimum& m : minimums) {
            if (trimmed.left(m.prefix.size()) != m.prefix) continue;
            if (build.right(4) < m.build) PatchWord(m.name, kOfficeUpdateAddress, m.servicePack);
            break;
        }
    } catch (...) {
        QString text = proc.topLevelText();
        modAppTrace::ErrMsgBox(text);
    }
}

}  // namespace editor
