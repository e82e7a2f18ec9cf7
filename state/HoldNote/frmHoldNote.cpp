/*
 * Runs the dialog in which a user writes, changes or clears the pending note of one dictation and,
 * where owners are known, chooses who receives it. InitNote copies the record into the controls
 * and remembers the text shown; the button handlers compare against that text, write back to the
 * record and hide the dialog. One of two button panels shows: OK, Cancel and Clear for ordinary
 * editing, or Unpend, Pend and Cancel before an upload. The mode must be set before the first
 * load, and InitOwnerSelection decides whether an owner is demanded at all.
 */
#include "frmHoldNote.h"

#include "shared/editorutil/HelpWindow.h"
#include "ComboBoxExtension.h"
#include "OwnerList.h"
#include "platform/keyclaim/KeyClaim.h"
#include "platform/forms/Twips.h"
#include "platform/prompt/Prompt.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using trace::Procedure;

namespace {
// The layout is kept in twips, the unit the dialog was designed in.
QRect twips(int left, int top, int width, int height) {
    return QRect(forms::toPixels(left), forms::toPixels(top), forms::toPixels(width), forms::toPixels(height));
}

void trace2(const Procedure& proc, const QString& message) { modAppTrace::GlobalTrace(proc.source(), message); }

const QString kNothingInNote =
    QStringLiteral("There is nothing in the pending note. Do you still want to pend the dictation?");
const QString kUnspecified = QStringLiteral("Unspecified reason.");
const QString kUserClickedOK = QStringLiteral("User clicked OK from pending note dialog.");

// The note box shows line feeds; the record keeps carriage return and line feed.
QString withCrLf(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QStringLiteral("\r\n")); }
}  // namespace

frmHoldNote::frmHoldNote(trace::Context& component, QWidget* parent) : QDialog(parent), m_component(component) {
    buildControls();
}

// Creates the controls once; their Qt parents own and delete them. The two button panels share the
// same area, fraUnpendDialog from 6360 to 7935 twips down and fraDefault from 6930 to 7545, so
// InitNote must show one and hide the other.
void frmHoldNote::buildControls() {
    setWindowTitle(QStringLiteral("Quillon MT - Pending Note"));
    resize(twips(0, 0, 9915, 8430).size());
    lblPendedBy = new QLabel(this);
    lblPendedBy->setGeometry(twips(5640, 240, 3780, 300));
    lblPendedOn = new QLabel(this);
    lblPendedOn->setGeometry(twips(5625, 720, 3780, 300));

    fraAssign = new QFrame(this);
    fraAssign->setGeometry(twips(360, 1080, 9135, 1305));
    // The owner panel stays hidden until InitOwnerSelection has found at least one owner.
    fraAssign->hide();
    optKeepCurrentOwner = new QRadioButton(QStringLiteral("&Keep current owner"), fraAssign);
    optKeepCurrentOwner->setGeometry(twips(2760, 120, 1725, 405));
    optKeepCurrentOwner->hide();
    optSelectOwner = new QRadioButton(QStringLiteral("&Select new owner"), fraAssign);
    optSelectOwner->setGeometry(twips(2760, 600, 1695, 405));
    optSelectOwner->hide();
    // The label and optSelectOwner overlap: the label serves when an owner must be chosen, the
    // radio button when the current owner may also be kept.
    lblSelectOwner = new QLabel(QStringLiteral("&Send To:"), fraAssign);
    lblSelectOwner->setGeometry(twips(2790, 690, 1815, 435));
    ComboBoxExtension1 = new ComboBoxExtension(fraAssign);
    ComboBoxExtension1->setGeometry(twips(4650, 660, 4335, 375));
    // The caption's access key is the list's: shown underlined, not as an ampersand.
    lblSelectOwner->setBuddy(ComboBoxExtension1);

    Frame1 = new QGroupBox(QStringLiteral("Pending Note "), this);
    Frame1->setGeometry(twips(540, 2640, 8895, 3735));
    QFont bold = Frame1->font();
    bold.setBold(true);
    Frame1->setFont(bold);
    txtNote = new QPlainTextEdit(Frame1);
    txtNote->setObjectName(QStringLiteral("txtNote"));
    txtNote->setGeometry(twips(240, 420, 8280, 3000));
    // The frame's bold font would pass down to the note box, so the box gets the dialog's own
    // font.
    txtNote->setFont(font());
    txtNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    fraUnpendDialog = new QFrame(this);
    fraUnpendDialog->setGeometry(twips(240, 6360, 9465, 1575));
    auto button = [](const QString& text, const QString& tip, QWidget* parent, const QRect& at) {
        auto* b = new QPushButton(text, parent);
        b->setToolTip(tip);
        b->setGeometry(at);
        // Push buttons in a QDialog are auto-default, which would let Enter press one; this turns
        // that off.
        b->setAutoDefault(false);
        return b;
    };
    cmdUnpend = button(QStringLiteral("&Unpend"), QStringLiteral("Release the dictation from pended state."),
                       fraUnpendDialog, twips(270, 150, 1200, 315));
    cmdPend = button(QStringLiteral("&Pend"), QStringLiteral("Upload revised transcription but leave pended."),
                     fraUnpendDialog, twips(1830, 150, 1200, 315));
    cmdCancelUnpend = button(QStringLiteral("Cance&L"),
                             QStringLiteral("Cancel the upload and continue work on the transcription."),
                             fraUnpendDialog, twips(3390, 150, 1200, 315));
    cmdHelp = button(QStringLiteral("&Help"), QStringLiteral("Display Pending List Managment Help."), fraUnpendDialog,
                     twips(7050, 150, 1200, 315));
    Label1 = new QLabel(fraUnpendDialog);
    Label1->setGeometry(twips(240, 690, 8055, 795));
    Label1->setWordWrap(true);
    // Without this the label would not paint the pale background set in the palette below.
    Label1->setAutoFillBackground(true);
    QPalette colours = Label1->palette();
    colours.setColor(QPalette::WindowText, QColor(64, 64, 64));
    colours.setColor(QPalette::Window, QColor(255, 255, 192));
    Label1->setPalette(colours);

    fraDefault = new QFrame(this);
    fraDefault->setGeometry(twips(540, 6930, 8565, 615));
    cmdDelete = button(QStringLiteral("Clea&R Pending Note"), {}, fraDefault, twips(900, 210, 1755, 300));
    cmdOK = button(QStringLiteral("&OK"), {}, fraDefault, twips(5355, 225, 1005, 300));
    cmdCancel = button(QStringLiteral("Cance&L"), {}, fraDefault, twips(6525, 225, 1125, 300));

    setTabOrder(txtNote, cmdOK);
    connect(cmdOK, &QPushButton::clicked, this, &frmHoldNote::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmHoldNote::cmdCancel_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmHoldNote::cmdDelete_Click);
    connect(cmdPend, &QPushButton::clicked, this, &frmHoldNote::cmdPend_Click);
    connect(cmdUnpend, &QPushButton::clicked, this, &frmHoldNote::cmdUnpend_Click);
    connect(cmdCancelUnpend, &QPushButton::clicked, this, &frmHoldNote::cmdCancelUnpend_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmHoldNote::cmdHelp_Click);
    modHelpFile::BindHelpKey(*this, [this] { cmdHelp_Click(); });
    // setPlainText emits this signal too, so the clear button follows text put in by InitNote as
    // well as typing.
    connect(txtNote, &QPlainTextEdit::textChanged, this, [this] { cmdDelete->setEnabled(!noteText().isEmpty()); });
    connect(ComboBoxExtension1, &ComboBoxExtension::SelectionChange, this, &frmHoldNote::ComboBoxExtension1_SelectionChange);
    // Reaching the list by mouse or keyboard means a new owner is wanted, so the matching option
    // is checked.
    connect(ComboBoxExtension1, &ComboBoxExtension::gotFocus, this, [this] { optSelectOwner->setChecked(true); });
    // Key preview: the form sees Alt+S wherever the focus is.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    // An Alt key is a command: it types nothing into the note.
    forms::claimPanelMnemonics(*this);
}

// Loads once, on whichever call comes first. The flag is set before Form_Load, so a call made
// during loading returns at once.
void frmHoldNote::ensureLoaded() {
    if (m_loaded) return;
    m_loaded = true;
    Form_Load();
}

void frmHoldNote::Form_Load() {
    Procedure proc(m_component, QStringLiteral("frmHoldNote.Form_Load"));
    proc.topLevel([&] {
        // Safe from wiping a later choice, because InitOwnerSelection loads the form before it
        // sets this flag.
        m_bOwnerSelection = false;
        trace2(proc, QStringLiteral("Entering sub."));
        trace2(proc, QStringLiteral("WorkQueueMode=") + QString::number(qint32(m_eWorkQueueMode)));
        // This is the mode given by the caller, since no record need be held yet. InitNote decides
        // again, by bQAMode, whether the two labels show.
        if (m_eWorkQueueMode != WorkQueueModeType::PendingListReview) {
            lblPendedBy->hide();
            lblPendedOn->hide();
        } else {
            trace2(proc, QStringLiteral("Positioning Dialog."));
        }
    });
}

// The record's form of the text: a box holding "a", line feed, "b" yields "a", CR LF, "b". Pairs
// already present are first reduced to line feeds, so no carriage return is doubled.
QString frmHoldNote::noteText() const { return withCrLf(txtNote->toPlainText()); }

void frmHoldNote::setNoteText(const QString& text) {
    QString shown = text;
    txtNote->setPlainText(shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// Asks the held record, not m_eWorkQueueMode. With no record it is false for every mode, so tests
// for Normal and for PendingListReview can both fail.
bool frmHoldNote::heldModeIs(WorkQueueModeType mode) const {
    return m_objUtterance && m_objUtterance->WorkQueueMode() == mode;
}

void frmHoldNote::InitOwnerSelection(const QString& sXMLFileName) {
    ensureLoaded();
    Procedure proc(m_component, QStringLiteral("frmHoldNote.InitOwnerSelection"));
    proc.logged([&] {
        clsOwnerList owners;
        // Reading comes before the list is cleared, so an unreadable file raises with the old list
        // still in place.
        owners.ReadOwners(sXMLFileName);
        proc.step();
        ComboBoxExtension1->Clear();
        ComboBoxExtension1->LoadItems(owners);
        if (ComboBoxExtension1->ItemCount() == 0) {
            trace2(proc, QStringLiteral("No pending owners found. Using old interface..."));
            fraAssign->hide();
            // Without owners the later checks demand none, and OK and Pend work on the note alone.
            m_bOwnerSelection = false;
            return;
        }
        // In review the dictation already has an owner, so the user gets the choice to keep it,
        // which is the default. In other modes the list stands alone behind its label.
        if (m_eWorkQueueMode == WorkQueueModeType::PendingListReview) {
            lblSelectOwner->hide();
            optSelectOwner->show();
            optKeepCurrentOwner->show();
            optKeepCurrentOwner->setChecked(true);
        }
        fraAssign->show();
        m_bOwnerSelection = true;
    });
}

void frmHoldNote::InitNotePriorToPendingListUpload(const std::shared_ptr<ReqServer::clsUtteranceObject>& objUtterance, bool bIsSplit) {
    ensureLoaded();
    Procedure proc(m_component, QStringLiteral("frmHoldNote.InitNotePriorToPendingListUpload"));
    proc.logged([&] {
        // The dialog is reused, so the answer from an earlier review must not count for this one.
        m_bReviewed = false;
        InitNote(objUtterance, true, bIsSplit, true);
    });
}

// Fills the dialog from a record. With bQAMode the box gets the original and current hold notes
// joined, plus who pended the dictation and when; otherwise it gets NorvanistNotes and those
// labels are hidden. bPriorToUpload picks the button panel and the title.
void frmHoldNote::InitNote(const std::shared_ptr<ReqServer::clsUtteranceObject>& objUtterance, bool bQAMode, bool, bool bPriorToUpload) {
    ensureLoaded();
    Procedure proc(m_component, QStringLiteral("frmHoldNote.InitNote"));
    proc.topLevel([&] {
        if (!objUtterance) rt::raise(rt::err::ObjectNotSet);
        bool newDictation = false;
        // Only a different UtteranceID counts as a new dictation. Showing the same one again
        // therefore keeps the owner already picked, as the reset at the end is skipped.
        if (!m_objUtterance || m_objUtterance->UtteranceID() != objUtterance->UtteranceID()) {
            m_objUtterance = objUtterance;
            newDictation = true;
        }
        trace2(proc, QStringLiteral("Entering sub"));
        proc.step();
        if (bQAMode) {
            // Neither part brings blank lines of its own when the other is empty, so the note
            // grows none each time it is reviewed and pended again.
            setNoteText(ReqServer::JoinedNoteParts(withCrLf(m_objUtterance->OriginalHoldNote()),
                                                   withCrLf(m_objUtterance->CurrentHoldNote())));
            lblPendedBy->setText(QStringLiteral("Pended by: ") + m_objUtterance->enteredBy());
            lblPendedOn->setText(QStringLiteral("Pended at: ") + m_objUtterance->problemStart());
            lblPendedBy->show();
            lblPendedOn->show();
            // A dialog left minimized or maximized comes back at its normal size.
            setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
        } else {
            setNoteText(objUtterance->NorvanistNotes().toString());
            lblPendedBy->hide();
            lblPendedOn->hide();
        }
        cmdDelete->setEnabled(!noteText().isEmpty());
        const QString id = QString::number(objUtterance->UtteranceID());
        if (bPriorToUpload) {
            Label1->setText(QStringLiteral("Click \"Unpend\" to release transcription ") + id +
                            QStringLiteral(" from pended state and distribute it.\r\nClick \"Pend\" to upload the revised "
                                           "transcription but leave it in a pended state.\r\nClick \"Cancel\" to cancel "
                                           "the upload and continue work on the transcription."));
            setWindowTitle(QStringLiteral("Review status of dictation ") + id + QStringLiteral(" before upload"));
        } else {
            setWindowTitle(QStringLiteral("Pending note for dictation ") + id);
        }
        fraUnpendDialog->setVisible(bPriorToUpload);
        fraDefault->setVisible(!bPriorToUpload);
        repaint();
        // Read back from the box rather than taken from the record, so both sides of
        // NoteTextHasChanged have the same line endings. A record text with bare line feeds would
        // otherwise count as changed without any typing.
        m_sOriginalNote = noteText();
        if (m_bOwnerSelection && newDictation) {
            trace2(proc, QStringLiteral("Reinitializing pending note selection"));
            if (heldModeIs(WorkQueueModeType::PendingListReview)) optKeepCurrentOwner->setChecked(true);
            ComboBoxExtension1->ResetSelection();
            // ResetSelection is not a user's choice and raises no SelectionChange, so the stored
            // ID has to be cleared by hand.
            m_sOwnerID.clear();
        }
    });
}

void frmHoldNote::ComboBoxExtension1_SelectionChange() {
    Procedure proc(m_component, QStringLiteral("frmHoldNote.ComboBoxExtension1_SelectionChange"));
    proc.logged([&] {
        trace2(proc, QStringLiteral("Changing selection to ") + ComboBoxExtension1->SelectedValue());
        // OK and Pend use this stored ID, not the list, when they check and write the owner.
        m_sOwnerID = ComboBoxExtension1->SelectedValue();
    });
}

// Receives the events of the child controls before they do. Focus on one of the two options is
// acted on and then passed on; a handled Alt+S is swallowed by returning true.
bool frmHoldNote::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == optSelectOwner) {
            Procedure proc(m_component, QStringLiteral("frmHoldNote.optSelectOwner_GotFocus"));
            proc.logged([&] {
                optSelectOwner->setChecked(true);
                // The option passes the focus straight to the list, so choosing "Select new owner"
                // leads directly to picking one.
                ComboBoxExtension1->setFocus();
            });
        } else if (watched == optKeepCurrentOwner) {
            Procedure proc(m_component, QStringLiteral("frmHoldNote.optKeepCurrentOwner_GotFocus"));
            proc.logged([&] {
                trace2(proc, QStringLiteral("Reinitializing selection"));
                ComboBoxExtension1->ResetSelection();
            });
        }
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Applies only where the label is shown and an owner is needed. The modifiers must be Alt
        // alone, so Ctrl+Alt+S passes through.
        if (key->key() == Qt::Key_S && key->modifiers() == Qt::AltModifier && m_bOwnerSelection &&
            heldModeIs(WorkQueueModeType::Normal)) {
            ComboBoxExtension1->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmHoldNote::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The event also arrives when the window loses activation; only gaining it matters here.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
    // The window manager activates a dialog after its first paint: that activation is the
    // show's, and the note box keeps the focus the show gave it.
    if (m_bShowing) return showingFocus();
    Procedure proc(m_component, QStringLiteral("frmHoldNote.Form_GotFocus"));
    proc.ignoring([&] {
        trace2(proc, QStringLiteral("Got focus"));
        // A later return to the dialog goes to the owner list when an owner must be chosen, and to
        // the note otherwise.
        if (heldModeIs(WorkQueueModeType::Normal) && m_bOwnerSelection)
            ComboBoxExtension1->setFocus();
        else
            txtNote->setFocus();
    });
}

void frmHoldNote::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // Paints before the activation also try to set the focus, as long as the show is not finished.
    if (m_bShowing) showingFocus();
}

// The focus a show puts into the note box, once the dialog has the keyboard.
void frmHoldNote::showingFocus() {
    Procedure proc(m_component, QStringLiteral("frmHoldNote.Form_Paint"));
    proc.logged([&] {
        trace2(proc, QStringLiteral("Setting focus on text box as part of showing form"));
        txtNote->setFocus();
        // The flag falls only when the window is active. If the first paint comes before
        // activation, it stays set and the activation repeats the focus call.
        if (isActiveWindow()) m_bShowing = false;
    });
}

// Tells whether OK or Pend must stop for a missing owner. The message is filled in even when the
// result is false, so callers use it only on true.
bool frmHoldNote::OwnerRequiredAndUnassigned(QString& message) {
    if (!m_bOwnerSelection) return false;
    modAppTrace::GlobalTrace(QStringLiteral("frmHoldNote.OwnerRequiredAndUnassigned"),
                             QStringLiteral("owner ID is ") + m_sOwnerID);
    if (heldModeIs(WorkQueueModeType::PendingListReview)) {
        message = QStringLiteral("Please select a new owner for this dictation.");
        // In review, "Keep current owner" passes without an ID. With "Select new owner" checked
        // and nothing picked, the result is true.
        return optSelectOwner->isChecked() && m_sOwnerID.isEmpty();
    }
    message = QStringLiteral("You must send this dictation to someone who will handle the pending note.");
    return m_sOwnerID.isEmpty();
}

// Stores the owner in the record and writes the record to its config file. Callers must have
// checked that a record is held and must set the note first, so that the file includes it.
void frmHoldNote::AssignOwnerID() {
    m_objUtterance->SetPendedDictationOwnerID(m_sOwnerID);
    QString file = m_objUtterance->ConfigFile();
    m_objUtterance->WriteObjectToConfigFile(file);
}

bool frmHoldNote::NoteTextHasChanged() const { return noteText() != m_sOriginalNote; }

void frmHoldNote::cmdOK_Click() {
    Procedure proc(m_component, QStringLiteral("frmHoldNote.cmdOK_Click"));
    proc.topLevel([&] {
        if (!m_objUtterance) rt::raise(rt::err::ObjectNotSet);
        QString message;
        // Returning here leaves the dialog open, with the note as typed.
        if (OwnerRequiredAndUnassigned(message)) {
            modAppTrace::MsgBox(message, prompt::style::SystemModal);
            return;
        }
        proc.step();
        if (heldModeIs(WorkQueueModeType::Normal) && noteText().isEmpty()) {
            modAppTrace::GlobalSummaryLog(proc.source(), kUserClickedOK, true, true, true, true);
            const bool pend = modAppTrace::MsgBox(kNothingInNote, prompt::style::YesNo) == prompt::answer::Yes;
            // Yes stores the stock reason and No stores an empty note. Both answers go on to save
            // the record and hide the dialog, unlike Pend, where No returns to the dialog.
            m_objUtterance->SetNorvanistNotes(pend ? kUnspecified : QString());
        } else if (NoteTextHasChanged()) {
            // Reached only when the text differs from what InitNote showed; an untouched note
            // leaves the record's notes as they were.
            m_objUtterance->SetNorvanistNotes(noteText());
            modAppTrace::GlobalSummaryLog(proc.source(), kUserClickedOK, true, true, true, true);
            // In review the box was filled with the original note joined in, so the text just
            // stored contains it. Emptying the original keeps it from standing in the record
            // twice.
            if (heldModeIs(WorkQueueModeType::PendingListReview)) m_objUtterance->SetOriginalHoldNote(QString());
        }
        proc.step();
        AssignOwnerID();
        hide();
    });
}

void frmHoldNote::cmdCancel_Click() {
    Procedure proc(m_component, QStringLiteral("frmHoldNote.cmdCancel_Click"));
    proc.topLevel([&] {
        trace2(proc, QStringLiteral("user cancelled the form"));
        // Puts the owner controls back to what the record says, so that the next show does not
        // start from the abandoned choice. Nothing is written to the record.
        if (m_bOwnerSelection && m_objUtterance) {
            QString owner = m_objUtterance->PendedDictationOwnerID().toString();
            // "-1" matches no item, so the list ends up with nothing selected. In review it also
            // means that the current owner is kept.
            if (owner.isEmpty()) owner = QStringLiteral("-1");
            if (heldModeIs(WorkQueueModeType::PendingListReview) && owner == QLatin1String("-1"))
                optKeepCurrentOwner->setChecked(true);
            ComboBoxExtension1->setSelectedValue(owner);
        }
        hide();
    });
}

void frmHoldNote::cmdDelete_Click() {
    Procedure proc(m_component, QStringLiteral("frmHoldNote.cmdDelete_Click"));
    // Empties the box only; the record changes when OK is pressed, and Cancel leaves it alone.
    proc.topLevel([&] { txtNote->clear(); });
}

// Keeps the dictation pended and lets the upload go on. The note is stored whether or not it
// changed, and both early returns leave the dialog open with the review unanswered.
void frmHoldNote::cmdPend_Click() {
    Procedure proc(m_component, QStringLiteral("frmHoldNote.cmdPend_Click"));
    proc.logged([&] {
        if (!m_objUtterance) rt::raise(rt::err::ObjectNotSet);
        QString message;
        if (OwnerRequiredAndUnassigned(message)) {
            modAppTrace::MsgBox(message, prompt::style::SystemModal);
            return;
        }
        if (noteText().isEmpty()) {
            // Anything but Yes returns to the dialog, so the user can still write a note.
            if (modAppTrace::MsgBox(kNothingInNote, prompt::style::YesNo) != prompt::answer::Yes) return;
            m_objUtterance->SetNorvanistNotes(kUnspecified);
            m_objUtterance->SetRetainHoldNote(true);
        } else {
            m_objUtterance->SetNorvanistNotes(noteText());
        }
        proc.step();
        // Reached only after the owner and note checks, so ReviewPendingStatus reports true for a
        // completed answer.
        m_bReviewed = true;
        AssignOwnerID();
        hide();
    });
}

// Releases the dictation, after a warning when that would discard a new note or contact. No owner
// is demanded, since nobody has to handle a released dictation.
void frmHoldNote::cmdUnpend_Click() {
    Procedure proc(m_component, QStringLiteral("frmHoldNote.cmdUnpend_Click"));
    proc.logged([&] {
        if (!m_objUtterance) rt::raise(rt::err::ObjectNotSet);
        // Blanks count as empty here, unlike the tests in OK and Pend, which do not trim.
        const bool nonBlank = !noteText().trimmed().isEmpty();
        const bool holdNoteChanged = m_objUtterance->HoldNoteChanged();
        const bool changed = NoteTextHasChanged();
        // Clearing the box alone asks nothing: changed is true but nonBlank is false, so with
        // HoldNoteChanged false the release goes ahead. Typing "call back" makes both true and
        // brings the warning.
        if (holdNoteChanged || (changed && nonBlank)) {
            QString warning;
            // An edit in the box, or notes already in the record, get the first text. The second
            // is for a hold note that changed elsewhere, and it quotes that note.
            if (changed || !m_objUtterance->NorvanistNotes().toString().isEmpty())
                warning = QStringLiteral("You have changed the pending message for this document during the current QA "
                                         "session.  Are you sure you want to release it from  its pended state? (This "
                                         "will cause your new pending message to be eliminated)");
            else
                warning = QStringLiteral("A new contact was added by you which ordinarily would cause this document to "
                                         "be pended: \r\n\r\n") +
                          modAppTrace::DocumentTextInBox(m_objUtterance->CurrentHoldNote()) +
                          QStringLiteral("\r\n\r\nAre you sure you want to release the document from its pended state?");
            // The edited text goes into the record before the question, so answering No keeps it
            // there and leaves the dialog open.
            if (changed) {
                m_objUtterance->SetNotes(QString());
                m_objUtterance->SetCurrentHoldNote(QString());
                m_objUtterance->SetNorvanistNotes(noteText());
            }
            proc.step();
            if (modAppTrace::MsgBox(warning, prompt::style::YesNo, QStringLiteral("Status Review Warning")) !=
                prompt::answer::Yes)
                return;
            // Yes drops the note from all three fields, so the released dictation carries no
            // pending message.
            m_objUtterance->SetNorvanistNotes(QString());
            m_objUtterance->SetNotes(QString());
            m_objUtterance->SetCurrentHoldNote(QString());
        }
        // Also reached without any warning when there was nothing to lose.
        m_objUtterance->SetDistribute(true);
        m_bReviewed = true;
        hide();
    });
}

// Leaves the reviewed flag as InitNotePriorToPendingListUpload set it, false, which tells the
// caller not to count the review as answered.
void frmHoldNote::cmdCancelUnpend_Click() { hide(); }

void frmHoldNote::cmdHelp_Click() {
    Procedure proc(m_component, QStringLiteral("frmHoldNote.cmdHelp_Click"));
    proc.logged([&] {
        // Label1 sits in the upload panel, so it appears only while that panel shows.
        Label1->setVisible(true);
        // The component keeps no default help file of its own: the editor's sits beside it.
        QString helpFile = modAppTrace::ModulePath() + QStringLiteral("/QuillonMT.chm");
        modHelpFile::ShowHelp(win::HWND(winId()), modHelpFile::HelpContextOf(*this), helpFile);
        trace2(proc, QStringLiteral("Display Pending ListReview Upload help context."));
    });
}

void frmHoldNote::closeEvent(QCloseEvent* event) {
    Procedure proc(m_component, QStringLiteral("frmHoldNote.Form_QueryUnload"));
    trace2(proc, QStringLiteral("Calling cancel..."));
    // Spontaneous events come from the window system. A close requested by the program's own code
    // takes the other path and is accepted without restoring the owner controls.
    if (event->spontaneous()) {
        // The close box: the form is only hidden, as Cancel hides it.
        event->ignore();
        cmdCancel_Click();
        return;
    }
    hide();
    event->accept();
}

// Escape is the Cancel of the panel that shows.
void frmHoldNote::reject() {
    // Replaces QDialog's own reject, which Escape calls, so the key runs the same steps as the
    // button. Both handlers hide the dialog, and that ends exec.
    if (fraDefault->isVisible())
        cmdCancel_Click();
    else
        cmdCancelUnpend_Click();
}
