#pragma once
// The main window started through the login with the command fakes bound, a dictation that
// can be marked loaded, the crash-recovery program and the process ends recorded, and the
// shutdown warning and the missed messages answered: the fixture of the window's end, its
// focus actions, its file menu and its tools.
#include "MainWindowFixture.h"

#include "editor/commands/tests/CommandFakes.h"
#include "editor/framer/DSOFramer.h"
#include "editor/mainwindow/ctlDummy.h"
#include "editor/session/modAutoSave.h"
#include "editor/startup/LifecycleForms.h"
#include "platform/runtime/Clock.h"
#include "platform/win/HostedInstances.h"
#include "platform/win/Processes.h"
#include "platform/win/Timers.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/Toolbar.h"
#include "platform/forms/Twips.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/FileDialogs.h"
#include "platform/word/StoryView.h"
#include "platform/word/Tables.h"
#include "platform/word/rtf/Rtf.h"
#include "editor/toolbar/EditorToolbar.h"
#include "platform/win/Windows.h"
#include "editor/session/modQuillonMT.h"
#include "shared/trace/modAppTrace.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QClipboard>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

namespace shutdowntest {

using editortest::MainWindow;

using editortest::MainWindow;

// The start-up's document object with a dictation that can be marked loaded.
class LoadableDocument : public editor::DocumentLink {
public:
    LoadableDocument(std::shared_ptr<editor::DocumentLink> inner, editortest::FakeDocument& record)
        : m_inner(std::move(inner)), m_record(record) {}
    void Init(editor::DSOFramer& framer, editor::StateLink& state, const QString& name) override {
        m_record.calls << "Init";
        m_inner->Init(framer, state, name);
    }
    bool EmbedNewDoc(bool bAttachAddin) override {
        m_record.calls << QStringLiteral("EmbedNewDoc %1").arg(bAttachAddin);
        return m_inner->EmbedNewDoc(bAttachAddin);
    }
    editor::WordAppLink* WordAppObject() override { return m_inner->WordAppObject(); }
    bool QuillonDocumentLoaded() override { return m_record.loaded; }
    void HideLoadProcess(bool bHide) override { m_record.calls << QStringLiteral("HideLoadProcess %1").arg(bHide); }
    void CloseDoc() override { m_inner->CloseDoc(); }
    void InitTemplateChooser() override {}
    void AttachTemplate() override {}
    void CreateBaseCaption() override {}

private:
    std::shared_ptr<editor::DocumentLink> m_inner;
    editortest::FakeDocument& m_record;
};

class Shutdown : public MainWindow {
protected:
    // Starts the window through the login, with the fakes bound.
    void login() {
        editor::EditorParts p = parts();
        p.makeDocument = [this, real = p.makeDocument] {
            return std::make_shared<LoadableDocument>(real(), fakes.document);
        };
        container = std::make_unique<editor::frmContainer>(std::move(p));
        answerTheForms();
        container->startCrashRecovery = [this](const QStringList& arguments) {
            crashRecovery << arguments.join(' ');
            return true;
        };
        container->terminateQuillon = [this](qint32 pid, bool userShutdown, bool restart, bool exitProcess) {
            terminations << QStringLiteral("%1 %2 %3 %4").arg(pid).arg(userShutdown).arg(restart).arg(exitProcess);
        };
        container->SetCommandTargets(fakes.targets());
        closedSink = container->SessionClosed.subscribe([this] { ++closed; });
        container->Init(0, QStringLiteral("10.0.7.1"), QStringLiteral("Dec19_0511"));
        state->QuillonClientInitialized.fire();
        fakes.document.calls.clear();
        prompts.clear();
    }
    // The person's answers: the shutdown warning by Yes or No, the missed messages read and
    // closed by OK.
    void answerTheForms() {
        forms.answerEvery(QStringLiteral("^Quillon MT$"), QStringLiteral("^Do you want to restart Quillon now\\?$"), [this](QDialog&) {
            if (duringWarning) duringWarning();
            return restartAnswer ? QStringLiteral("cmdYes") : QStringLiteral("cmdNo");
        });
        forms.answerEvery(QStringLiteral("^Quillon MT - Missed Messages$"), QStringLiteral("^While Quillon was paused"), [this](QDialog& form) {
            missedText = form.findChild<QTextEdit*>(QStringLiteral("rtbMessages"))->toPlainText();
            return QStringLiteral("cmdOK");
        });
    }
    bool closeBox() { return container->Unload(forms::FormControlMenu); }

    editortest::CommandFakes fakes;
    QStringList crashRecovery, terminations;
    int closed = 0;
    com::Subscription closedSink;
    bool restartAnswer = false;
    std::function<void()> duringWarning;
    QString missedText;
};

}  // namespace shutdowntest
