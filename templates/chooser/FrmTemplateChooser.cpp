#include "templates/chooser/FrmTemplateChooser.h"

#include "platform/forms/CaptionFit.h"
#include "platform/keyclaim/KeyClaim.h"
#include "platform/forms/Twips.h"
#include "platform/runtime/Error.h"
#include "platform/win/Machine.h"
#include "shared/toolkit/modPrioritySDK.h"
#include "shared/trace/modAppTrace.h"
#include "templates/chooser/TemplateErrors.h"
#include "templates/chooser/clsTemplateChooser.h"

#include <utility>

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace templates {
namespace {

constexpr const char* cls = "FrmTemplateChooser";
constexpr qint32 dismissed = 0;  // no action pending
const QString chooseCaption = QStringLiteral("Choose Template for Insertion");
const QString chooseHint = QStringLiteral("Insert = Alt+I, Preview = Alt+P, Cancel = Alt+L");
const QString previewHint = QStringLiteral("Insert = Alt+I, Choose Another Template = Alt+T, Cancel = Alt+L");

QPushButton* button(QWidget* parent, const QString& caption, const QString& tip, int left, int width) {
    auto* b = new QPushButton(caption, parent);
    b->setToolTip(tip);
    b->setGeometry(forms::toPixels(left), forms::toPixels(7920), forms::toPixels(width), forms::toPixels(375));
    return b;
}

// The window's procedures log in the chooser's component.
template <class Body>
void run(clsTemplateChooser* chooser, const char* procedure, Body&& body) {
    std::optional<trace::ContextScope> scope;
    if (chooser) scope.emplace(chooser->context());
    logged(cls, procedure, std::forward<Body>(body));
}

}  // namespace

FrmTemplateChooser::FrmTemplateChooser(std::shared_ptr<ChooserBrowser> browser, std::shared_ptr<FramerControl> framer,
                                       QWidget* parent)
    : QWidget(parent),
      CmdInsert(button(this, QStringLiteral("&Insert"), QStringLiteral("(Alt+I) Insert aTemplate"), 720, 1095)),
      CmdChoose(button(this, QStringLiteral("Choose Another &Template"), QStringLiteral("(Alt+T) Choose Another Template"),
                       2520, 2175)),
      CmdCancel(button(this, QStringLiteral("Cance&l"), QStringLiteral("(Alt+L) Cancel "), 5040, 1335)),
      StatusBar1(new QLabel(chooseHint, this)),
      wbMyBrowser(std::move(browser)),
      FramerControl1(std::move(framer)) {
    setObjectName(QString::fromLatin1(cls));
    CmdInsert->setObjectName(QStringLiteral("CmdInsert"));
    CmdChoose->setObjectName(QStringLiteral("CmdChoose"));
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    // A button widened to its caption pushes those after it along, keeping the gaps as laid out.
    int pushed = 0;
    for (QPushButton* b : {CmdInsert, CmdChoose, CmdCancel}) {
        const int designed = b->width();
        b->setGeometry(forms::fittedToCaption(*b, b->geometry().translated(pushed, 0)));
        pushed += b->width() - designed;
    }
    resize(forms::toPixels(12510), forms::toPixels(9285));
    if (QWidget* view = FramerControl1->view()) {
        view->setParent(this);
        view->move(0, 0);
    }
    if (QWidget* view = wbMyBrowser->view()) {
        view->setParent(this);
        view->move(forms::toPixels(75), 0);
    }
    StatusBar1->setGeometry(0, forms::toPixels(8910), forms::toPixels(12510), forms::toPixels(375));
    connect(CmdInsert, &QPushButton::clicked, this, [this] { DismissDialog(1); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { DismissDialog(0); });
    connect(CmdChoose, &QPushButton::clicked, this, [this] { HandleChoose(); });
    m_beforeNavigate = wbMyBrowser->BeforeNavigate2.subscribe(
        [this](const QString& address, bool& cancel) { wbMyBrowser_BeforeNavigate2(address, cancel); });
    m_complete = wbMyBrowser->DocumentComplete.subscribe([this](const QString& a) { wbMyBrowser_DocumentComplete(a); });
    m_navigateError = wbMyBrowser->NavigateError.subscribe([this](const QString& a) { wbMyBrowser_NavigateError(a); });
    m_tracedEvents.push_back(wbMyBrowser->GotFocus.subscribe([this] {
        traceEvent(QStringLiteral("wbMyBrowser"), "GotFocus");
        wbMyBrowser_GotFocus();
    }));
    m_tracedEvents.push_back(wbMyBrowser->LostFocus.subscribe([this] { traceEvent(QStringLiteral("wbMyBrowser"), "LostFocus"); }));
    m_tracedEvents.push_back(
        wbMyBrowser->NavigateComplete2.subscribe([this](const QString&) { traceEvent(QStringLiteral("wbMyBrowser"), "NavigateComplete2"); }));
    m_tracedEvents.push_back(FramerControl1->GotFocus.subscribe([this] { traceEvent(QStringLiteral("FramerControl1"), "GotFocus"); }));
    m_tracedEvents.push_back(FramerControl1->LostFocus.subscribe([this] { traceEvent(QStringLiteral("FramerControl1"), "LostFocus"); }));
    m_tracedEvents.push_back(
        FramerControl1->OnDocumentOpened.subscribe([this] { traceEvent(QStringLiteral("FramerControl1"), "OnDocumentOpened"); }));
    m_tracedEvents.push_back(FramerControl1->OnFileCommand.subscribe(
        [this](qint32, bool&) { traceEvent(QStringLiteral("FramerControl1"), "OnFileCommand"); }));
    watchForTrace(this);
    for (QPushButton* b : {CmdInsert, CmdChoose, CmdCancel}) {
        watchForTrace(b);
        connect(b, &QPushButton::clicked, this, [this, b] { traceEvent(b->objectName(), "Click"); });
    }
    // Escape and the status bar's Cancel key leave the window wherever the focus is, the
    // page's boxes included, while the Cancel button is hidden too; no Alt key types there.
    auto* cancelByKey = new QAction(this);
    cancelByKey->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::ALT | Qt::Key_L)});
    cancelByKey->setShortcutContext(Qt::WindowShortcut);
    connect(cancelByKey, &QAction::triggered, this, [this] { DismissDialog(0); });
    addAction(cancelByKey);
    forms::claimPanelMnemonics(*this);
    // The program keeps out of the task list.
    setWindowFlag(Qt::Tool, true);
    // Load
    SizeBrowserAndFramer();
    AdjustButtons();
}

FrmTemplateChooser::~FrmTemplateChooser() {
    m_tracedEvents.clear();
    FramerControl1->SetSize(1, 1);
}

void FrmTemplateChooser::watchForTrace(QWidget* widget) { widget->installEventFilter(this); }

void FrmTemplateChooser::traceEvent(const QString& control, const char* event) {
    std::optional<trace::ContextScope> scope;
    if (m_objTemplateChooser) scope.emplace(m_objTemplateChooser->context());
    modAppTrace::GlobalTrace(QStringLiteral("FrmTemplateChooser.") + control + QLatin1Char('_') + QLatin1String(event),
                             QStringLiteral("Event"), TRACE_LEVEL::tlDEBUG);
}

bool FrmTemplateChooser::eventFilter(QObject* watched, QEvent* event) {
    const QString control = watched == this ? QStringLiteral("Form") : watched->objectName();
    switch (event->type()) {
    case QEvent::FocusIn: traceEvent(control, "GotFocus"); break;
    case QEvent::FocusOut: traceEvent(control, "LostFocus"); break;
    case QEvent::MouseButtonRelease: traceEvent(control, "MouseUp"); break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

void FrmTemplateChooser::wbMyBrowser_GotFocus() {
    run(m_objTemplateChooser, "wbMyBrowser_GotFocus", [&](qint32& line) {
        if (!m_objTemplateChooser) return;
        // The browser never keeps the focus while the window is not on display.
        if (!wbMyBrowser->Visible()) {
            m_objTemplateChooser->PostSetFocusOnDoc();
        } else if (m_objTemplateChooser->BrowserEvent == HandleEvent::Choose) {
            focusTheSearchBox();
        } else if (m_objTemplateChooser->BrowserEvent == HandleEvent::Preview) {
            line = 1;
            if (!CmdInsert->isVisible()) rt::raise(rt::err::InvalidProcedureCall,
                                                   QStringLiteral("Invalid procedure call or argument"));
            CmdInsert->setFocus();
        }
        line = 2;
        if (!m_objTemplateChooser->ShowChooser) m_objTemplateChooser->PostSetFocusOnDoc();
    });
}

void FrmTemplateChooser::closeEvent(QCloseEvent* event) {
    event->ignore();
    run(m_objTemplateChooser, "Form_QueryUnload", [&](qint32&) {
        if (DocumentIsOpen())
            FramerControl1->Close();
        else
            modAppTrace::GlobalTrace(QStringLiteral("FrmTemplateChooser.Form_QueryUnload"), QStringLiteral("No document is open"));
        if (m_objTemplateChooser) m_objTemplateChooser->UnloadMessageWindow();
        hide();
    });
}

qint32 FrmTemplateChooser::widthTwips() const { return qRound(forms::toTwips(width())); }
qint32 FrmTemplateChooser::heightTwips() const { return qRound(forms::toTwips(height())); }

void FrmTemplateChooser::Init(clsTemplateChooser* chooser, QString& address) {
    run(chooser, "Init", [&](qint32& line) {
        m_objTemplateChooser = chooser;
        m_bBrowserInitialized = true;
        chooser->InsertTemplate = false;
        chooser->BrowserError = false;
        chooser->JspError = false;
        if (!chooser->IgnoreError) b_ignoreError = false;
        line = 1;
        address = chooser->AddressToOpen(address);
        wbMyBrowser->Navigate2(address, chooser->HeadersFor(address));
        line = 2;
        if (chooser->ShowChooser) {
            FramerControl1->SetSize(1, 1);
            FramerControl1->SetVisible(false);
            setWindowTitle(chooseCaption);
            ShowButtons(false);
            wbMyBrowser->SetVisible(true);
            wbMyBrowser->SetSize(widthTwips() - 400, heightTwips() - 900);
            focusTheSearchBox();
        } else {
            wbMyBrowser->SetVisible(true);
        }
    });
}

void FrmTemplateChooser::wbMyBrowser_BeforeNavigate2(const QString& address, bool& cancel) {
    run(m_objTemplateChooser, "wbMyBrowser_BeforeNavigate2", [&](qint32&) {
        m_sCurrentURL = address;
        // Only the template server's own pages load; the page that would follow another is ignored.
        if (m_objTemplateChooser && m_objTemplateChooser->IsTemplateServer(address)) {
            b_ignoreError = address.contains(QLatin1String("QNLogin"));
            m_bPageLoading = true;
        } else {
            cancel = true;
            b_ignoreError = true;
        }
    });
}

void FrmTemplateChooser::wbMyBrowser_DocumentComplete(const QString&) {
    if (!m_objTemplateChooser) return;
    const trace::ContextScope scope(m_objTemplateChooser->context());
    m_bPageLoading = false;
    try {
        if (b_ignoreError) return;
        if (m_objTemplateChooser->BrowserError) {
            HandleCancel();
            return;
        }
        if (!m_bBrowserInitialized) return;
        auto forwarder = std::make_shared<clsForwardHtmlEvent>();
        forwarder->Set_Destination(this, QStringLiteral("HandleHidden"));
        if (HTMLDocumentPtr document = wbMyBrowser->Document()) {
            if (HTMLElementPtr hidden = document->getElementById(m_objTemplateChooser->HiddenButtonID())) {
                hidden->setOnclick([forwarder] { forwarder->My_Default_Method(); });
            }
        }
        if (m_objTemplateChooser->ShowChooser) {
            m_objTemplateChooser->ClearShortTagSearch(QStringLiteral("Browser document Complete "));
            if (std::exchange(m_bFocusOnArrival, false)) m_objTemplateChooser->setHtmlDocFocus();
        }
    } catch (...) {
        const rt::Error error = rt::currentAsError();
        modAppTrace::GlobalErrorsLog(QStringLiteral("FrmTemplateChooser.wbMyBrowser_DocumentComplete"),
                                     QStringLiteral("Error %1: %2 URL %3").arg(error.number()).arg(error.description(), m_sCurrentURL),
                                     2);
    }
}

void FrmTemplateChooser::wbMyBrowser_NavigateError(const QString&) {
    if (!m_objTemplateChooser) return;
    m_bPageLoading = false;
    m_bFocusOnArrival = false;
    m_objTemplateChooser->BrowserError = true;
    win::OutputDebugString(QStringLiteral("NavigateError m_objTemplateChooser.BrowserError = True"));
}

void FrmTemplateChooser::CallMethod(const QString& name) {
    if (name.compare(QLatin1String("HandleHidden"), Qt::CaseInsensitive) != 0) rt::raise(rt::err::NotSupported);
    HandleHidden();
}

void FrmTemplateChooser::HandleHidden() {
    run(m_objTemplateChooser, "HandleHidden", [&](qint32& line) {
        const HTMLDocumentPtr document = wbMyBrowser->Document();
        if (!document) rt::raise(rt::err::ObjectNotSet);
        const HTMLElementPtr button = document->getElementById(m_objTemplateChooser->HiddenButtonID());
        const HTMLElementPtr field = document->getElementById(m_objTemplateChooser->HiddenFieldID());
        const HTMLElementPtr errorField = document->getElementById(m_objTemplateChooser->HiddenErrorField());
        if (!button || !field || !errorField) rt::raise(rt::err::ObjectNotSet);
        line = 1;
        m_objTemplateChooser->ClearShortTagSearch(QStringLiteral("HandleHidden"));
        QString path = field->value();
        m_objTemplateChooser->SetTemplatePath(path, IS_DEBUGGING::IS_FALSE);
        line = 2;
        const QString action = button->value();
        if (action == QLatin1String("insert"))
            HandleInsert();
        else if (action == QLatin1String("preview"))
            HandlePreview();
        else if (action == QLatin1String("cancel"))
            HandleCancel();
        else if (action == QLatin1String("error"))
            HandleError(errorField->value());
    });
}

void FrmTemplateChooser::HandleChoose() {
    run(m_objTemplateChooser, "HandleChoose", [&](qint32&) {
        setWindowTitle(chooseCaption);
        m_objTemplateChooser->BrowserEvent = HandleEvent::Choose;
        ShowButtons(false);
        wbMyBrowser->SetSize(widthTwips() - 100, heightTwips() - 800);
        StatusBar1->setText(chooseHint);
        wbMyBrowser->SetVisible(true);
        CloseDoc();
        FramerControl1->SetSize(1, 1);
        FramerControl1->SetVisible(false);
        m_objTemplateChooser->InsertTemplate = false;
        focusTheSearchBox();
        setWindowTitle(chooseCaption);
    });
}

// A display that begins while the page is still on its way has nothing to put the keyboard
// in yet: the page's arrival does it.
void FrmTemplateChooser::focusTheSearchBox() {
    if (m_bPageLoading) {
        m_bFocusOnArrival = true;
        return;
    }
    m_objTemplateChooser->setHtmlDocFocus();
}

void FrmTemplateChooser::ShowButtons(bool bAction) {
    FramerControl1->SetVisible(bAction);
    for (QPushButton* b : {CmdInsert, CmdChoose, CmdCancel}) b->setVisible(bAction);
    if (bAction) AdjustButtons();
}

void FrmTemplateChooser::AdjustButtons() {
    if (!FramerControl1->Visible()) return;
    for (QPushButton* b : {CmdInsert, CmdChoose, CmdCancel}) b->move(b->x(), forms::toPixels(heightTwips() - 1400));
}

bool FrmTemplateChooser::ResetHTMLError() {
    run(m_objTemplateChooser, "ResetHTMLError", [&](qint32&) {
        const HTMLDocumentPtr document = wbMyBrowser->Document();
        HTMLElementPtr field = document ? document->getElementById(m_objTemplateChooser->HiddenErrorField()) : nullptr;
        if (!field) rt::raise(rt::err::ObjectNotSet);
        field->setValue(QString());
    });
    return false;
}

void FrmTemplateChooser::HandlePreview() {
    run(m_objTemplateChooser, "HandlePreview", [&](qint32& line) {
        m_objTemplateChooser->BrowserEvent = HandleEvent::Preview;
        if (!m_objTemplateChooser->FileDirExists(m_objTemplateChooser->TemplatePath)) {
            ShowButtons(false);
            return;
        }
        line = 1;
        FramerControl1->SetVisible(true);
        ShowButtons(true);
        AdjustButtons();
        setWindowTitle(QStringLiteral("Preview for Template") + m_objTemplateChooser->TemplateName);
        m_objTemplateChooser->ChooserTitle = windowTitle();
        wbMyBrowser->SetSize(1, 1);
        StatusBar1->setText(previewHint);
        line = 2;
        FramerControl1->SetVisible(true);
        FramerControl1->SetBars(false, false, false);
        FramerControl1->Activate();
        FramerControl1->OpenReadOnly(m_objTemplateChooser->TemplatePath, QStringLiteral("Word.Document"));
        line = 3;
        FramerControl1->SetAttachedTemplate(modAppTrace::ModulePath() + QStringLiteral("/TemplatePreview.dot"));
        FramerControl1->SetSize(widthTwips() - 400, heightTwips() - 1800);
        CmdInsert->setFocus();
    });
}

void FrmTemplateChooser::HandleInsert() {
    run(m_objTemplateChooser, "HandleInsert", [&](qint32&) {
        if (m_objTemplateChooser->FileDirExists(m_objTemplateChooser->TemplatePath)) {
            m_objTemplateChooser->InsertTemplate = true;
            HandleCancel();
            return;
        }
        modAppTrace::MsgBox(
            QStringLiteral("There is a problem trying to retrieve the Normals file , please call system support.  "),
            0 | 16, QStringLiteral("Template Chooser Error"));
    });
}

void FrmTemplateChooser::HandleCancel() {
    run(m_objTemplateChooser, "HandleCancel", [&](qint32&) {
        m_objTemplateChooser->BrowserEvent = static_cast<HandleEvent>(dismissed);
        hide();
        m_objTemplateChooser->PostSetFocusOnDoc();
    });
}

void FrmTemplateChooser::CloseDoc() {
    run(m_objTemplateChooser, "CloseDoc", [&](qint32&) {
        if (DocumentIsOpen()) FramerControl1->Close();
    });
}

bool FrmTemplateChooser::DocumentIsOpen() const {
    try {
        return FramerControl1->DocumentIsOpen();
    } catch (...) {
        return false;  // a failure while asking counts as no document
    }
}

void FrmTemplateChooser::DismissDialog(qint32 dismissalType) {
    run(m_objTemplateChooser, "DismissDialog", [&](qint32&) {
        modPrioritySDK::SetHighestSafePriority();
        if (dismissalType == 0)
            HandleCancel();
        else if (dismissalType == 1)
            HandleInsert();
        else
            modAppTrace::GlobalErrorsLog(QStringLiteral("FrmTemplateChooser.DismissDialog"),
                                         QStringLiteral("Unknown dismisaltype"), 2);
        CloseDoc();
        modPrioritySDK::SetNormalPriority();
    });
}

void FrmTemplateChooser::HandleError(const QString& text) {
    run(m_objTemplateChooser, "HandleError", [&](qint32&) {
        if (text == m_objTemplateChooser->JSPErrorConnectionValue()) {
            m_objTemplateChooser->BrowserError = true;
            ResetHTMLError();
            if (isVisible()) hide();
            return;
        }
        modAppTrace::GlobalErrorsLog(QStringLiteral("FrmTemplateChooser.HandleError"),
                                     QStringLiteral("JavaScript/HTML error ") + text, 2);
    });
}

void FrmTemplateChooser::SizeBrowserAndFramer() {
    run(m_objTemplateChooser, "SizeBrowserAndFramer", [&](qint32&) {
        if (wbMyBrowser->Visible()) {
            wbMyBrowser->SetSize(widthTwips() - 400, 7215);
            FramerControl1->SetSize(4, 3);
        } else {
            FramerControl1->SetSize(widthTwips() - 400, heightTwips() - 1500);
            wbMyBrowser->SetSize(2, 7215);
        }
    });
}

}  // namespace templates
