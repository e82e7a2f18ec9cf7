// The chooser's life: its logs and crash handler, loading its window hidden, pointing it
// at the login and template pages, the modal display and the clean-up.
#include "platform/modalshow/ModalShow.h"
#include "templates/chooser/clsTemplateChooser.h"

#include "platform/com/Factory.h"
#include "platform/runtime/Error.h"
#include "platform/win/Machine.h"
#include "shared/editorutil/modProcMonMessages.h"
#include "shared/trace/modAppTrace.h"
#include "templates/chooser/CrashHandlerLink.h"
#include "templates/chooser/FrmTemplateChooser.h"
#include "templates/chooser/TemplateErrors.h"
#include "templates/chooser/modChooserWndProc.h"

#include <QFile>
#include <QLabel>

namespace templates {
namespace {

constexpr const char* cls = "clsTemplateChooser";

void trace(const char* procedure, const QString& text) {
    modAppTrace::GlobalTrace(QStringLiteral("clsTemplateChooser.") + QLatin1String(procedure), text);
}

}  // namespace

void clsTemplateChooser::Class_Initialize() {
    trace::ContextScope scope(m_context);
    BrowserEvent = HandleEvent::None;
    InitLogs();
    logged(cls, "Class_Initialize", [&](qint32&) {
        m_crashHandler = com::create<CrashHandler>(QString::fromLatin1(kCrashHandlerProgId));
        m_crashHandler->Init(true, QStringLiteral("QNMTTemplate"), true);
    });
}

void clsTemplateChooser::InitLogs() {
    logged(cls, "InitLogs", [&](qint32& line) {
        const QString folder = modAppTrace::AppPath();
        QFile file(folder + QStringLiteral("/CurrentLogRoot.txt"));
        if (!file.open(QIODevice::ReadOnly)) rt::raise(rt::err::FileNotFound);
        const QString root = QString::fromUtf8(file.readLine()).trimmed();
        if (root.isEmpty()) rt::raise(rt::err::InputPastEndOfFile);
        line = 1;
        auto& s = m_context.appTrace();
        s.logFolder = folder + QStringLiteral("/Logs");
        s.detailLogPath = s.logFolder + QLatin1Char('/') + root + QStringLiteral(".log");
        s.summaryLogPath = s.logFolder + QLatin1Char('/') + root + QStringLiteral("Summary.log");
        s.traceLevel = 3;
        win::OutputDebugString(QStringLiteral("LogFile = ") + s.detailLogPath);
    });
}

void clsTemplateChooser::setControls(std::shared_ptr<ChooserBrowser> browser, std::shared_ptr<FramerControl> framer) {
    m_browser = browser;
    m_chooserBrowser = std::move(browser);
    m_framer = std::move(framer);
}

void clsTemplateChooser::LoadForm() {
    trace::ContextScope scope(m_context);
    logged(cls, "LoadForm", [&](qint32&) {
        if (!m_chooserBrowser || !m_framer) rt::raise(rt::err::ObjectNotSet);
        IgnoreError = true;
        if (!m_window) m_window = std::make_unique<FrmTemplateChooser>(m_chooserBrowser, m_framer);
        m_window->hide();
        IgnoreError = false;
        trace("LoadForm", QStringLiteral("Posting message to QNMTProcMon"));
        modProcMonMessages::PostMessageToMonitor(modProcMonMessages::PM_TEMPLATECHOOSER);
    });
}

FrmTemplateChooser& clsTemplateChooser::window() {
    if (!m_window) rt::raise(rt::err::ObjectNotSet);
    return *m_window;
}

void clsTemplateChooser::initUrl() {
    trace::ContextScope scope(m_context);
    logged(cls, "initUrl", [&](qint32&) {
        ShowChooser = false;
        m_chooserBrowser->SetVisible(false);
        QString address = LoginURL();
        IgnoreError = true;
        window().Init(this, address);
        if (BrowserError) window().hide();
    });
}

void clsTemplateChooser::RefreshURL() {
    trace::ContextScope scope(m_context);
    logged(cls, "RefreshURL", [&](qint32&) {
        ShowChooser = false;
        m_chooserBrowser->SetVisible(true);
        InsertTemplate = false;
        m_framer->SetSize(1, 10);  // the height matters; the width is left small
        m_framer->SetVisible(false);
        ConstructURL();
        QString address = m_ConstructedURL;
        window().Init(this, address);
        if (BrowserError) window().hide();
    });
}

void clsTemplateChooser::ShowFormmodally() {
    trace::ContextScope scope(m_context);
    logged(cls, "ShowFormmodally", [&](qint32& line) {
        ShowChooser = true;
        if (BrowserError) win::OutputDebugString(QStringLiteral(" SHowformModally Connection Error"));
        SetWndProc();
        FrmTemplateChooser& form = window();
        form.setWindowTitle(QStringLiteral("Choose Template for Insertion"));
        form.StatusBar1->setText(QStringLiteral("Insert = Alt+I, Preview = Alt+P, Cancel = Alt+L"));
        form.HandleChoose();
        // A page still on its way is emptied as it comes.
        if (!form.pageLoading()) ClearShortTagSearch(QStringLiteral("ShowFormModally"));
        if (FatalJspError) {
            win::OutputDebugString(QStringLiteral(" JspError after handleChoose in init"));
            return;
        }
        line = 1;
        form.setWindowFlag(Qt::WindowStaysOnTopHint, true);
        form.setWindowModality(Qt::ApplicationModal);
        forms::showUntilHidden(form, [&] {
            form.show();
            form.raise();
            form.activateWindow();
        });
        line = 2;
        form.CloseDoc();
    });
}

void clsTemplateChooser::hideform() {
    trace::ContextScope scope(m_context);
    logged(cls, "hideform", [&](qint32&) {
        m_framer->SetSize(2, 3);
        window().hide();
    });
}

void clsTemplateChooser::showForm() {
    trace::ContextScope scope(m_context);
    logged(cls, "showForm", [&](qint32&) { window().show(); });
}

qint32 clsTemplateChooser::SetWndProc() {
    trace::ContextScope scope(m_context);
    logged(cls, "SetWndProc", [&](qint32&) {
        // Every display after the first finds it loaded: the rule, not an error.
        if (m_frmChooser) {
            modAppTrace::GlobalTrace(QStringLiteral("clsTemplateChooser.SetWndProc"),
                                     QStringLiteral("frmchooser is already loaded.  Don't reinitialize"));
            return;
        }
        m_frmChooser = modChooserWndProc::LoadMessageWindow(&window());
    });
    return static_cast<qint32>(m_frmChooser);
}

void clsTemplateChooser::UnloadMessageWindow() {
    if (!m_frmChooser) return;
    modChooserWndProc::ResetWindowProc();
    win::DestroyWindow(m_frmChooser);
    m_frmChooser = 0;
}

void clsTemplateChooser::HandleChoose() {
    trace::ContextScope scope(m_context);
    logged(cls, "HandleChoose", [&](qint32&) { window().HandleChoose(); });
}

void clsTemplateChooser::Cleanup() {
    trace::ContextScope scope(m_context);
    logged(cls, "Cleanup", [&](qint32&) {
        trace("Cleanup", QStringLiteral("Entering sub"));
        m_crashHandler.reset();
        m_window.reset();
        UnloadMessageWindow();
        trace("Cleanup", QStringLiteral("After unloading frmTEmplateChooser"));
        if (m_base64) {
            trace("Cleanup", QStringLiteral("Dereferencing clsBase64"));
            m_base64.reset();
        }
        trace("Cleanup", QStringLiteral("Exiting sub"));
    });
}

clsTemplateChooser::~clsTemplateChooser() {
    if (m_frmChooser) win::DestroyWindow(m_frmChooser);
}

}  // namespace templates
