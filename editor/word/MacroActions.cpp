// Recording, running and stopping the word processor's macros from the editor, and the
// repairs of the macro projects' code.
#include "editor/session/EditorContext.h"
#include "editor/word/WordAppHost.h"
#include "editor/word/clsWordApp.h"
#include "platform/runtime/Convert.h"
#include "platform/word/Application.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFile>
#include <QFileInfo>

using trace::Procedure;

namespace editor {

namespace {
void trace(const Procedure& proc, const QString& text) { modAppTrace::GlobalTrace(proc.source(), text); }
constexpr qint32 toolRecordMacro = 57;
const QString kWindowActivation = QStringLiteral("Windows(\"");
const QString kOldLocation = QStringLiteral("Project.Module2");
const QString kShortcutModule = QStringLiteral("QuillonShortCuts.Module1");
QString v7InitFlag() { return modAppTrace::AppPath() + QStringLiteral("/V7Init.flg"); }

// Each unlocked project's code modules, in collection order.
template <class F>
void forEachUnlockedModule(word::Application& app, F&& visit) {
    const word::VBProjects projects = app.VBE().VBProjects();
    for (qint32 i = 1; i <= projects.Count(); ++i) {
        const auto project = projects.Item(i);
        if (project->Protection != 0) continue;
        for (const auto& component : project->VBComponents()) visit(component->CodeModule());
    }
}
}  // namespace

bool clsWordApp::versionTwelveOrLater() const { return rt::CDbl(m_appWord->Version()) >= 12; }

void clsWordApp::StopMacro() {
    Procedure proc(editorContext(), QStringLiteral("clsWordApp.StopMacro"));
    proc.logged([&] {
        proc.step();
        if (!m_objStopRecordButton) rt::raise(91, rt::standardErrorText(91));
        m_objStopRecordButton->Execute();
    });
}

void clsWordApp::CaptureToolBarButtons() {
    Procedure proc(QStringLiteral("clsWordApp.CaptureToolBarButtons"));
    proc.inner([&] {
        proc.step();
        m_stopRecordClick.reset();
        m_objStopRecordButton =
            m_appWord->CommandBars().Item(QStringLiteral("Stop Recording"))->Controls().Item(QStringLiteral("Stop Recording"));
        m_stopRecordClick = m_objStopRecordButton->Click.subscribe([this](word::ControlPtr, bool&) { m_objStopRecordButton_Click(); });
    });
}

void clsWordApp::RunMacroRecorder() {
    Procedure proc(editorContext(), QStringLiteral("clsWordApp.RunMacroRecorder"));
    proc.topLevel([&] {
        proc.step();
        if (!m_host.HaveAccessToVBAProjects()) {
            ShowTrustWarning();
            return;
        }
        const auto bar = m_appWord->CommandBars().Item(QStringLiteral("Visual Basic"));
        const bool twelve = versionTwelveOrLater();
        if (twelve)
            m_host.SetStopRecordingButtonVisible(true);
        else
            m_host.EnableButton(toolRecordMacro, false);
        trace(proc, QStringLiteral("About to show record macro dialog"));
        bar->Controls().Item(QStringLiteral("&Record New Macro..."))->Execute();
        proc.step();
        if (!m_objStopRecordButton) rt::raise(91, rt::standardErrorText(91));
        const bool recording = m_objStopRecordButton->Enabled;
        trace(proc, "Returned from record macro dialog. Stop Record button enabled = " + QString(recording ? "True" : "False"));
        if (twelve)
            m_host.SetStopRecordingButtonVisible(recording);
        else if (!recording)
            m_host.EnableButton(toolRecordMacro, true);
    });
}

void clsWordApp::m_objStopRecordButton_Click() {
    Procedure proc(editorContext(), QStringLiteral("clsWordApp.m_objStopRecordButton_Click"));
    proc.topLevel([&] {
        proc.step();
        ReplaceBogusMacroLine();
        if (versionTwelveOrLater())
            m_host.SetStopRecordingButtonVisible(false);
        else
            m_host.EnableButton(toolRecordMacro, true);
    });
}

void clsWordApp::ReplaceBogusMacroLine() {
    Procedure proc(editorContext(), QStringLiteral("clsWordApp.ReplaceBogusMacroLine"));
    try {
        proc.step();
        forEachUnlockedModule(*m_appWord, [&](word::CodeModule& module) { CommentCodeModuleLine(module, kWindowActivation); });
    } catch (const rt::Error& e) {
        if (e.number() == word::err::ProjectNotTrusted) {
            ShowTrustWarning();
            return;
        }
        QString text = proc.topLevelText(e);
        modAppTrace::ErrMsgBox(text);
    }
}

void clsWordApp::rewriteLines(word::CodeModule& module, const QString& text, const QString& procedure,
                              const QString& verb, const std::function<QString(const QString&)>& rewrite) {
    Procedure proc(editorContext(), procedure);
    proc.topLevel([&] {
        proc.step();
        for (qint32 line = 1;; ++line) {
            qint32 column = 1, endLine = -1, endColumn = -1;
            if (!module.Find(text, line, column, endLine, endColumn, false, false, false)) return;
            const QString content = module.Lines(line, 1);
            trace(proc, QStringLiteral("%1 line %2 of %3 Content of line: %4")
                            .arg(verb)
                            .arg(line)
                            .arg(module.Parent().Name, content));
            module.ReplaceLine(line, rewrite(content));
        }
    });
}

void clsWordApp::CommentCodeModuleLine(word::CodeModule& module, const QString& text) {
    rewriteLines(module, text, QStringLiteral("clsWordApp.CommentCodeModuleLine"), QStringLiteral("Commenting"),
                 [](const QString& line) { return "' " + line; });
}

void clsWordApp::FixCodeLocation(word::CodeModule& module) {
    rewriteLines(module, kOldLocation, QStringLiteral("clsWordApp.FixCodeLocation"), QStringLiteral("Fixing"),
                 [](const QString& line) { return QString(line).replace(kOldLocation, kShortcutModule); });
}

void clsWordApp::FixV6Macros() {
    Procedure proc(editorContext(), QStringLiteral("clsWordApp.FixV6Macros"));
    proc.logged([&] {
        proc.step();
        if (QFileInfo::exists(v7InitFlag())) return;
        if (!m_host.HaveAccessToVBAProjects()) {
            trace(proc, QStringLiteral("No access to edit VBA projects"));
            return;
        }
        forEachUnlockedModule(*m_appWord, [&](word::CodeModule& module) { FixCodeLocation(module); });
        trace(proc, QStringLiteral("Fixed V6 macros"));
        WriteV7InitFlag();
    });
}

void clsWordApp::WriteV7InitFlag() {
    Procedure proc(editorContext(), QStringLiteral("clsWordApp.WriteV7InitFlag"));
    proc.logged([&] {
        proc.step();
        QFile flag(v7InitFlag());
        if (!flag.open(QIODevice::WriteOnly | QIODevice::Truncate) || flag.write(" \r\n") != 3)
            rt::raise(75, rt::standardErrorText(75));
    });
}

void clsWordApp::ShowTrustWarning() {
    Procedure proc(editorContext(), QStringLiteral("clsWordApp.ShowTrustWarning"));
    proc.logged([&] {
        proc.step();
        QStringList steps{QStringLiteral("1. Log out of Quillon and then open a Word document outside of Quillon.")};
        if (rt::CDbl(m_appWord->Version()) == 11)
            steps << QStringLiteral("2. Click the \"Tools\" menu, then click \"Macro Security\"")
                  << QStringLiteral("3. In the Macro Security dialog, click the \"Trusted Publishers\" tab.")
                  << QStringLiteral("4. Check the box next to \"Trust access to Visual Basic Project\"")
                  << QStringLiteral("5. Click OK") << QStringLiteral("6. Exit Word.") << QStringLiteral("7. Log back into Quillon.");
        else
            steps << QStringLiteral("2. Click the yellow \"Office Button\" in the upper left corner of the document.")
                  << QStringLiteral("3. Click \"Word Options\" button at the bottom of the \"Office Button\" dialog.")
                  << QStringLiteral("4. In the Word Options dialog, click the \"Trust Center\" link.")
                  << QStringLiteral("5. Click the \"Trust Center Settings...\" button.")
                  << QStringLiteral("6. Check the box next to \"Trust access to the VBA Project Object Model\"")
                  << QStringLiteral("7. Click OK, then click OK again.") << QStringLiteral("8. Exit Word.")
                  << QStringLiteral("9. Log back into Quillon.");
        m_host.ShowLongError(QStringLiteral("\r\nQuillon MT cannot record a macro for you until you change your Word Macro "
                                            "Security settings as follows:\r\n\r\n") +
                             steps.join(QStringLiteral("\r\n")));
    });
}

}  // namespace editor
