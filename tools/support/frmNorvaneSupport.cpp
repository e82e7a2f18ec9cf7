#include "frmNorvaneSupport.h"

#include "SupportWindows.h"
#include "editor/startup/LifecycleForms.h"
#include "modSupportForm.h"
#include "platform/forms/Twips.h"
#include "platform/win/Machine.h"
#include "platform/win/Windows.h"
#include "shared/editorutil/EditorWindowUtils.h"
#include "shared/toolkit/FailureNotice.h"
#include "shared/toolkit/HeadlessStart.h"
#include "shared/toolkit/modParseUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>

namespace support {
namespace {
const QString kBreak = QStringLiteral("\r\n\r\n");

frmNorvaneSupport::Outside withDefaults(frmNorvaneSupport::Outside outside) {
    if (!outside.askToRestart)
        outside.askToRestart = [] {
            editor::frmShutdownWarning warning;
            warning.setWindowFlag(Qt::WindowStaysOnTopHint, true);
            warning.exec();
            return warning.Yes();
        };
    if (!outside.restartEditor)
        outside.restartEditor = [] {
            modAppTrace::CloseProcessMonitor();
            qint32 processId = 0;
            modAppTrace::CallTerminateQuillon(processId, true, true, true);
        };
    if (!outside.endProgram) outside.endProgram = [] { QCoreApplication::exit(0); };
    return outside;
}
}  // namespace

frmNorvaneSupport::frmNorvaneSupport(Outside outside) : m_outside(withDefaults(std::move(outside))) {
    win::OutputDebugString(QStringLiteral("Initializing Kestrel | Norvane support form"));
    setObjectName(QStringLiteral("frmNorvaneSupport"));
    setWindowTitle(QStringLiteral("Norvane Support Form"));
    resize(forms::toPixels(7155), forms::toPixels(5280));
    m_text1 = &Add(QStringLiteral("TextBox"), QStringLiteral("Text1"), nullptr, true);
    m_text1->setGeometry(630, 2340, 6000, 1650);
    m_label1 = &Add(QStringLiteral("Label"), QStringLiteral("Label1"));
    m_label1->setGeometry(660, 240, 5955, 2040);
    // The text wraps inside the label, as the form's label does, instead of running off its right.
    if (auto* text = m_label1->as<QLabel>()) text->setWordWrap(true);
    forms::Control& ok = Add(QStringLiteral("CommandButton"), QStringLiteral("cmdOK"));
    ok.setGeometry(2820, 4425, 1140, 315);
    ok.setText(QStringLiteral("&OK"));
    if (auto* button = ok.as<QAbstractButton>()) connect(button, &QAbstractButton::clicked, this, [this] { cmdOK_Click(); });
    connect(this, &forms::Form::QueryUnload, this, &frmNorvaneSupport::OnQueryUnload);
}

void frmNorvaneSupport::refuse(const QString& why) {
    toolkit::tellFailure(QStringLiteral("NorvaneSupport"), why);
    m_exitCode = 2;
    m_answered = true;
    m_outside.endProgram();
}

void frmNorvaneSupport::Form_Load(const QString& commandLine) {
    win::OutputDebugString(QStringLiteral("Loading Kestrel | Norvane support form"));
    trace::Procedure proc("frmNorvaneSupport.Form_Load");
    proc.logged([&] {
        modParseUtils::ParseCommandLine(commandLine, &modSupportForm::AssignCommandlineParm);
        if (!modSupportForm::state().refusal.isEmpty()) {
            refuse(modSupportForm::state().refusal);
            return;
        }
        const bool restart = modSupportForm::state().showWarning && m_outside.askToRestart();
        if (restart) {
            m_outside.restartEditor();
            m_outside.endProgram();
            return;
        }
        ParseCommandLine();
    });
}

void frmNorvaneSupport::ParseCommandLine() {
    trace::Procedure proc("frmNorvaneSupport.ParseCommandLine");
    try {
        switch (modSupportForm::state().type) {
        case 2:
            m_label1->setText(QStringLiteral("You are shutting down Windows before Quillon has been completely shut down.") + kBreak +
                              QStringLiteral("To help us support you better, please tell us why you needed to do this.") + kBreak +
                              QStringLiteral("Thank you very much."));
            m_reason = QStringLiteral("Quillon Shut Down Prematurely because of Operating System ShutDown.");
            break;
        case 3:
            m_label1->setText(
                QStringLiteral("Please note that shutting down Quillon through the task manager can leave your system in an unstable state.  We suggest ") +
                QStringLiteral("that you restart your machine before running Quillon again.") + kBreak +
                QStringLiteral("To help us support you better, please tell us why it was necessary to shut down Quillon in this manner.") +
                kBreak + QStringLiteral("Thank you very much."));
            m_reason = QStringLiteral("Quillon Shut Down Prematurely because the task was ended through the Task Manager.");
            break;
        default:
            win::OutputDebugString(QStringLiteral("Unrecognized unload mode"));
            refuse(QStringLiteral("TYPE= must be 2 (the system shuts down) or 3 (ended from the task manager)"));
            return;
        }
        proc.step();
        if (!toolkit::windowCanShow(QStringLiteral("NorvaneSupport"))) {
            m_exitCode = toolkit::kNoWindowCode;
            m_answered = true;
            m_outside.endProgram();
            return;
        }
        modSupportForm::WaitForQuillon();
        MinimizeTaskManager();
        // Top-most before it shows: a shown window whose flags change is mapped anew, for the
        // window manager to place by hand.
        setTopMost(true);
        show();
        win::SetForegroundWindow(win::WindowForObject(this));
        if (QWidget* text = m_text1->widget()) text->setFocus();
    } catch (...) {
        win::OutputDebugString(proc.topLevelText());
        toolkit::tellFailure(QStringLiteral("NorvaneSupport"), proc.topLevelText().simplified());
        m_exitCode = 1;
        m_answered = true;
        m_outside.endProgram();
    }
}

void frmNorvaneSupport::MinimizeTaskManager() {
    trace::Procedure proc("frmNorvaneSupport.MinimizeTaskManager");
    proc.logged([&] {
        if (const win::HWND manager = ModWindowUtils::hfnWindowWithSpecifiedCaption(QStringLiteral("Task Manager"), 0))
            ModWindowUtils::MinimizeWindow(manager);
    });
}

void frmNorvaneSupport::RecordAnswer() {
    if (m_answered) return;
    m_answered = true;
    modAppTrace::LogPrematureShutDown(QStringLiteral("frmShutDown.Query_Unload"),
                                      m_reason + QStringLiteral("\r\nReason given: ") + m_text1->Text());
}

void frmNorvaneSupport::cmdOK_Click() {
    RecordAnswer();
    Unload(forms::FormCode);
    m_outside.endProgram();
}

void frmNorvaneSupport::OnQueryUnload(bool& cancel, qint32 unloadMode) {
    win::OutputDebugString(QStringLiteral("Query Unload in Kestrel | Norvane support form"));
    switch (unloadMode) {
    case forms::AppWindows:
        // The first end of the Windows session is refused, so the user can still answer.
        if (!m_heldOpen) {
            m_heldOpen = true;
            cancel = true;
            show();
        }
        return;
    case forms::FormCode:
        return;
    default:
        RecordAnswer();
        m_outside.endProgram();
        return;
    }
}

}  // namespace support
