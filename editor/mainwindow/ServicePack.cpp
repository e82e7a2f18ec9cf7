// The service-pack notice, the Works test and the recovery of auto-saved documents.
#include "frmContainer.h"

#include "editor/session/EditorContext.h"
#include "editor/session/modQuillonMT.h"
#include "platform/com/Factory.h"
#include "platform/win/PrivateFiles.h"
#include "platform/win/Processes.h"
#include "platform/win/Windows.h"
#include "shared/clientutil/ModWindowUtils.h"
#include "shared/editorutil/frmDialog.h"
#include "shared/editorutil/modRegistryTools.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

using trace::Procedure;

namespace editor {

void frmContainer::PatchWord(const QString& sWordVersionName, const QString& sUpdateAddress,
                             const QString& sRecommendedUpgrade) {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.PatchWord"));
    proc.logged([&] {
        const QString flag = modAppTrace::AppPath() + QStringLiteral("/NoWVP.flg");
        if (QFile::exists(flag)) {
            proc.step();
            QFile file(flag);
            if (!file.open(QIODevice::ReadOnly) || file.atEnd()) rt::raise(62, QStringLiteral("Input past end of file"));
            QByteArray line = file.readLine();
            while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
            // The line the notice writes when the user asks not to be prompted again.
            if (line == frmDialog::kNoPromptLine) return;
            file.close();
            QFile::remove(flag);
        }
        frmDialog dialog;
        dialog.lblCaption1()->setText(
            QStringLiteral("Quillon MT has detected that you have not upgraded to the recommended Microsoft Service Pack "
                           "for Word ") +
            sWordVersionName);
        const QString advice = modRegistryTools::bfnHasAdminPrivileges() ? QString() : QStringLiteral("request your IT staff to ");
        const QString lead = QStringLiteral("You may continue to work, but we strongly recommend that you ") + advice;
        dialog.lblCaption2()->setText(
            sRecommendedUpgrade.isEmpty()
                ? lead + QStringLiteral("upgrade your installation of Word to the latest version available from the "
                                        "Microsoft Office Website.")
                : lead + QStringLiteral("upgrade your installation of Word to ") + sRecommendedUpgrade +
                      QStringLiteral("  You may download this software from: "));
        dialog.lblCaption3()->setText(sUpdateAddress);
        dialog.lblWarning()->hide();
        dialog.cmdButton(1)->setText(QStringLiteral("&Ok"));
        dialog.cmdButton(1)->setDefault(true);
        dialog.cmdButton(0)->hide();
        if (m_hStartupForm) win::ShowWindow(m_hStartupForm, win::SW_HIDE);
        modQuillonMT::ShowFormModally(dialog);
        if (m_hStartupForm) {
            win::ShowWindow(m_hStartupForm, win::SW_SHOWNORMAL);
            ModWindowUtils::SetTopMost(m_hStartupForm, true);
        }
    });
}

bool frmContainer::bfnWorksInstalled() {
    // The registration lookup: a class identifier registered for a programmatic identifier.
    for (const char* progId : {"MicrosoftWorks.WordAddIN", "MicrosoftWorks.WordProcessor", "Works.Word.Document"})
        if (!com::classIdFor(QLatin1String(progId)).isEmpty()) return true;
    return false;
}

// A copy replaces its document only when it is newer, and whole: the document is never
// left cut by a failed copy.
void frmContainer::RecoverQuillonAutoSaveFiles() {
    Procedure proc(editorContext(), QStringLiteral("frmContainer.RecoverQuillonAutoSaveFiles"));
    proc.logged([&] {
        const QDir downloads(modAppTrace::AppPath() + QStringLiteral("/Downloads"));
        // Name filters match without regard to case.
        const QStringList names = downloads.entryList({QStringLiteral("*.doc")}, QDir::Files | QDir::Hidden);
        for (const QString& name : names) {
            if (!name.contains(QStringLiteral("AutoSave"), Qt::CaseInsensitive)) continue;
            const QString copy = downloads.filePath(name);
            const QString document = downloads.filePath(QString(name).remove(QStringLiteral("AutoSave"), Qt::CaseInsensitive));
            const QFileInfo copyInfo(copy), documentInfo(document);
            if (documentInfo.exists() && documentInfo.lastModified() >= copyInfo.lastModified()) continue;
            proc.step();
            QFile source(copy);
            if (!source.open(QIODevice::ReadOnly)) rt::raise(75, QStringLiteral("Path/File access error: ") + copy);
            if (!win::replaceFileAtomically(document, source.readAll()))
                rt::raise(75, QStringLiteral("Path/File access error: ") + document);
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Recovered ") + name);
        }
    });
}

}  // namespace editor
