// The QA score panel: its controls, the change reports, the validation and the post.
#include "ctlQAReview.h"
#include "ReviewKeyPreview.h"

#include "dialogarea/modCaseHeader.h"
#include "platform/forms/Control.h"
#include "platform/forms/Twips.h"
#include "platform/prompt/Prompt.h"
#include "platform/runtime/Convert.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

using trace::Procedure;

namespace qareview {

namespace {
// Used both as the box's limit and as the length at which txtComment_Change warns. The warning's
// text spells the number out, so it has to change along with this.
constexpr int kCommentLimit = 256;
// Counts every character, the point included: "99.999" just fits with six, while "100.000" has
// seven and is refused.
constexpr int kScoreLengthLimit = 6;
constexpr int kDecimalsLimit = 3;
const QString kRemovedStatus = QStringLiteral("3");

// Takes twips and converts each measure to pixels on its own, so the layout numbers in build stay
// independent of the screen's resolution.
void place(QWidget* widget, double left, double top, double width, double height) {
    widget->setGeometry(forms::toPixels(left), forms::toPixels(top), forms::toPixels(width), forms::toPixels(height));
}

// The label belongs to its parent, which deletes it, so callers need not keep the pointer.
QLabel* caption(QWidget* parent, const QString& name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    return label;
}

qint32 okBox(const QString& text) { return modAppTrace::MsgBox(text, prompt::style::OKOnly, QStringLiteral("Quillon MT")); }

// The digits after the decimal point.
int decimalsOf(const QString& sScore) {
    // "87" gives 0, "87.5" gives 1 and "1.2345" gives 4. Counting stops at the first character
    // that is no digit, so an exponent is not counted: "1.5e1" gives 1.
    const qsizetype point = sScore.indexOf(QLatin1Char('.'));
    if (point < 0) return 0;
    int digits = 0;
    for (qsizetype i = point + 1; i < sScore.size() && sScore[i].isDigit(); ++i) ++digits;
    return digits;
}
}  // namespace

QString ScoreInHundredths(const QString& sScore) {
    // With at most three decimals the thousandths are exact, so the tie is decided on digits
    // rather than on a binary fraction.
    const qint64 thousandths = std::llround(rt::CDbl(sScore) * 1000);
    qint64 hundredths = thousandths / 10;
    const qint64 rest = thousandths % 10;
    // "87.125" is 87125 thousandths: 8712 with a rest of 5, and 8712 is even, so it stays.
    // "87.135" gives 8713 with a rest of 5, which is odd and becomes 8714. A rest of 6 or more
    // goes up in either case.
    if (rest > 5 || (rest == 5 && hundredths % 2 != 0)) ++hundredths;
    return QString::number(hundredths);
}

ctlQAReview::ctlQAReview(QAScoreState& state, QAScoreHost& host, QWidget* parent)
    : QWidget(parent), m_state(state), m_host(host) {
    setObjectName(QStringLiteral("ctlQAReview"));
    // Has to run before the connections and the key preview below, which use the child controls it
    // creates.
    build();
    connect(m_txtScore, &QLineEdit::textChanged, this, [this] { txtScore_Change(); });
    connect(m_txtComment, &QPlainTextEdit::textChanged, this, [this] { txtComment_Change(); });
    connect(m_cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });
    // The panel sees every key before its controls.
    auto* preview = new ReviewKeyPreview(this, [this](qint32 code, qint32 shift) { return UserControl_KeyDown(code, shift); });
    for (QWidget* input : {static_cast<QWidget*>(m_txtScore), static_cast<QWidget*>(m_txtComment), static_cast<QWidget*>(m_cmdClear)})
        preview->watch(*input);
}

ctlQAReview::~ctlQAReview() = default;

void ctlQAReview::build() {
    resize(forms::toPixels(14385), forms::toPixels(3000));
    place(caption(this, QStringLiteral("Label1"), QStringLiteral("Transcriptionist Being Reviewed:")), 240, 270, 2355, 375);
    m_lblTranscriptionist = new QLabel(this);
    m_lblTranscriptionist->setObjectName(QStringLiteral("lblTranscriptionist"));
    m_lblTranscriptionist->setFrameStyle(QFrame::Box | QFrame::Plain);
    place(m_lblTranscriptionist, 2760, 240, 3195, 405);
    place(caption(this, QStringLiteral("Label2"), QStringLiteral("Score:")), 300, 870, 2325, 375);
    m_txtScore = new QLineEdit(this);
    m_txtScore->setObjectName(QStringLiteral("txtScore"));
    place(m_txtScore, 2790, 870, 1125, 375);
    place(caption(this, QStringLiteral("Label3"), QStringLiteral("Comments:")), 1680, 1470, 915, 375);
    m_txtComment = new forms::TextArea(this);
    m_txtComment->setObjectName(QStringLiteral("txtComment"));
    // The box refuses input past the limit. txtComment_Change relies on that, as it tests for
    // exactly this length and not for more.
    m_txtComment->setMaxLength(kCommentLimit);
    place(m_txtComment, 2790, 1470, 8565, 1305);
    // The ampersand makes L the button's access key and is not shown itself.
    m_cmdClear = new QPushButton(QStringLiteral("C&Lear"), this);
    m_cmdClear->setObjectName(QStringLiteral("cmdClear"));
    m_cmdClear->setToolTip(QStringLiteral("Save score or comment and upload when you close the document."));
    place(m_cmdClear, 12120, 2040, 1245, 345);
}

void ctlQAReview::Init() {
    Procedure proc(QStringLiteral("ctlQAReview.Init"));
    // The panel acts as its own wrapper. Display and Hide raise ObjectNotSet until this has been
    // set.
    proc.inner([&] { m_objExtender = this; });
}

void ctlQAReview::Display() {
    Procedure proc(QStringLiteral("ctlQAReview.Display"));
    proc.inner([&] {
        if (!m_objExtender) rt::raise(rt::err::ObjectNotSet);
        m_objExtender->setVisible(true);
    });
}

void ctlQAReview::Hide() {
    Procedure proc(QStringLiteral("ctlQAReview.Hide"));
    proc.inner([&] {
        if (!m_objExtender) rt::raise(rt::err::ObjectNotSet);
        m_objExtender->setVisible(false);
    });
}

// Prepares the panel for another dictation. A missing transcriptionist name is logged and does not
// stop the fields from being emptied.
void ctlQAReview::InitDisplay() {
    Procedure proc(QStringLiteral("ctlQAReview.InitDisplay"));
    proc.logged([&] {
        proc.step();
        QString sName;
        if (m_state.CurrentTranscriptionistName(sName))
            m_lblTranscriptionist->setText(sName);
        else
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("CurrentUtteranceObject is uninitialized"), 2);
        proc.step();
        ClearText();
        // Fired even if nothing had been entered, so listeners hear of the unchanged state at each
        // new dictation.
        FireChanged(false);
    });
}

void ctlQAReview::FireChanged(bool bYes) {
    Procedure proc(QStringLiteral("ctlQAReview.FireChanged"));
    proc.inner([&] {
        // Stored before the event, so a handler that leads back here already finds the new state.
        // Handlers get a reference to the local parameter; changing it does not alter m_bChanged.
        m_bChanged = bYes;
        Changed.fire(bYes);
    });
}

void ctlQAReview::ClearText() {
    Procedure proc(QStringLiteral("ctlQAReview.ClearText"));
    proc.inner([&] {
        // Setting the text emits textChanged at once. The flag keeps the two change handlers from
        // reporting this emptying as the reviewer's input.
        m_bClearing = true;
        try {
            m_txtScore->setText(QString());
            m_txtComment->setPlainText(QString());
        } catch (...) {
            // If the flag stayed set after a failure, later typing would no longer be reported as
            // a change.
            m_bClearing = false;
            throw;
        }
        m_bClearing = false;
    });
}

void ctlQAReview::txtScore_Change() {
    Procedure proc(QStringLiteral("ctlQAReview.txtScore_Change"));
    proc.logged([&] {
        // Reports just the first change since the last reset: typing "87" fires at the "8" and
        // stays quiet at the "7".
        if (!m_bChanged && !m_bClearing) FireChanged(true);
    });
}

void ctlQAReview::txtComment_Change() {
    Procedure proc(QStringLiteral("ctlQAReview.txtComment_Change"));
    proc.logged([&] {
        // The report is made once, but the length test below runs at each change, whether or not
        // the panel already counts as changed.
        if (!m_bChanged && !m_bClearing) FireChanged(true);
        proc.step();
        // The box itself refuses a longer comment, so this tells why typing stopped.
        if (m_txtComment->toPlainText().size() == kCommentLimit)
            modAppTrace::MsgBox(QStringLiteral("Warning: the comment field cannot contain more than 256 characters."),
                                prompt::style::OKOnly | prompt::style::SystemModal, QStringLiteral("Quillon MT"));
    });
}

void ctlQAReview::cmdClear_Click() {
    Procedure proc(QStringLiteral("ctlQAReview.cmdClear_Click"));
    proc.logged([&] {
        // ClearText reports nothing itself, so listeners get the single false from the next line.
        ClearText();
        FireChanged(false);
    });
}

// Checks in order and tells the reviewer about the first rule broken. Being numeric comes first
// because the conversion needs it. "-1.2345" gets the range message, "100.001" the decimals
// message for its seven characters, and "100.5" the range message at the end. 0 and 100 themselves
// pass.
bool ctlQAReview::ScoreIsValid(const QString& sScore) {
    if (!rt::IsNumeric(sScore)) {
        okBox(QStringLiteral("Please enter a numeric score."));
        return false;
    }
    const double dScore = rt::CDbl(sScore);
    const QString sRange = QStringLiteral("Please enter a numeric score between 0 and 100.");
    if (dScore < 0) {
        okBox(sRange);
        return false;
    }
    // The length rule alone lets "1.2345" through; four decimals are refused as well.
    if (sScore.size() > kScoreLengthLimit || decimalsOf(sScore) > kDecimalsLimit) {
        okBox(QStringLiteral("Please enter a numeric score between 0 and 100 with a maximum of 3 decimal places."));
        return false;
    }
    if (dScore > 100) {
        okBox(sRange);
        return false;
    }
    return true;
}

// Returns true once a score or a removal has been posted. False means that nothing was sent: the
// reviewer declined the removal, could not be asked, or entered a score that was refused.
bool ctlQAReview::UploadScore() {
    Procedure proc(QStringLiteral("ctlQAReview.UploadScore"));
    return proc.inner([&] {
        proc.step();
        // Blanks alone count as no score, and blanks around a score do not use up its length
        // limit.
        const QString sScore = m_txtScore->text().trimmed();
        if (sScore.isEmpty()) {
            proc.step();
            // A question nobody can answer must not take the dictation out of review.
            const bool bCanAsk = prompt::service().canShowBoxes();
            const qint32 answer =
                bCanAsk ? modAppTrace::MsgBox(
                              QStringLiteral("You have not entered a score for this document.  If you do not score this "
                                             "document, it will be removed from the collection of documents to be "
                                             "reviewed.  Is this what you want to do?"),
                              prompt::style::YesNo, QStringLiteral("Quillon MT"))
                        : prompt::answer::No;
            // Nothing has been recorded or posted yet, so the dictation stays in review and the
            // panel keeps its changed state.
            if (answer != prompt::answer::Yes) return false;
            proc.step();
            m_state.AddQADocToAlreadyUploaded(m_state.CurrentlyEditedUtterance());
            proc.step();
            const QString sUtteranceID = m_state.CurrentlyEditedUtterance();
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Removing ") + sUtteranceID + QStringLiteral(" from QA review queue."));
            m_state.PostRemoveQAReview(sUtteranceID, kRemovedStatus);
        } else {
            proc.step();
            // Leaves the entry and the changed state as they are, so the reviewer can correct the
            // score and try again.
            if (!ScoreIsValid(sScore)) return false;
            proc.step();
            m_host.StartProgressStatus(QStringLiteral("Sending score to the database..."));
            // The score goes out as whole hundredths, with the comment exactly as typed.
            m_state.PostQAScore(ScoreInHundredths(sScore), m_txtComment->toPlainText());
        }
        proc.step();
        // Reached by both branches, and only after the post has returned. A post that raises skips
        // this, so the entry still counts as changed.
        FireChanged(false);
        return true;
    });
}

// The result tells the key preview whether the key was used up: true for a shortcut of the header
// area, false to let the field have the key as ordinary input.
bool ctlQAReview::UserControl_KeyDown(qint32 keyCode, qint32 shift) {
    Procedure proc(QStringLiteral("ctlQAReview.UserControl_KeyDown"));
    return proc.logged([&] {
        if (!modCaseHeader::isShortCut(qint16(keyCode), qint16(shift))) return false;
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Handling shortcut: ") + QChar(keyCode));
        modCaseHeader::HandleShortCut(qint16(keyCode), qint16(shift));
        return true;
    });
}

}  // namespace qareview
