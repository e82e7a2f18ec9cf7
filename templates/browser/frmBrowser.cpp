/*
 * Shows pages in a browser control and turns a confirmed word-processor document into two events
 * on the owning object. Init sets the owner, the login and the home address, then navigates; from
 * there the control's events drive the work, and the one that matches the owner's mode leads to
 * FireItUp. After an insertion a one-second timer opens the blank page with m_bBlank set, and its
 * arrival starts the timer in frmDummy that unloads the window. m_action carries the reason for a
 * navigation from the button to the arrival handler, which moves the page index by it. The owner
 * can go away first, so the handlers that ask its mode test the pointer before use.
 */
#include "templates/browser/frmBrowser.h"

#include "platform/browser/BrowserBackends.h"
#include "platform/browser/PageDocument.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/Twips.h"
#include "platform/prompt/Prompt.h"
#include "platform/runtime/Error.h"
#include "platform/win/Components.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "templates/browser/BrowserProgram.h"
#include "templates/browser/clsQuillonBrowser.h"
#include "templates/browser/frmDummy.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace templates {
namespace {

const QString blankPage = QStringLiteral("about:blank");

void trace(const char* procedure, const QString& text, TRACE_LEVEL level = TRACE_LEVEL::tlNORMALLOG) {
    modAppTrace::GlobalTrace(QStringLiteral("frmBrowser.") + QLatin1String(procedure), text, level);
}

// Ties the procedure to the browser program's context and gives it the same prefix as trace, so
// "Init" appears as frmBrowser.Init in both.
trace::Procedure procedure(const char* name) {
    return trace::Procedure(browserContext(), QStringLiteral("frmBrowser.") + QLatin1String(name));
}

// An address as given: a web address or, as the template location names the page the login
// saved, a file on the machine by its path or its file address.
QUrl addressOf(const QString& sURL) {
    const QString text = sURL.trimmed();
    // The path test comes first because QUrl would read the drive letter of a Windows path as a
    // scheme.
    return QDir::isAbsolutePath(text) ? QUrl::fromLocalFile(text) : QUrl(text);
}

// The server a saved page came from, as its base names it: its links lead there.
QUrl serverOfSavedPage(const QUrl& page) {
    QFile file(page.toLocalFile());
    // An unreadable file gives an empty address, which Init then passes to SetCredentials as the
    // server.
    if (!file.open(QIODevice::ReadOnly)) return {};
    // The read stops at the control's own page limit, so a base that stands beyond that many bytes
    // is not found.
    return browser::PageDocument::parse(QString::fromUtf8(file.read(browser::WebBrowserControl::maxPageBytes)))->base();
}

}  // namespace

// The widgets get this window as parent, so Qt deletes them with it and the destructor has no
// delete of its own. The timer's callback is bound here but cannot run until FireItUp enables the
// timer.
frmBrowser::frmBrowser()
    : Label1(new QLabel(QStringLiteral("Address "), this)),
      txtAddress(new QLineEdit(this)),
      cmdGo(new QPushButton(QStringLiteral("&Go"), this)),
      WebBrowser1(browser::makeBrowserControl(this)),
      ProgressBar1(new QProgressBar(this)),
      lblReadyState(new QLabel(this)),
      tmrNavBlank([this] { tmrNavBlank_Timer(); }) {
    setObjectName(QStringLiteral("frmBrowser"));
    // Its window, so the thread's window search finds and hides it while the session pauses.
    m_hWnd = win::CreateWindowForObject(this, QStringLiteral("ThunderRT6FormDC"), 0);
    setWindowTitle(QStringLiteral("Quillon MT - Select a Template to Insert into the Document"));
    auto* layout = new QVBoxLayout(this);
    auto* toolbar = new QHBoxLayout;
    for (const char* key : {"Refresh", "Back", "Forward", "Home"}) {
        auto* button = new QPushButton(QString::fromLatin1(key), this);
        Toolbar1.insert(QString::fromLatin1(key), button);
        toolbar->addWidget(button);
        // The lambda copies key, a pointer to a string literal, so it stays valid after the loop
        // has ended.
        connect(button, &QPushButton::clicked, this, [this, key] { Toolbar1_ButtonClick(QString::fromLatin1(key)); });
    }
    toolbar->addStretch();
    auto* addressRow = new QHBoxLayout;
    addressRow->addWidget(Label1);
    addressRow->addWidget(txtAddress, 1);
    addressRow->addWidget(cmdGo);
    layout->addLayout(toolbar);
    layout->addLayout(addressRow);
    layout->addWidget(WebBrowser1, 1);
    layout->addWidget(ProgressBar1);
    layout->addWidget(lblReadyState);
    // WebBrowser1_ProgressChange reports a percentage, so the two must keep the same range.
    ProgressBar1->setRange(0, 100);
    // The status of the control, set apart from the page it reports on.
    lblReadyState->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The sizes are in twips, 1440 to the inch: at 96 pixels to the inch, 12000 by 9000 becomes
    // 800 by 600.
    resize(forms::toPixels(12000), forms::toPixels(9000));
    tmrNavBlank.SetInterval(1000);
    tmrNavBlank.SetEnabled(false);
    // The filter lets Enter in the address box do the same as the Go button; see eventFilter.
    txtAddress->installEventFilter(this);
    connect(cmdGo, &QPushButton::clicked, this, &frmBrowser::cmdGo_Click);
    connect(this, &forms::Form::Unloading, this, [this](bool&) { Form_Unload(); });

    // The handlers capture this, so their subscriptions are kept in m_browserEvents and end with
    // the window at the latest.
    m_browserEvents.push_back(WebBrowser1->BeforeNavigate2.subscribe(
        [this](const QString& address, bool&) { WebBrowser1_BeforeNavigate2(address); }));
    m_browserEvents.push_back(WebBrowser1->CommandStateChange.subscribe(
        [this](qint32 command, bool enable) { WebBrowser1_CommandStateChange(command, enable); }));
    m_browserEvents.push_back(WebBrowser1->DownloadBegin.subscribe([this] { DisplayEventInfo(QStringLiteral("DownloadBegin"), {}); }));
    m_browserEvents.push_back(WebBrowser1->DownloadComplete.subscribe([this] { WebBrowser1_DownloadComplete(); }));
    m_browserEvents.push_back(
        WebBrowser1->NavigateComplete2.subscribe([this](const QString& address) { WebBrowser1_NavigateComplete2(address); }));
    m_browserEvents.push_back(
        WebBrowser1->DocumentComplete.subscribe([this](const QString& address) { WebBrowser1_DocumentComplete(address); }));
    m_browserEvents.push_back(WebBrowser1->NavigateError.subscribe(
        [this](const QString& address, qint32 status) { WebBrowser1_NavigateError(address, status); }));
    m_browserEvents.push_back(WebBrowser1->ProgressChange.subscribe(
        [this](qint32 progress, qint32 maximum) { WebBrowser1_ProgressChange(progress, maximum); }));
    // A word server is optional: without one in the program's state the control is left as it was
    // made.
    if (browserProgram().wordServer) WebBrowser1->SetWordServer(browserProgram().wordServer);
}

frmBrowser::~frmBrowser() {
    // Timer and subscriptions go first, while the members their handlers use still exist. The
    // browser control is a child widget and is destroyed later, by the base class, when an event
    // from it would find those members gone.
    tmrNavBlank.SetEnabled(false);
    m_browserEvents.clear();
}

void frmBrowser::releaseOwner(const clsQuillonBrowser* owner) {
    // The comparison keeps an earlier owner that goes away late from cutting off a newer one that
    // Init has since set.
    if (m_owner == owner) m_owner = nullptr;
}

void frmBrowser::Init(const QString& sURL, clsQuillonBrowser* owner, const QString& sUser, const QString& sPassword) {
    auto proc = procedure("Init");
    proc.inner([&] {
        Toolbar1.value(QStringLiteral("Back"))->setEnabled(false);
        Toolbar1.value(QStringLiteral("Forward"))->setEnabled(false);
        // A window used again must forget an earlier closing sequence, or the next visit to the
        // blank page would unload it.
        m_bBlank = false;
        // Home makes the arrival handler set the index to 0 instead of counting a new page, and
        // lets a failed load be reported to the user.
        m_action = Home;
        m_pageIndex = 0;
        m_pageCount = 0;
        m_bFireOnDocComplete = owner->FireOnDocComplete();
        // A plain pointer without ownership: the owner must call releaseOwner before it is
        // destroyed.
        m_owner = owner;
        proc.step();
        // The window opens with the keyboard on its first control, the tool bar: in the
        // Address box letters she typed on past her key would stand, undone unseen as the
        // page's address comes into it.
        Toolbar1.value(QStringLiteral("Refresh"))->setFocus();
        const QUrl home = addressOf(sURL);
        // Kept in its converted form, so that the Home button opens a saved page by its file
        // address and not by the bare path.
        m_sHomeURL = home.toString();
        // The page the login saved opens, and no other file; its server's challenge is the
        // one the login answers.
        WebBrowser1->SetLocalPage(home.isLocalFile() ? home : QUrl());
        // The login has to be in place before Navigate, since the server's challenge can come with
        // the very first request.
        WebBrowser1->SetCredentials(home.isLocalFile() ? serverOfSavedPage(home) : home, sUser, sPassword);
        WebBrowser1->Navigate(m_sHomeURL);
    });
}

QString frmBrowser::sfnURLWithoutCredentials(const QString& address) {
    const QUrl url(address);
    // An address without a login is returned untouched, so QUrl does not rewrite its spelling. One
    // of the form user:password@host/page loses everything up to and including the @ sign.
    if (url.userInfo().isEmpty()) return address;
    return url.adjusted(QUrl::RemoveUserInfo).toString();
}

QString frmBrowser::sfnReadyStateText() const {
    static const char* const words[] = {"UNINITIALIZED", "LOADING", "LOADED", "INTERACTIVE", "COMPLETE"};
    const qint32 state = WebBrowser1->ReadyState();
    // States 0 to 4 index the table, so 4 gives COMPLETE; any other value gives an empty text
    // instead of reading outside it.
    return state >= 0 && state <= 4 ? QString::fromLatin1(words[state]) : QString();
}

// The same text goes to the label and to the log, so callers must strip the login from an address
// before they pass it as detail.
void frmBrowser::DisplayEventInfo(const QString& sEvent, const QString& sDetail) {
    const QString text = QStringLiteral("Event: ") + sEvent + QStringLiteral("\r\nREADYSTATE: \r\n") + sfnReadyStateText() +
                         QStringLiteral("Busy: ") + (WebBrowser1->Busy() ? QStringLiteral("True") : QStringLiteral("False")) +
                         QStringLiteral("\r\n") + sDetail;
    lblReadyState->setText(text);
    trace("DisplayEventInfo", text);
}

void frmBrowser::SetButtonStates() {
    trace("SetButtonStates",
          QStringLiteral("Action = %1 PageIndex = %2").arg(qint32(m_action)).arg(m_pageIndex));
    // With one page visited and Home pressed, index 0 and count 1 turn Back off and Forward on.
    // WebBrowser1_CommandStateChange sets the same buttons, so whichever ran last decides.
    Toolbar1.value(QStringLiteral("Back"))->setEnabled(m_pageIndex > 0);
    Toolbar1.value(QStringLiteral("Forward"))->setEnabled(m_pageIndex < m_pageCount);
}

bool frmBrowser::IsWordDocument(const QString& sType) {
    // Both words are needed: "HTML Document" contains " Document" but not "Word", so an ordinary
    // page is not offered for insertion.
    return sType.contains(QLatin1String("Word"), Qt::CaseInsensitive) &&
           sType.contains(QLatin1String(" Document"), Qt::CaseInsensitive);
}

// Each branch sets m_action before it calls the control, because WebBrowser1_NavigateComplete2
// reads it on arrival and then puts it back to NewPage. An unknown key does nothing.
void frmBrowser::Toolbar1_ButtonClick(const QString& key) {
    auto proc = procedure("Toolbar1_ButtonClick");
    proc.logged([&] {
        if (key == QLatin1String("Refresh")) {
            m_action = Refresh;
            WebBrowser1->Refresh();
        } else if (key == QLatin1String("Back")) {
            m_action = Back;
            WebBrowser1->GoBack();
        } else if (key == QLatin1String("Forward")) {
            m_action = Forward;
            WebBrowser1->GoForward();
        } else if (key == QLatin1String("Home")) {
            m_action = Home;
            WebBrowser1->Navigate(m_sHomeURL);
        }
    });
}

void frmBrowser::cmdGo_Click() { navigateFromAddressBox(); }

// Shared by the Go button and the Enter key. It leaves m_action alone, so after a completed
// navigation the typed address counts as a new page.
void frmBrowser::navigateFromAddressBox() {
    const trace::ContextScope scope(browserContext());
    const QString address = txtAddress->text();
    try {
        const QUrl target = addressOf(address);
        // The refusal is raised into the catch below, so a forbidden address and a failing
        // navigation reach the user in the same box.
        if (!WebBrowser1->MayOpen(target))
            rt::raise(rt::err::InvalidProcedureCall,
                      QStringLiteral("Only web addresses (http or https), the template page and about:blank open here."));
        WebBrowser1->Navigate2(target.toString(), {});
    } catch (...) {
        const rt::Error error = rt::currentAsError();
        // The number is filled in first, then address and description in a single call. Qt
        // replaces those two in one pass, so a percent sequence typed into the address, such as
        // %20, is not taken for a placeholder.
        modAppTrace::MsgBox(QStringLiteral("Error %1 attempting to find \"%2\"\r\n\r\n%3")
                                .arg(error.number())
                                .arg(address, error.description()),
                            4096);
    }
}

bool frmBrowser::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtAddress && event->type() == QEvent::KeyRelease &&
        (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return || static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter))
        navigateFromAddressBox();
    // The event still goes on to the base class, so the address box receives the key as well.
    return forms::Form::eventFilter(watched, event);
}

void frmBrowser::WebBrowser1_BeforeNavigate2(const QString& address) {
    const trace::ContextScope scope(browserContext());
    ProgressBar1->setValue(0);
    // Noted here because DownloadComplete brings no address of its own.
    m_sCurrentURL = address;
    DisplayEventInfo(QStringLiteral("BeforeNavigate2"), QStringLiteral("Navigating to: ") + sfnURLWithoutCredentials(address));
}

// Follows the control's own history for the two buttons; other commands are ignored.
void frmBrowser::WebBrowser1_CommandStateChange(qint32 command, bool enable) {
    if (command == browser::WebBrowserControl::NavigateForward) Toolbar1.value(QStringLiteral("Forward"))->setEnabled(enable);
    else if (command == browser::WebBrowserControl::NavigateBack) Toolbar1.value(QStringLiteral("Back"))->setEnabled(enable);
}

void frmBrowser::WebBrowser1_DownloadComplete() {
    const trace::ContextScope scope(browserContext());
    DisplayEventInfo(QStringLiteral("DownloadComplete"), {});
    if (m_owner && m_owner->RaiseDocSub() == TemplateInsertionSub::tisDownloadComplete)
        FireItUp(QStringLiteral("DownloadComplete"), m_sCurrentURL);
}

void frmBrowser::WebBrowser1_NavigateComplete2(const QString& address) {
    auto proc = procedure("WebBrowser1_NavigateComplete2");
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        DisplayEventInfo(QStringLiteral("NavigateComplete2"), QStringLiteral("Arrived at: ") + sfnURLWithoutCredentials(address));
        // Both conditions are needed: a blank page the user opens has m_bBlank false and goes on
        // below as an ordinary page.
        if (address == blankPage && m_bBlank) {
            trace("WebBrowser1_NavigateComplete2", QStringLiteral("Firing timer to exit from browser."));
            BrowserProgram& program = browserProgram();
            if (!program.dummy) program.dummy = new frmDummy;
            // The unload is left to another form's timer, so the window is not taken down from
            // within an event of its own browser control.
            program.dummy->Timer1.SetEnabled(true);
            return;
        }
        proc.step();
        // After Init index and count are 0. A followed link makes both 1, and Home then returns
        // the index to 0 while the count stays 1.
        switch (m_action) {
        case NewPage:
            ++m_pageCount;
            m_pageIndex = m_pageCount;
            break;
        case Home:
            m_pageIndex = 0;
            SetButtonStates();
            break;
        case Back: --m_pageIndex; break;
        case Forward: ++m_pageIndex; break;
        case Refresh: break;
        }
        // A link clicked in the page passes through no button handler, so NewPage has to be the
        // resting value for the next arrival.
        m_action = NewPage;
        trace("WebBrowser1_NavigateComplete2", QStringLiteral("WebBrowser.type: ") + WebBrowser1->Type());
        proc.step();
        if (m_owner && m_owner->RaiseDocSub() == TemplateInsertionSub::tisNavigateComplete)
            FireItUp(QStringLiteral("NavigateComplete2"), address);
    });
}

void frmBrowser::WebBrowser1_DocumentComplete(const QString& address) {
    auto proc = procedure("WebBrowser1_DocumentComplete");
    proc.topLevel([&] {
        DisplayEventInfo(QStringLiteral("DocumentComplete"), QStringLiteral("Completed retrieving: ") + sfnURLWithoutCredentials(address));
        // The box is set before FireItUp, so it already names the page when the user is asked
        // about it.
        txtAddress->setText(sfnURLWithoutCredentials(address));
        proc.step();
        if (m_owner && m_owner->RaiseDocSub() == TemplateInsertionSub::tisDocumentComplete)
            FireItUp(QStringLiteral("DocumentComplete"), address);
    });
}

void frmBrowser::WebBrowser1_NavigateError(const QString& address, qint32 status) {
    auto proc = procedure("WebBrowser1_NavigateError");
    proc.logged([&] {
        const QString shown = sfnURLWithoutCredentials(address);
        DisplayEventInfo(QStringLiteral("NavigateError"), QStringLiteral("Could not retrieve: ") + shown);
        // Only the template page itself, which Init and Home open: a link the user follows
        // shows the server's own answer.
        if (m_action != Home || m_bBlank || address.compare(blankPage, Qt::CaseInsensitive) == 0) return;
        // m_action is still Home at this point because it is reset on arrival, and a page that
        // failed before arriving has not reset it.
        proc.step();
        // A positive status is quoted, so 404 gives "answered with status 404"; zero or less is
        // reported as no answer at all.
        modAppTrace::MsgBox(QStringLiteral("The page could not be reached:\r\n") + shown +
                                (status > 0 ? QStringLiteral("\r\n(The server answered with status %1.)").arg(status)
                                            : QStringLiteral("\r\n(The server did not answer.)")) +
                                QStringLiteral("\r\n\r\nPlease check your connection to the server and press Refresh to "
                                               "try again, or close this window."),
                            prompt::style::OKOnly | prompt::style::SystemModal, windowTitle(), 3);
    });
}

void frmBrowser::WebBrowser1_ProgressChange(qint32 progress, qint32 maximum) {
    // Without a usable maximum the bar keeps its value, which also avoids a division by zero.
    if (maximum <= 0) return;
    // The product is formed in 64 bits, as a progress of 50,000,000 times 100 would overflow 32.
    // 512 of 2048 gives 25, and results outside 0 to 100 are cut to the nearer end.
    ProgressBar1->setValue(qint32(qBound(qint64(0), qint64(progress) * 100 / maximum, qint64(100))));
}

// Asks about the document on display and, on a yes, hands it to the owner and starts the closing
// sequence. It runs for each page whose event matches the mode, so the checks before the question
// must leave quietly.
void frmBrowser::FireItUp(const QString& sSource, const QString& sURL) {
    auto proc = procedure("FireItUp");
    proc.logged([&] {
        trace("FireItUp", QStringLiteral("Entering the sub from ") + sSource);
        if (!m_owner) rt::raise(rt::err::ObjectNotSet);
        if (m_owner->RaiseDocSub() == TemplateInsertionSub::tisFindwell) {
            trace("FireItUp", QStringLiteral("Not in mode to raise events for documents"));
            return;
        }
        if (!IsWordDocument(WebBrowser1->Type())) return;
        proc.step();
        // Any answer other than 6 leaves the window open, so another template can be chosen.
        if (modAppTrace::MsgBox(QStringLiteral("Is this the template you want to insert?"), 4100,
                                QStringLiteral("Select A Template")) != 6)
            return;
        proc.step();
        const word::DocumentPtr objDoc = WebBrowser1->WordDocument();
        // The owner is tested again because it may have been released while the question was open.
        if (!objDoc || !m_owner) rt::raise(rt::err::ObjectNotSet);
        // Her answer is taken: the window goes from her at once, the keyboard back to the
        // document, and the blank page and the unload follow unseen. Up until then, it took
        // the keys she typed on at the template, which its read-only view refused.
        hide();
        trace("FireItUp", QStringLiteral("objDoc.Name = ") + objDoc->Name());
        // The local copy serves both calls: if a subscriber to the first event unloads the window,
        // Form_Unload clears m_owner before the second.
        clsQuillonBrowser* owner = m_owner;
        owner->Fire_TemplateLoaded(objDoc->Name());
        owner->Fire_InsertTemplate(objDoc);
        // Started after both events have returned, so the document stays on display in the control
        // while subscribers work with it.
        tmrNavBlank.SetEnabled(true);
    });
}

void frmBrowser::tmrNavBlank_Timer() {
    auto proc = procedure("tmrNavBlank_Timer");
    proc.logged([&] {
        // Stopped first, so that one insertion leads to one navigation.
        tmrNavBlank.SetEnabled(false);
        // Must be set before Navigate: the arrival handler tests it to tell this blank page from
        // one the user opened, and the error handler stays silent because of it.
        m_bBlank = true;
        WebBrowser1->Navigate(blankPage);
    });
}

// Ends the session of this window: stopping the timer keeps a pending blank page from opening
// after the unload, the end event set by SetEndEvent is logged, and with the owner cleared later
// browser events raise nothing.
void frmBrowser::Form_Unload() {
    const trace::ContextScope scope(browserContext());
    tmrNavBlank.SetEnabled(false);
    modAppTrace::LogProductivityEvent(m_endEvent, QString());
    m_owner = nullptr;
}

}  // namespace templates
