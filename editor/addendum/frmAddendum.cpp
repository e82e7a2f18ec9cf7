// The addendum search form: its controls, the criteria and the query, the search, the
// checks before a download, the buttons and the status line.
#include "shared/editorutil/HelpWindow.h"
#include "frmAddendum.h"

#include "PlacedControls.h"
#include "shared/enums/HeaderFieldEnums.h"

#include "dialogarea/grid/clsFlexGrid.h"
#include "dialogarea/grid/clsXMLRows.h"
#include "shared/editorutil/clsXMLDocument.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/Grid.h"
#include "platform/prompt/Prompt.h"
#include "platform/runtime/Clock.h"
#include "shared/clientutil/DictationIDs.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/editorutil/modHelpFile.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QAbstractButton>
#include <QRegularExpression>

using modQuillonClientUtils::QueryPair;
using trace::Procedure;

namespace addendum {

namespace {
// One dot step of the status line takes one interval, so the cycle from no dots to three and back
// takes four: 4 x 250 = 1000.
constexpr qint32 kStatusInterval = 250;
constexpr qint32 kSeverity = 3;

// The criteria with their labels, the grid, the status line and the buttons.
const Placed kControls[] = {
    {"Frame", "Frame2", "Search Criteria", 195, 120, 13860, 1785},
    {"Label", "lblSpeaker", "Spe&aker's Last Name:", 360, 420, 2300, 285},
    {"TextBox", "txtSpeaker", "", 2760, 390, 4575, 315},
    {"Label", "lblSpeakerCode", "Spea&ker Code:", 9000, 420, 1500, 285},
    {"TextBox", "txtSpeakerCode", "", 10600, 390, 1395, 315},
    {"Label", "lblPatientName", "&Patient Name (Last, First):", 360, 960, 2300, 285},
    {"TextBox", "txtPatientName", "", 2760, 930, 4575, 315},
    {"Label", "lblMRN", "&MRN:", 9000, 960, 1500, 285},
    {"TextBox", "txtMRN", "", 10600, 930, 1395, 315},
    {"Label", "lblVisitCode", "V&isit Code:", 360, 1500, 2300, 285},
    {"TextBox", "txtVisitCode", "", 2760, 1470, 1995, 315},
    {"Label", "lblVisitStart", "Visit S&tart:", 4900, 1500, 1200, 285},
    {"DTPicker", "dtpVisitStart", "", 6200, 1470, 1995, 315},
    {"Label", "lblVisitEnd", "Visit E&nd:", 8400, 1500, 1200, 285},
    {"DTPicker", "dtpVisitEnd", "", 9700, 1470, 1995, 315},
    {"Label", "lblGrid", "Press Alt-&R To Enter The Search Results Grid", 150, 2040, 13950, 255},
    {"MSFlexGrid", "flexTranscriptions", "", 150, 2340, 13950, 5955},
    {"Label", "lblStatus", "Searching ...", 150, 8400, 6000, 345},
    {"CommandButton", "cmdNewSearch", "&Search", 7650, 8400, 1500, 345},
    {"CommandButton", "cmdOK", "&View Document", 9240, 8400, 1500, 345},
    {"CommandButton", "cmdHelp", "&Help", 10830, 8400, 1500, 345},
    {"CommandButton", "cmdCancel", "Cance&L", 12420, 8400, 1500, 345},
};

// The controls the busy state switches, in order.
const char* const kInputControls[] = {"cmdNewSearch", "cmdOK",          "cmdCancel",   "cmdHelp",
                                      "txtMRN",       "txtPatientName", "txtSpeaker",  "txtVisitCode",
                                      "dtpVisitEnd",  "dtpVisitStart",  "txtSpeakerCode"};

// A picker without a value adds nothing, so that end of the date range stays open. Otherwise three
// separate pairs go in, without leading zeros: prefix "from" and 5 March 2024 give fromMM 3,
// fromDD 5 and fromYYYY 2024.
void appendDate(QString& query, const forms::DatePicker& picker, const char* prefix) {
    const auto value = picker.Value();
    if (!value) return;
    const QDate date = value->date();
    const QString p = QString::fromLatin1(prefix);
    query += QueryPair(p + QStringLiteral("MM"), QString::number(date.month()));
    query += QueryPair(p + QStringLiteral("DD"), QString::number(date.day()));
    query += QueryPair(p + QStringLiteral("YYYY"), QString::number(date.year()));
}

// Shows a message at this form's one severity and hands back the button pressed, which matters
// just for the yes/no question before a download.
qint32 box(const QString& text, qint32 style) { return modAppTrace::MsgBox(text, style, QString(), kSeverity); }

}  // namespace

// Sets the form up but starts no search; that waits for Init, so the caller can fill the criteria
// in between. The timer callbacks capture this, which is why dropStateMain switches both timers
// off before the form goes.
frmAddendum::frmAddendum(AddendumArea& area, QWidget* parent)
    : forms::Form(parent), m_area(area), m_tmrStatusLoop([this] { tmrStatusLoop_Timer(); }),
      m_tmrShowLinkDoc([this] { tmrShowLinkDoc_Timer(); }) {
    Procedure proc(QStringLiteral("frmAddendum.Form_Load"));
    proc.topLevel([&] {
        proc.step();
        setWindowTitle(QStringLiteral("Quillon MT - Search for Dictations To Link"));
        setClientSize(14250, 8880);
        setKeyPreview(true);
        // Has to run before the lookups further down, which find lblStatus and the two date
        // pickers by the names build gives them.
        build();
        m_objFlexGrid = std::make_unique<grid::clsFlexGrid>();
        connectResultKeys();
        control(QStringLiteral("lblStatus")).setText(QString());
        // Action() keeps reporting laNone until a choice is carried out, so a caller can tell a
        // cancelled form from a used one.
        m_lAction = laNone;
        proc.step();
        InitDatePicker(datePicker(QStringLiteral("dtpVisitEnd")));
        InitDatePicker(datePicker(QStringLiteral("dtpVisitStart")));
        m_tmrStatusLoop.SetEnabled(false);
        m_tmrStatusLoop.SetInterval(kStatusInterval);
        m_tmrShowLinkDoc.SetEnabled(false);
        m_tmrShowLinkDoc.SetInterval(kShowLinkDocDelay);
    });
    // The handler ignores the signal's bool reference, so it has no say in whether the form
    // unloads; it just lets go of the state object.
    connect(this, &forms::Form::Unloading, this, [this](bool&) { ReleaseStateMain(); });
}

// Accepts an optional minus and digits with blanks around them: " 2 " gives 2, while an empty
// cell, "1.5" and "2a" raise the type mismatch. The explicit pattern is needed because toInt alone
// would turn such text into 0, which as a link status means the dictation can be linked.
qint32 frmAddendum::WholeNumber(const QString& sText) {
    static const QRegularExpression whole(QStringLiteral("^\\s*-?\\d+\\s*$"));
    if (!whole.match(sText).hasMatch()) rt::raise(rt::err::TypeMismatch);
    return sText.trimmed().toInt();
}

// Covers a form destroyed without having been unloaded. After an unload it merely repeats the same
// assignments.
frmAddendum::~frmAddendum() { dropStateMain(); }

// The timers stop and the subscriptions go before the state object is let go.
void frmAddendum::dropStateMain() {
    m_tmrStatusLoop.SetEnabled(false);
    m_tmrShowLinkDoc.SetEnabled(false);
    // The three handlers capture this, so none of the subscriptions may outlive the form.
    m_searchResultsSub = {};
    m_candidateSub = {};
    m_linkSub = {};
    // The pointer does not own the state object. Once it is null, postBusy raises ObjectNotSet
    // instead of posting.
    m_objStateMain = nullptr;
}

// Creates the controls first, since each connection looks its button up by the name given in
// kControls. A control renamed there has to be renamed here and in kInputControls too.
void frmAddendum::build() {
    addPlaced(*this, kControls);
    connect(control(QStringLiteral("cmdNewSearch")).as<QAbstractButton>(), &QAbstractButton::clicked, this, [this] { cmdNewSearch_Click(); });
    connect(control(QStringLiteral("cmdOK")).as<QAbstractButton>(), &QAbstractButton::clicked, this, [this] { cmdOK_Click(); });
    connect(control(QStringLiteral("cmdHelp")).as<QAbstractButton>(), &QAbstractButton::clicked, this, [this] { cmdHelp_Click(); });
    connect(control(QStringLiteral("cmdCancel")).as<QAbstractButton>(), &QAbstractButton::clicked, this, [this] { cmdCancel_Click(); });
    modHelpFile::BindHelpKey(*this, [this] { cmdHelp_Click(); });
}

forms::Grid& frmAddendum::flexTranscriptions() const { return *control(QStringLiteral("flexTranscriptions")).as<forms::Grid>(); }

// sName must be one of the DTPicker entries in kControls, because the result of the cast is
// dereferenced at once.
forms::DatePicker& frmAddendum::datePicker(const QString& sName) const { return *control(sName).as<forms::DatePicker>(); }

QString frmAddendum::boxText(const char* sName) const { return control(QString::fromLatin1(sName)).Text(); }

void frmAddendum::InitDatePicker(forms::DatePicker& picker) {
    Procedure proc(QStringLiteral("frmAddendum.InitDatePicker"));
    proc.logged([&] {
        // Unchecked, offering today's date when the user checks it.
        picker.setValue(rt::now());
        picker.setCheckBox(true);
        // Clearing comes last, so Value() is empty afterwards and appendDate leaves both dates out
        // until the user or the caller sets one.
        picker.setValue(std::nullopt);
        proc.step();
        m_area.ApplyDateFormat(&picker, gui::gtDate);
    });
}

// sProperty serves only to name the procedure in the trace; sBox decides which control is filled.
// The setters below share this body yet are reported separately.
void frmAddendum::setBoxText(const char* sProperty, const char* sBox, const QString& sText) {
    Procedure proc(QStringLiteral("frmAddendum.") + QString::fromLatin1(sProperty));
    proc.topLevel([&] { control(QString::fromLatin1(sBox)).setText(sText); });
}

void frmAddendum::setSpeaker(const QString& s) { setBoxText("Speaker", "txtSpeaker", s); }
void frmAddendum::setSpeakerCode(const QString& s) { setBoxText("SpeakerCode", "txtSpeakerCode", s); }
void frmAddendum::setPatientName(const QString& s) { setBoxText("PatientName", "txtPatientName", s); }
void frmAddendum::setMedicalRecordNumber(const QString& s) {
    // The comparison is exact, so "unknown" would be kept as typed. With the box empty,
    // PerformSearch asks for an MRN instead of searching for the word as if it were a number.
    setBoxText("MedicalRecordNumber", "txtMRN", s == QLatin1String("Unknown") ? QString() : s);
}
void frmAddendum::setVisitCode(const QString& s) { setBoxText("VisitCode", "txtVisitCode", s); }

// Giving the picker a value also brings its date into the next query, since appendDate skips just
// the pickers that have none.
void frmAddendum::setPickerDate(const char* sProperty, const char* sPicker, const QDateTime& d) {
    Procedure proc(QStringLiteral("frmAddendum.") + QString::fromLatin1(sProperty));
    proc.topLevel([&] { datePicker(QString::fromLatin1(sPicker)).setValue(d); });
}

void frmAddendum::setVisitStart(const QDateTime& d) { setPickerDate("VisitStart", "dtpVisitStart", d); }
void frmAddendum::setVisitEnd(const QDateTime& d) { setPickerDate("VisitEnd", "dtpVisitEnd", d); }

QString frmAddendum::DocumentVersion() const { return m_sDocumentVersion; }

// The caller's value lasts until a dictation is chosen: PerformDownloadDictation then overwrites
// it with the version from the chosen row.
void frmAddendum::setDocumentVersion(const QString& s) { m_sDocumentVersion = s; }

// The criteria must be filled in beforehand, because the first search starts from here. The state
// object is kept by address and has to stay alive until ReleaseStateMain or the destructor drops
// it.
void frmAddendum::Init(AddendumState& objStateMain) {
    Procedure proc(QStringLiteral("frmAddendum.Init"));
    proc.topLevel([&] {
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Entering sub"));
        m_objStateMain = &objStateMain;
        // All three subscriptions are in place before the search is posted, so its answer cannot
        // arrive without a handler.
        m_searchResultsSub = objStateMain.DictationSearchResults.subscribe(
            [this](const QString& sResults, bool bIsError) { m_objStateMain_DictationSearchResults(sResults, bIsError); });
        m_candidateSub = objStateMain.LinkDictationCandidate.subscribe(
            [this](const QString& sError) { m_objStateMain_LinkDictationCandidate(sError); });
        m_linkSub = objStateMain.LinkDictation.subscribe(
            [this](const QString& sResults, bool bIsError) { m_objStateMain_LinkDictation(sResults, bIsError); });
        proc.step();
        PerformSearch(ConstructSearchString());
    });
}

void frmAddendum::ReleaseStateMain() {
    Procedure proc(QStringLiteral("frmAddendum.Form_Unload"));
    proc.topLevel([&] {
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Dereferencing m_objStateMain"));
        dropStateMain();
    });
}

// Turns the criteria boxes into the query text. MRN 1234 with speaker "Smith, John" and the other
// boxes empty gives the link status, then medicalRecordNumber 1234 and speakerLastName Smith.
QString frmAddendum::ConstructSearchString() {
    Procedure proc(QStringLiteral("frmAddendum.ConstructSearchString"));
    QString query = QStringLiteral("&linkStatus=Y");
    // What was built before a failure is still searched for.
    proc.topLevel([&] {
        const QString sMRN = boxText("txtMRN");
        // Leaves the lambda only, so the function still returns the bare link status part.
        // PerformSearch checks the MRN box itself and does not post that text.
        if (sMRN.isEmpty()) return;
        query += QueryPair(QStringLiteral("medicalRecordNumber"), sMRN);
        proc.step();
        const QString sSpeakerCode = boxText("txtSpeakerCode");
        // Keeps what stands before the first comma: "Smith, John" becomes "Smith", and a name
        // without a comma stays whole.
        const QString sSpeakerLastName = boxText("txtSpeaker").section(QLatin1Char(','), 0, 0);
        // The code wins over the name: when both boxes are filled, the last name is left out of
        // the query.
        if (!sSpeakerCode.isEmpty())
            query += QueryPair(QStringLiteral("speakerCode"), sSpeakerCode);
        else if (!sSpeakerLastName.isEmpty())
            query += QueryPair(QStringLiteral("speakerLastName"), sSpeakerLastName);
        proc.step();
        appendDate(query, datePicker(QStringLiteral("dtpVisitStart")), "from");
        appendDate(query, datePicker(QStringLiteral("dtpVisitEnd")), "to");
        proc.step();
        if (const QString s = boxText("txtPatientName"); !s.isEmpty()) query += QueryPair(QStringLiteral("patientLastName"), s);
        if (const QString s = boxText("txtVisitCode"); !s.isEmpty()) query += QueryPair(QStringLiteral("visitCode"), s);
    });
    return query;
}

// Expects the caller to have disabled the input already. On success it returns with the status
// line running and the input still disabled, for the answer's handler to undo; on failure it
// undoes both itself.
void frmAddendum::postBusy(const QString& sStatus, const std::function<void(AddendumState&)>& post) {
    StartStatusLoop(sStatus);
    try {
        // Checked inside the try, so a missing state object takes the same way back to a usable
        // form as a failed post.
        if (!m_objStateMain) rt::raise(rt::err::ObjectNotSet);
        post(*m_objStateMain);
    } catch (...) {
        // The user must not be left with a form that waits for an answer that never comes.
        StopStatusLoop();
        EnableInput();
        // Passed on so that the calling procedure still learns of the error.
        throw;
    }
}

// Posts sSearch as it stands, but decides by the MRN box whether to search at all.
void frmAddendum::PerformSearch(const QString& sSearch) {
    Procedure proc(QStringLiteral("frmAddendum.PerformSearch"));
    proc.topLevel([&] {
        // Refusing before DisableInput means there is nothing to switch back on here.
        if (boxText("txtMRN").isEmpty()) {
            box(QStringLiteral("A search cannot be performed without at least an MRN specified"), prompt::style::OKOnly);
            return;
        }
        proc.step();
        DisableInput();
        postBusy(QStringLiteral("Searching For Dictations"), [&](AddendumState& state) { state.PostDictationSearch(sSearch); });
    });
}

void frmAddendum::cmdNewSearch_Click() {
    Procedure proc(QStringLiteral("frmAddendum.cmdNewSearch_Click"));
    proc.topLevel([&] { PerformSearch(ConstructSearchString()); });
}

void frmAddendum::cmdOK_Click() {
    Procedure proc(QStringLiteral("frmAddendum.cmdOK_Click"));
    proc.topLevel([&] {
        // The result grid can reach this routine without the button, so disabling cmdOK is not
        // enough to hold it back before the first results are in.
        if (!m_bInitialized) {
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Form has not finished initializing yet."));
            return;
        }
        proc.step();
        const forms::Grid& grid = flexTranscriptions();
        // Only the heading rows are there, so no dictation can be chosen.
        if (grid.Rows() == grid.FixedRows()) {
            box(QStringLiteral("There are no dictations available to link to."), prompt::style::OKOnly);
            return;
        }
        PerformDownloadDictation();
    });
}

// Reads the chosen row, turns away what cannot be viewed, asks about what can be viewed but not
// linked, and then posts the download. Each refusal enables the input again before it returns; a
// posted download leaves it disabled.
void frmAddendum::PerformDownloadDictation() {
    Procedure proc(QStringLiteral("frmAddendum.PerformDownloadDictation"));
    proc.topLevel([&] {
        proc.step();
        DisableInput();
        m_lLinkStatus = WholeNumber(m_objFlexGrid->GridCellValue(-1, kColLinkStatus));
        // Stored before the checks, so the id and version are those of the chosen row even when
        // the request is then refused or declined.
        m_sSelectedDictationID = m_objFlexGrid->GridCellValue(-1, kColDictationID);
        m_sDocumentVersion = m_objFlexGrid->GridCellValue(-1, kColVersion);
        proc.step();
        const QString sQuestion =
            QStringLiteral("This dictation cannot be linked to the current dictation.  Do you want to view it anyway?");
        // Status 0 goes ahead without a question. Status 1 is refused unless the work status
        // contains "Pending", in which case the question follows. Any other value, such as 2, goes
        // straight to the question without a look at the work status.
        bool bAsk = m_lLinkStatus != 0;
        if (m_lLinkStatus == 1) {
            const QString sWorkStatus = m_objFlexGrid->GridCellValue(-1, kColWorkStatus);
            // "Ready for" is tested first, so a work status containing both phrases is refused as
            // not transcribed. Case is ignored, and an empty result means there is no refusal.
            const QString sRefusal =
                sWorkStatus.contains(QLatin1String("Ready for"), Qt::CaseInsensitive)
                    ? QStringLiteral("The selected dictation has not been transcribed yet.  It cannot be linked to the current dictation.")
                : !sWorkStatus.contains(QLatin1String("Pending"), Qt::CaseInsensitive)
                    ? QStringLiteral("The selected dictation is not currently available to be viewed.  It cannot be linked to the current dictation.")
                    : QString();
            if (!sRefusal.isEmpty()) {
                box(sRefusal, prompt::style::OKOnly | prompt::style::SystemModal);
                EnableInput();
                return;
            }
        }
        // The box appears only when bAsk is true, and any answer other than Yes counts as a no.
        if (bAsk && box(sQuestion, prompt::style::YesNo) != prompt::answer::Yes) {
            EnableInput();
            return;
        }
        proc.step();
        // The id names the files the download writes.
        if (!modQuillonClientUtils::IsDictationID(m_sSelectedDictationID)) {
            // An unusable id is reported to the user as a missing document, before anything has
            // been posted.
            ReportMissingDocument();
            EnableInput();
            return;
        }
        // Any text in the date column counts as signed; the date itself is not examined.
        m_bSigned = !m_objFlexGrid->GridCellValue(-1, kColDateSigned).isEmpty();
        postBusy(QStringLiteral("Downloading Dictation ") + m_sSelectedDictationID, [&](AddendumState& state) {
            state.PostDownloadLinkDictation(m_sSelectedDictationID, m_sDocumentVersion);
        });
    });
}

void frmAddendum::cmdHelp_Click() {
    Procedure proc(QStringLiteral("frmAddendum.cmdHelp_Click"));
    proc.topLevel([&] {
        QString sHelpFile;
        modHelpFile::ShowHelp(m_area.ContainerWindow(), modHelpFile::HelpContextOf(*this), sHelpFile);
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Display Addendum help context."));
    });
}

void frmAddendum::cmdCancel_Click() {
    Procedure proc(QStringLiteral("frmAddendum.cmdCancel_Click"));
    // The form is hidden, not destroyed, so the caller can still read its properties afterwards.
    proc.topLevel([&] { hide(); });
}

// The label is not touched here: the text first appears at the first timer tick, without dots.
void frmAddendum::StartStatusLoop(const QString& sText) {
    Procedure proc(QStringLiteral("frmAddendum.StartStatusLoop"));
    proc.inner([&] {
        m_iStatusDots = 0;
        m_sStatusText = sText;
        m_tmrStatusLoop.SetEnabled(true);
    });
}

void frmAddendum::StopStatusLoop() {
    Procedure proc(QStringLiteral("frmAddendum.StopStatusLoop"));
    proc.inner([&] {
        control(QStringLiteral("lblStatus")).setText(QString());
        m_tmrStatusLoop.SetEnabled(false);
    });
}

// Each tick shows the text with the current number of dots and then moves the count on: 0, 1, 2, 3
// and back to 0.
void frmAddendum::tmrStatusLoop_Timer() {
    Procedure proc(QStringLiteral("frmAddendum.tmrStatusLoop_Timer"));
    proc.logged([&] {
        // Off while the tick is handled and on again as its last step, so a tick that fails leaves
        // the loop stopped.
        m_tmrStatusLoop.SetEnabled(false);
        // The separating blank is added only along with dots, so the first tick shows the bare
        // text.
        control(QStringLiteral("lblStatus")).setText(m_sStatusText + (m_iStatusDots == 0 ? QString() : QStringLiteral(" ") + QString(m_iStatusDots, QLatin1Char('.'))));
        m_iStatusDots = m_iStatusDots < 3 ? m_iStatusDots + 1 : 0;
        m_tmrStatusLoop.SetEnabled(true);
    });
}

// Covers the names in kInputControls and nothing else; the result grid is not among them and keeps
// its state.
void frmAddendum::setInputEnabled(bool bEnabled) {
    for (const char* name : kInputControls) control(QString::fromLatin1(name)).widget()->setEnabled(bEnabled);
}

// Calls are not counted: a single EnableInput undoes any number of these.
void frmAddendum::DisableInput() {
    Procedure proc(QStringLiteral("frmAddendum.DisableInput"));
    proc.inner([&] { setInputEnabled(false); });
}

void frmAddendum::EnableInput() {
    Procedure proc(QStringLiteral("frmAddendum.EnableInput"));
    proc.inner([&] { setInputEnabled(true); });
}

}  // namespace addendum
