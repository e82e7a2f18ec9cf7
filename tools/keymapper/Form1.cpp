#include "Form1.h"

#include "Form2.h"

#include "platform/forms/StatusBar.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/word/Dialogs.h"
#include "platform/word/Document.h"
#include "platform/word/Templates.h"
#include "shared/clientutil/ModWindowUtils.h"
#include "shared/editorutil/clsXMLDocument.h"
#include "shared/toolkit/QuillonUtils.h"
#include "shared/trace/Context.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/OwnFolders.h"
#include "shared/trace/modAppTrace.h"

#include <QAbstractButton>
#include <QFileInfo>

namespace keymapper {
namespace {

const QString kTitle = QStringLiteral("Quillon MT KeyMapper");
constexpr qint32 kCustomizeKeyboard = 432;

Form1::Outside withDefaults(Form1::Outside outside) {
    if (!outside.wordRunning) outside.wordRunning = QuillonUtils::WordProcessorInUse;
    if (outside.programFolder.isEmpty()) outside.programFolder = modAppTrace::ProgramFolder();
    return outside;
}

forms::StatusBar* statusBar(const Form1& form) { return form.control(QStringLiteral("StatusBar1")).as<forms::StatusBar>(); }

}  // namespace

QString Form1::ShortCutsFile() { return modAppTrace::AppPath() + QStringLiteral("/ShortCuts.xml"); }
QString Form1::TemplateFile() const { return m_outside.programFolder + QStringLiteral("/QuillonShortCuts.dot"); }

Form1::Form1(trace::Context& component, Outside outside) : m_component(component), m_outside(withDefaults(std::move(outside))) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Quillon MT ShortCut Assigner"));
    resize(420, 160);
    const auto button = [this](const QString& name, const QString& text, const QString& tip, double left, void (Form1::*handler)()) {
        forms::Control& control = Add(QStringLiteral("CommandButton"), name);
        control.setGeometry(left, 300, 2800, 600);
        control.setText(text);
        control.widget()->setToolTip(tip);
        if (auto* b = control.as<QAbstractButton>()) connect(b, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    button(QStringLiteral("cmdImportSavedShortCuts"), QStringLiteral("Import Saved ShortCuts"),
           QStringLiteral("Import previous shortcut changes into the current version of Quillon MT (necessary after upgrades)"), 240,
           &Form1::cmdImportSavedShortCuts_Click);
    button(QStringLiteral("cmdReassignShortCuts"), QStringLiteral("Change Shortcuts"), QStringLiteral("Change a current Quillon MT shortcut"),
           3300, &Form1::cmdReassignShortCuts_Click);
    forms::Control& bar = Add(QStringLiteral("StatusBar"), QStringLiteral("StatusBar1"));
    bar.setGeometry(0, 1500, 6300, 330);
    // One panel across the whole bar, so that the longest status text shows whole.
    if (statusBar(*this)->panels().Count() == 0) statusBar(*this)->panels().Add();
    statusBar(*this)->panels().Item(1).setWidth(bar.Width());
    connect(this, &forms::Form::Unloading, this, [this](bool&) { CloseWord(); });
}

Form1::~Form1() {
    const trace::ContextScope scope(m_component);
    CloseWord();
}

void Form1::Form_Load() {
    trace::Procedure proc(m_component, QStringLiteral("Form1.Form_Load"));
    proc.topLevel([&] {
        modAppTrace::DefaultInitLogs(QStringLiteral("ShortCut"));
        modAppTrace::SetAppName(QStringLiteral("KeyMapper"));
        m_bWordStarted = false;
        control(QStringLiteral("cmdImportSavedShortCuts")).widget()->setEnabled(QFileInfo::exists(ShortCutsFile()));
    });
}

QString Form1::status() const { return statusBar(*this)->panels().Item(1).Text(); }

void Form1::SetStatus(const QString& text) {
    trace::Procedure proc(m_component, QStringLiteral("Form1.SetStatus"));
    proc.logged([&] { statusBar(*this)->panels().Item(1).setText(text); });
}

bool Form1::OpenShortCutsDoc(bool bVisible) {
    trace::Procedure proc(m_component, QStringLiteral("Form1.OpenShortCutsDoc"));
    return proc.topLevel([&] {
        if (m_outside.wordRunning()) {
            modAppTrace::MsgBox(QStringLiteral("Quillon MT KeyMapper has detected that Microsoft Word is currently running.\r\n\r\n"
                                               "You must close all instances of Word before using KeyMapper.\r\n\r\n"
                                               "(Please note: if you are running Microsoft Outlook and have set Word as your default "
                                               "email editor, you may also need to close Outlook.)"),
                                4096, kTitle, 3);
            return false;
        }
        if (m_bWordStarted && m_appWord) {
            try {
                if (const word::DocumentPtr open = m_appWord->Documents().Item(QStringLiteral("QuillonShortCuts.dot"))) {
                    m_docShortCuts = open;
                    return true;
                }
            } catch (const rt::Error&) {
                // Not open in the held instance: it opens there again.
            }
        } else {
            SetStatus(QStringLiteral("Initializing Word..."));
            m_appWord = std::make_unique<word::Application>();
            m_quit = m_appWord->QuitEvent.subscribe([this] { m_appWord_Quit(); });
            m_bWordStarted = true;
        }
        proc.step();
        m_docShortCuts = m_appWord->Documents().Open(TemplateFile(), bVisible);
        m_appWord->SetVisible(bVisible);
        m_appWord->SetCustomizationContext(m_appWord->Templates(m_docShortCuts->FullName()));
        SetStatus(QString());
        return true;
    });
}

void Form1::WriteBindingsToXML() {
    trace::Procedure proc(m_component, QStringLiteral("Form1.WriteBindingsToXML"));
    proc.topLevel([&] {
        clsXMLDocument document;
        document.LoadXMLFromMemory(QStringLiteral("<ShortCuts></ShortCuts>"));
        document.setConfigFile(ShortCutsFile());
        m_appWord->SetCustomizationContext(m_appWord->Templates(m_docShortCuts->FullName()));
        for (const auto& binding : m_appWord->KeyBindings()) {
            proc.step();
            const xml::Node shortCut = document.AddNode(QStringLiteral("ShortCuts"), QStringLiteral("ShortCut"));
            document.AppendChildFromParent(shortCut, QStringLiteral("Command"), binding->Command);
            document.AppendChildFromParent(shortCut, QStringLiteral("KeyCode"), QString::number(binding->KeyCode));
        }
        proc.step();
        document.WriteObjectToConfigFile();
    });
}

void Form1::ImportBindings() {
    trace::Procedure proc(m_component, QStringLiteral("Form1.ImportBindings"));
    proc.inner([&] {
        if (!QFileInfo::exists(ShortCutsFile())) return;
        // The whole list is read before any binding goes: a damaged list changes nothing.
        clsXMLDocument document;
        proc.step();
        document.ReadConfigFileToObject(ShortCutsFile());
        std::vector<std::pair<QString, qint32>> saved;
        for (const xml::Node& node : document.RetrieveNodeList(QStringLiteral("ShortCuts/ShortCut"))) {
            proc.step();
            saved.emplace_back(document.ChildNodeValue(node, QStringLiteral("Command")),
                               rt::CLng(document.ChildNodeValue(node, QStringLiteral("KeyCode"))));
        }
        if (!OpenShortCutsDoc(false)) return;
        SetStatus(QStringLiteral("Importing saved shortcuts..."));
        proc.step();
        word::KeyBindings& bindings = m_appWord->KeyBindings();
        bindings.ClearAll();
        for (const auto& [command, keyCode] : saved) bindings.Add(2, command, keyCode);
        proc.step();
        m_docShortCuts->Save();
        CloseWord();
        SetStatus(QStringLiteral("Import complete."));
    });
}

void Form1::AssignBindings() {
    trace::Procedure proc(m_component, QStringLiteral("Form1.AssignBindings"));
    proc.topLevel([&] {
        qint32 answer = 7;
        if (!OpenShortCutsDoc(true)) return;
        hide();
        proc.step();
        auto macroList = std::make_unique<Form2>();
        macroList->move(0, 0);
        macroList->show();
        ModWindowUtils::SetTopMost(win::HWND(macroList->winId()), true);
        ModWindowUtils::SetTopMost(win::HWND(macroList->winId()), false);
        proc.step();
        m_appWord->Dialogs(kCustomizeKeyboard).Show();
        m_appWord->SetVisible(false);
        macroList.reset();
        show();
        if (!m_docShortCuts->Saved()) {
            answer = modAppTrace::MsgBox(QStringLiteral("Do you want to save the changes you've made?"), 4, kTitle, 3);
            if (answer == 6) {
                SetStatus(QStringLiteral("Saving changed shortcuts..."));
                proc.step();
                m_docShortCuts->Save();
                WriteBindingsToXML();
            } else {
                m_docShortCuts->Close(false);
                m_docShortCuts.reset();
            }
        }
        CloseWord();
        if (answer == 6) SetStatus(QStringLiteral("Changed shortcuts successfully saved."));
    });
}

void Form1::CloseWord() {
    try {
        if (!m_appWord) return;
        if (m_docShortCuts) {
            const word::DocumentPtr shortCuts = std::move(m_docShortCuts);
            shortCuts->Close();
        }
        if (m_appWord->alive()) m_appWord->Quit();
    } catch (const rt::Error&) {
    }
    m_quit.reset();
    m_appWord.reset();
}

void Form1::cmdImportSavedShortCuts_Click() {
    trace::Procedure proc(m_component, QStringLiteral("Form1.cmdImportSavedShortCuts_Click"));
    proc.topLevel([&] { ImportBindings(); });
}

void Form1::cmdReassignShortCuts_Click() {
    trace::Procedure proc(m_component, QStringLiteral("Form1.cmdReassignShortCuts_Click"));
    proc.topLevel([&] { AssignBindings(); });
}

}  // namespace keymapper
