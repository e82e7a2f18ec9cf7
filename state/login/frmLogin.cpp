/*
 * Builds the login window, checks what the user typed, and hands login and password to the client
 * through InitializeDBR. OK runs one path for typed and batch logins: refuse bad input, write
 * realm and institution to the client, settle offline work if the password box is empty, then
 * start. The realm list depends on the institution, so leaving a changed institution box reloads
 * it. m_asRealms and the combo box run in parallel, and m_bLoginInProcess decides what the status
 * labels and focus handling do. SetClientObject must come before OK.
 */
#include "frmLogin.h"

#include "platform/forms/Colors.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/MousePointer.h"
#include "platform/prompt/Prompt.h"
#include "platform/win/Components.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Context.h"
#include "shared/trace/Procedure.h"
#include "state/ScreenCentre.h"
#include "shared/trace/modAppTrace.h"
#include "state/core/StateTrace.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace QNMTState {

using trace::Procedure;

namespace {

constexpr qint32 kSystemModal = prompt::style::SystemModal;
constexpr qint32 kNotLogged = 5;  // a box whose text the errors log does not take
const QString kTitle = QStringLiteral("Quillon MT");

const QString kM1 = QStringLiteral("No Database URL is Specified in the Quillon MT Options File.  Please contact your "
                                   "Kestrel | Norvane Representative.");
const QString kM2 = QStringLiteral("You must specify an institution in order to log in to Quillon MT.");
const QString kM3 = QStringLiteral("You must specify a system realm in order to log in to Quillon MT.");
const QString kM4 = QStringLiteral("You didn't enter a password.  Without a password, you will not be able to upload "
                                   "dictations or retrieve new ones.  Is that what you want to do?");
const QString kM5 = QStringLiteral("You may not work offline until an options profile has been initialized for this "
                                   "machine.  To initialize this profile, you must log in to the database at least once.  ");
const QString kM6 = QStringLiteral("Quillon MT was unable to load the options profile for this machine.  As a result, you "
                                   "will be unable to work offline.  Please contact Kestrel | Norvane support in order to "
                                   "resolve this problem.");
const QString kM7 = QStringLiteral("No contact list information has been retrieved yet for the current institution.\r\n"
                                   "To work offline, you must log in to this institution at least once.");
// One text serves a wrong phrase and a wrong password alike, so the box does not say which of the
// two failed; the errors log entry in PrepareOfflineWork does.
const QString kOfflineRefused = QStringLiteral("The offline-work pass phrase or your password is not correct.  You may "
                                               "not work offline.");

// The grey of boxes a batch login filled in.
const qint64 kGrey = forms::toOleColor(QColor(224, 224, 224));

// An override cursor needs a GUI application. Under a plain QCoreApplication, or with no
// application at all, the cast gives null and nothing happens. Qt stacks these cursors, so each
// call needs its own restore.
void busyPointer() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

// The characters an institution may not hold: it names files.
constexpr QChar kBadInstitutionCharacters[] = {QLatin1Char('\\'), QLatin1Char('/')};

}  // namespace

// The three named realms match with exact case; other names just lose every "URL" in any case.
// "stageURL" shows as "stage", and "DEVURL" shows as "DEV" rather than "Test".
QString sfnRealmDisplayName(const QString& sRealm) {
    if (sRealm == QLatin1String("devURL")) return QStringLiteral("Test");
    if (sRealm == QLatin1String("prodURL")) return QStringLiteral("Production");
    if (sRealm == QLatin1String("playURL")) return QStringLiteral("Playpen");
    QString shown = sRealm;
    return shown.remove(QStringLiteral("URL"), Qt::CaseInsensitive);
}

// Controls come first, then the signal connections, then the window handle, and Form_Load last,
// because it looks up the boxes by name and fills them. The client must outlive the window, which
// keeps a reference to it.
frmLogin::frmLogin(LoginClient& objClient) : m_objClient(objClient) {
    const trace::ContextScope scope(m_objClient.context());
    setWindowTitle(QStringLiteral("Quillon MT - Login"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setClientSize(6600, 3600);
    setFixedSize(size());
    centreOnScreen(*this);

    // Makes a text box and its caption, named after the box with "Label" added. The caption sits
    // 45 units lower than the box's top, and callers step the top by 420: 240, 660, 1080, with the
    // realm list following at 1500.
    const auto labelled = [this](const char* name, const char* caption, double top) -> forms::Control& {
        Add(QStringLiteral("Label"), QLatin1String(name) + QStringLiteral("Label"))
            .setGeometry(1800, top + 45, 1200, 255);
        controls().Item(QLatin1String(name) + QStringLiteral("Label")).setText(QLatin1String(caption));
        forms::Control& box = Add(QStringLiteral("TextBox"), QLatin1String(name));
        box.setGeometry(3060, top, 3240, 315);
        return box;
    };
    // The product's mark: its name, as no picture ships.
    forms::Control& logo = Add(QStringLiteral("Label"), QStringLiteral("logo"));
    logo.setGeometry(120, 120, 1560, 1560);
    logo.setText(QStringLiteral("Quillon MT"));
    labelled("txtLoginID", "Login ID:", 240);
    labelled("txtPassword", "Password:", 660).setPasswordChar(QStringLiteral("*"));
    labelled("txtInstitution", "Institution:", 1080);
    Add(QStringLiteral("Label"), QStringLiteral("cmbRealmListLabel")).setGeometry(1800, 1545, 1200, 255);
    control(QStringLiteral("cmbRealmListLabel")).setText(QStringLiteral("System:"));
    forms::Control& realms = Add(QStringLiteral("ComboBox"), QStringLiteral("cmbRealmList"));
    realms.setGeometry(3060, 1500, 3240, 315);
    realms.as<forms::ComboBox>()->setStyle(2);

    // This label and lblFirstTimeInitialization cover the same strip of the window (2040 to 2415
    // lies within 1980 to 2475), so ShowStatus shows at most one of them. Both start hidden.
    forms::Control& initializing = Add(QStringLiteral("Label"), QStringLiteral("lblInitializing"));
    initializing.setGeometry(240, 2040, 6120, 375);
    initializing.setText(QStringLiteral("Quillon initializing connection to remote database..."));
    initializing.setForeColor(forms::toOleColor(QColor(64, 64, 64)));
    QFont times(QStringLiteral("Times New Roman"));
    times.setPointSizeF(9.75);
    initializing.widget()->setFont(times);
    initializing.widget()->hide();
    forms::Control& firstTime = Add(QStringLiteral("Label"), QStringLiteral("lblFirstTimeInitialization"));
    firstTime.setGeometry(240, 1980, 6120, 495);
    firstTime.as<QLabel>()->setWordWrap(true);
    firstTime.as<QLabel>()->setFrameShape(QFrame::Box);
    firstTime.widget()->hide();

    forms::Control& ok = Add(QStringLiteral("CommandButton"), QStringLiteral("cmdOK"));
    ok.setGeometry(3480, 2640, 1335, 435);
    ok.setText(QStringLiteral("&OK"));
    ok.as<QPushButton>()->setDefault(true);
    forms::Control& cancel = Add(QStringLiteral("CommandButton"), QStringLiteral("cmdCancel"));
    // The right edge is 4965 + 1335 = 6300, the same as that of the input boxes (3060 + 3240).
    cancel.setGeometry(4965, 2640, 1335, 435);
    cancel.setText(QStringLiteral("Cance&L"));

    connect(ok.as<QPushButton>(), &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(cancel.as<QPushButton>(), &QPushButton::clicked, this, &frmLogin::cmdCancel_Click);
    // textChanged also fires when code sets the text, not just when the user types. Code that
    // fills this box itself therefore has to clear the flag afterwards, or the next loss of focus
    // reloads the realm list for nothing.
    connect(control(QStringLiteral("txtInstitution")).as<QLineEdit>(), &QLineEdit::textChanged, this,
            [this] { m_bInstitutionChanged = true; });
    // Focus changes of these boxes reach the form only through this filter; eventFilter looks for
    // the same three names.
    for (const char* box : {"txtLoginID", "txtPassword", "txtInstitution"})
        control(QLatin1String(box)).widget()->installEventFilter(this);
    connect(this, &forms::Form::QueryUnload, this, &frmLogin::Form_QueryUnload);
    // Once unloaded, the window no longer holds the pointer that OK works through. A later OK
    // would raise in InitializeLocationInfo until SetClientObject is called again.
    connect(this, &forms::Form::Unloading, this, [this](bool&) {
        Procedure proc(m_objClient.context(), QStringLiteral("frmLogin.Form_Unload"));
        proc.topLevel([&] {
            trace2(proc.source(), QStringLiteral("Entering sub"));
            m_objQuillonClient = nullptr;
        });
    });

    m_hWnd = win::CreateWindowForObject(this, QStringLiteral("frmLogin"), 0);
    Form_Load();
}

frmLogin::~frmLogin() = default;

void frmLogin::Form_Load() {
    Procedure proc(m_objClient.context(), QStringLiteral("frmLogin.Form_Load"));
    proc.inner([&] {
        proc.step();
        control(QStringLiteral("txtLoginID")).setText(m_objClient.LastLoginID());
        control(QStringLiteral("txtInstitution")).setText(m_objClient.LoginLocation());
        // Filling the box just above has set the flag through textChanged; the institution is the
        // stored one, so it does not count as an edit.
        m_bInstitutionChanged = false;
        m_objClient.SetCurrentLocation(m_objClient.LoginLocation());
        proc.step();
        qint32 n = 0;
        const QString realm = m_objClient.Realm();
        m_objClient.GetRealmList(m_asRealms, realm, n);
        // With no realm remembered the first entry is preselected and the index from GetRealmList
        // is ignored. FillRealmList copes with an empty list.
        FillRealmList(realm.isEmpty() ? 0 : n);
    });
}

// Entries are added in the order of m_asRealms, so the combo box's ListIndex serves directly as an
// index into it; sorting or filtering one without the other would select the wrong realm. An index
// past the end becomes -1: index 0 on an empty list selects nothing, and OK then asks for a realm.
// Items are appended, so a refill needs ClearRealmList first.
void frmLogin::FillRealmList(qint32 nIndex) {
    auto* list = control(QStringLiteral("cmbRealmList")).as<forms::ComboBox>();
    for (const QString& realm : m_asRealms) list->AddItem(sfnRealmDisplayName(realm));
    list->setListIndex(nIndex < list->ListCount() ? nIndex : -1);
    update();
}

// The strings and the shown entries go together, which keeps the shared index valid.
void frmLogin::ClearRealmList() {
    m_asRealms.clear();
    control(QStringLiteral("cmbRealmList")).as<forms::ComboBox>()->Clear();
    update();
}

void frmLogin::SetLoginInProcess(bool bInProcess) { m_bLoginInProcess = bInProcess; }

// The argument is not used: the window already got its client in the constructor, and this
// overload makes that same client the one OK works through.
void frmLogin::SetClientObject(clsStateMain&) { SetClientObject(m_objClient); }

void frmLogin::SetClientObject(LoginClient& objQuillonClient) {
    Procedure proc(m_objClient.context(), QStringLiteral("frmLogin.SetClientObject"));
    proc.topLevel([&] { m_objQuillonClient = &objQuillonClient; });
}

void frmLogin::Show() { show(); }
void frmLogin::Hide() { hide(); }

// A message shows in the boxed label and hides the plain one. An empty message hides the box and
// brings the plain label back, but only while a login is in process; otherwise both end up hidden.
void frmLogin::ShowStatus(const QString& sStatusMessage) {
    forms::Control& firstTime = control(QStringLiteral("lblFirstTimeInitialization"));
    firstTime.setText(sStatusMessage);
    firstTime.widget()->setVisible(!sStatusMessage.isEmpty());
    control(QStringLiteral("lblInitializing")).widget()->setVisible(m_bLoginInProcess && sStatusMessage.isEmpty());
}

// Undoes what cmdOK_Click and Login did to the window so the user can try again. The flag is
// cleared first, since SelectText and ShowStatus go by it. What was typed stays in the boxes.
void frmLogin::ReEnable() {
    SetLoginInProcess(false);
    show();
    control(QStringLiteral("lblInitializing")).widget()->hide();
    control(QStringLiteral("lblFirstTimeInitialization")).widget()->hide();
    control(QStringLiteral("cmdOK")).widget()->setEnabled(true);
    control(QStringLiteral("cmdCancel")).widget()->setEnabled(true);
    // A refused batch login is corrected in the boxes it filled.
    for (const char* name : {"txtLoginID", "txtPassword", "txtInstitution"}) {
        forms::Control& box = control(QLatin1String(name));
        box.widget()->setEnabled(true);
        // Without an earlier batch login no colour was saved, and the boxes keep the one they
        // have.
        if (m_boxBackColor) box.setBackColor(*m_boxBackColor);
    }
    // Going topmost and back brings the window to the front without pinning it there. The second
    // call also ends the topmost state that Login sets.
    setTopMost(true);
    setTopMost(false);
}

// Entering one of the three boxes selects its text; leaving matters for the institution alone. The
// event always goes on to the base class, as the line edit still has to handle its own focus
// change.
bool frmLogin::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        for (const char* name : {"txtLoginID", "txtPassword", "txtInstitution"}) {
            forms::Control& box = control(QLatin1String(name));
            if (box.widget() != watched) continue;
            if (event->type() == QEvent::FocusIn)
                SelectText(box);
            else if (box.Name() == QLatin1String("txtInstitution"))
                txtInstitution_LostFocus();
        }
    }
    return forms::Form::eventFilter(watched, event);
}

void frmLogin::SelectText(forms::Control& box) {
    Procedure proc(m_objClient.context(), QStringLiteral("frmLogin.SelectText"));
    proc.logged([&] {
        if (m_bLoginInProcess) return;
        auto* edit = box.as<QLineEdit>();
        if (edit && !edit->text().isEmpty()) edit->setSelection(0, qint32(edit->text().size()));
    });
}

// Reloads the realm list for an edited institution, keeping the chosen realm where possible. An
// unchanged box returns at once, so merely tabbing through keeps the selection.
void frmLogin::txtInstitution_LostFocus() {
    Procedure proc(m_objClient.context(), QStringLiteral("frmLogin.txtInstitution_LostFocus"));
    proc.logged([&] {
        if (!m_bInstitutionChanged) return;
        // Cleared before a message box can appear, so that a further focus change in the meantime
        // finds nothing to do.
        m_bInstitutionChanged = false;
        proc.step();
        const qint32 selected = control(QStringLiteral("cmbRealmList")).as<forms::ComboBox>()->ListIndex();
        // The choice has to be saved before the list is emptied, because GetRealmList below gets
        // it back through Realm() to find the index to select. With nothing selected the client's
        // earlier realm stands.
        if (selected >= 0 && selected < m_asRealms.size()) m_objClient.SetRealm(m_asRealms[selected]);
        ClearRealmList();
        forms::Control& box = control(QStringLiteral("txtInstitution"));
        QString institution = box.Text();
        // One box appears for each kind of bad character, however often it occurs, and all its
        // occurrences go. "10/0/1" gives one message and becomes "1001".
        for (const QChar bad : kBadInstitutionCharacters) {
            if (!institution.contains(bad)) continue;
            modAppTrace::MsgBox(QStringLiteral("Invalid character '") + bad + QStringLiteral("' in institution name."),
                                prompt::style::OKOnly | kSystemModal, kTitle, 3);
            institution.remove(bad);
        }
        // Writing the cleaned name back fires textChanged, so the flag has to be cleared a second
        // time.
        if (institution != box.Text()) {
            box.setText(institution);
            m_bInstitutionChanged = false;
        }
        proc.step();
        m_objClient.SetCurrentLocation(institution);
        qint32 n = 0;
        m_objClient.GetRealmList(m_asRealms, m_objClient.Realm(), n);
        FillRealmList(n);
    });
}

void frmLogin::refuse(const QString& text, const QString& title, qint32 style, qint32 severity) {
    modAppTrace::MsgBox(text, style, title, severity);
}

// Each refusal returns before the client is changed, up to InitializeLocationInfo. From there on
// the order counts: realm and institution are set first, since the offline checks take neither as
// an argument and can only go by what the client holds.
void frmLogin::cmdOK_Click() {
    Procedure proc(m_objClient.context(), QStringLiteral("frmLogin.cmdOK_Click"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        proc.step();
        const qint32 n = control(QStringLiteral("cmbRealmList")).as<forms::ComboBox>()->ListIndex();
        const QString institution = control(QStringLiteral("txtInstitution")).Text();
        // A missing URL stops an online login only. With an empty password box the user may still
        // be heading for offline work.
        if (m_objClient.DatabaseInfoURL().isEmpty() && !control(QStringLiteral("txtPassword")).Text().isEmpty())
            return refuse(kM1, QStringLiteral("Quillon Error"), kSystemModal, 3);
        if (institution.isEmpty()) return refuse(kM2, kTitle, kSystemModal, 3);
        if (n < 0 || n >= m_asRealms.size()) return refuse(kM3, kTitle, kSystemModal, 3);
        const QString sRealm = m_asRealms[n];

        // A test institution named for a realm other than the one chosen.
        const QString upper = institution.toUpper();
        // Returns true when it has shown the note, which ends the OK. Institution "1001dev" with
        // realm "prodURL" matches the suffix "DEV", as the comparison uses upper case, and the
        // user is told to pick "Test"; with "devURL" chosen nothing is shown.
        const auto note = [&](const char* suffix, const char* realm, const char* database, const char* shown) {
            if (!upper.endsWith(QLatin1String(suffix)) || sRealm == QLatin1String(realm)) return false;
            refuse(QStringLiteral("Please note: to access the \"%1\" Kestrel | Norvane database, please specify the \"%2\" "
                                  "realm in the realm combobox. ")
                       .arg(QLatin1String(database), QLatin1String(shown)),
                   kTitle, kSystemModal, 3);
            return true;
        };
        if (note("DEV", "devURL", "DEV", "Test") || note("PLAY", "playpenURL", "PLAYPEN", "Playpen")) return;

        proc.step();
        InitializeLocationInfo(n);
        busyPointer();
        m_objClient.SetLastLoginID(control(QStringLiteral("txtLoginID")).Text());
        proc.step();
        // An empty password means offline work. When that is declined or refused, the wait cursor
        // set above has to be taken off here, as this is an ordinary return; after a started login
        // it stays on.
        if (control(QStringLiteral("txtPassword")).Text().isEmpty() && !PrepareOfflineWork()) {
            forms::restoreDefaultPointer();
            return;
        }
        proc.step();
        // Read only now, because PrepareOfflineWork has put the pass phrase into the password box.
        // That phrase is what makes bfnAuthorizedForOfflineWork choose the offline text below.
        const QString login = control(QStringLiteral("txtLoginID")).Text();
        const QString password = control(QStringLiteral("txtPassword")).Text();
        forms::Control& status = control(QStringLiteral("lblInitializing"));
        status.setText(modQuillonClientUtils::bfnAuthorizedForOfflineWork(login, password)
                           ? QStringLiteral("Initializing Quillon MT for Offline Work...")
                           : QStringLiteral("Logging in..."));
        // The flag, the disabled OK button and the status label are in place before InitializeDBR
        // is called, so a second click cannot start another login. ReEnable reverses them.
        m_bLoginInProcess = true;
        control(QStringLiteral("cmdOK")).widget()->setEnabled(false);
        status.widget()->show();
        proc.step();
        m_objClient.InitializeDBR(login, password);
        trace2(proc.source(), QStringLiteral("exiting after calling initializeDbr"));
    });
}

// Offline work needs both the installation's pass phrase and the login's own password
// as its last online login left it: neither is ever filled in from a stored value.
bool frmLogin::PrepareOfflineWork() {
    if (modAppTrace::MsgBox(kM4, prompt::style::YesNo, QStringLiteral("Quillon Warning - Missing Password"), kNotLogged) !=
        prompt::answer::Yes)
        return false;
    const QString login = control(QStringLiteral("txtLoginID")).Text();
    // Both secrets are asked for before either is checked. Closing one of the two questions ends
    // the attempt without a log entry or a further box.
    const prompt::InputAnswer phrase = prompt::service().askText(
        QStringLiteral("Enter the offline-work pass phrase of this installation:"), QStringLiteral("Quillon MT - Offline Work"),
        QString(), true);
    if (phrase.outcome != prompt::InputOutcome::Entered) return false;
    prompt::InputAnswer password = prompt::service().askText(
        QStringLiteral("Enter the password of your last online login as ") + login + QLatin1Char(':'),
        QStringLiteral("Quillon MT - Offline Work"), QString(), true);
    if (password.outcome != prompt::InputOutcome::Entered) return false;
    const bool phraseAccepted = modQuillonClientUtils::bfnAuthorizedForOfflineWork(login, phrase.text);
    // The own password serves this check alone.
    const bool ownAccepted = phraseAccepted && m_objClient.bfnOfflineVerifierAccepts(login, password.text);
    // Wiped before the branches below, so that it is gone on every path out of them.
    http::MaskedSecret::wipe(password.text);
    if (!ownAccepted) {
        modAppTrace::GlobalErrorsLog(QStringLiteral("frmLogin.cmdOK_Click"),
                                     QStringLiteral("Offline work refused for ") + login +
                                         (phraseAccepted ? QStringLiteral(": the password does not match.")
                                                         : QStringLiteral(": the pass phrase does not match.")),
                                     3);
        refuse(kOfflineRefused, QStringLiteral("Quillon Warning - Offline Work"), kSystemModal, kNotLogged);
        return false;
    }
    // The profile has to exist, then load, and a contact list has to be there; the first failure
    // shows its own text and ends the attempt. Options are initialized only when all three hold.
    if (!m_objClient.OfflineProfileExists()) {
        refuse(kM5, QStringLiteral("Quillon Warning - No Offline Profile"), prompt::style::OKOnly, kNotLogged);
        return false;
    }
    if (!m_objClient.LoadOfflineProfile()) {
        refuse(kM6, QStringLiteral("Quillon Warning - Unable to Load Offline Profile"), prompt::style::OKOnly, 3);
        return false;
    }
    if (!m_objClient.bfnContactListPresent()) {
        refuse(kM7, QStringLiteral("Quillon Warning - No Contact List"), kSystemModal, kNotLogged);
        return false;
    }
    m_objClient.InitializeOptions(true);
    // Filled in last, so a refused attempt leaves the box empty and the next OK asks its questions
    // again.
    control(QStringLiteral("txtPassword")).setText(phrase.text);
    return true;
}

// Writes the chosen realm and institution to the client. nIndex must be a valid index into
// m_asRealms; cmdOK_Click has checked it.
void frmLogin::InitializeLocationInfo(qint32 nIndex) {
    Procedure proc(m_objClient.context(), QStringLiteral("frmLogin.InitializeLocationInfo"));
    proc.inner([&] {
        proc.step();
        if (!m_objQuillonClient) rt::raise(-1, QStringLiteral("QuillonClient object has not been initialized in frmLogin"));
        LoginClient& client = *m_objQuillonClient;
        const QString sRealm = m_asRealms[nIndex];
        const QString institution = control(QStringLiteral("txtInstitution")).Text();
        client.SetDatabaseInfoURL(client.RealmURL(sRealm));
        client.SetRealm(sRealm);
        client.SetLoginLocation(institution);
        client.SetCurrentLocation(institution);
        // Reads the values back from the client, so the trace shows what it really holds. Login
        // and password stay out of it.
        trace2(proc.source(), QStringLiteral("DatabaseInfoURL = ") + client.DatabaseInfoURL() + QStringLiteral(". Realm = ") +
                                  client.Realm() + QStringLiteral(". LoginLocation = ") + client.LoginLocation() +
                                  QStringLiteral(". CurrentLocation = ") + client.CurrentLocation());
    });
}

// The box's characters are overwritten where the box keeps them before it is emptied:
// memory let go is not cleared, and a copy shares the box's buffer.
void frmLogin::ForgetPassword() {
    forms::Control& box = control(QStringLiteral("txtPassword"));
    if (auto* edit = box.as<QLineEdit>()) {
        const QString kept = edit->text();
        std::fill_n(const_cast<QChar*>(kept.constData()), kept.size(), QChar());
    }
    box.setText(QString());
}

// Fills and locks the boxes, then runs the same OK as a click, so a batch login passes the same
// checks. An empty sPassword therefore leads to the offline questions.
void frmLogin::Login(const QString& sLogin, const QString& sPassword, const QString& sInstitution) {
    for (const auto& [name, value] : {std::pair{"txtInstitution", sInstitution}, std::pair{"txtPassword", sPassword},
                                      std::pair{"txtLoginID", sLogin}}) {
        forms::Control& box = control(QLatin1String(name));
        // Saved once, before the first box turns grey. Without the check the second box, or a
        // second batch login, could store a later colour in place of the original.
        if (!m_boxBackColor) m_boxBackColor = box.BackColor();
        box.setText(value);
        box.widget()->setEnabled(false);
        box.setBackColor(kGrey);
    }
    // The realm list stays the one loaded for the last institution.
    m_bInstitutionChanged = false;
    show();
    setTopMost(true);
    cmdOK_Click();
}

// Hides the window before the event goes out, so subscribers find it already gone. The window is
// hidden, not destroyed, and can be shown again.
void frmLogin::cmdCancel_Click() {
    Procedure proc(m_objClient.context(), QStringLiteral("frmLogin.cmdCancel_Click"));
    proc.topLevel([&] {
        hide();
        m_objClient.Fire_LoginCanceled();
        trace2(proc.source(), QStringLiteral("Returned from Fire_LoginCanceled."));
    });
}

// Closing through the window's own menu or close button counts as Cancel; an unload for another
// reason raises no event. The cancel argument is left untouched, so this handler does not hold up
// the unload.
void frmLogin::Form_QueryUnload(bool&, qint32 unloadMode) {
    Procedure proc(m_objClient.context(), QStringLiteral("frmLogin.Form_QueryUnload"));
    proc.topLevel([&] {
        if (unloadMode == forms::FormControlMenu) m_objClient.Fire_LoginCanceled();
    });
}

}  // namespace QNMTState
