/*
 * Shows the work queue modes as radio buttons and turns the checked one into the session's mode.
 * The option index ties everything together: it selects the caption, the entry in kModeOfOption
 * and the test in Offered. The constructor places every button, but the real layout waits for the
 * first show, when PositionModeButtons hides what is not offered and closes the gaps, and then
 * Preselect checks the saved mode. OK goes through DoExitCode, which reads the buttons back,
 * writes the settings, posts them and hides the dialog.
 */
#include "frmWorkQueueMode.h"
#include "state/core/StateTrace.h"
#include "state/settings/clsSettings.h"

#include "shared/trace/Procedure.h"
#include "state/ScreenCentre.h"
#include "shared/trace/modAppTrace.h"

#include <QCheckBox>
#include <QFont>
#include <QPushButton>
#include <QRadioButton>
#include <array>

namespace QNMTState {

namespace {

constexpr double kOptionSpacing = 480;
constexpr qint64 kDarkGrey = 0x404040, kDarkRed = 0x000080;  // 0x00BBGGRR

// The options stand for the modes in this order; the last two are crossed over.
constexpr std::array<WorkQueueModeType, 5> kModeOfOption{WorkQueueModeType::Normal, WorkQueueModeType::PendingListReview,
                                                         WorkQueueModeType::MTReviewOriginal,
                                                         WorkQueueModeType::MTReviewCurrent, WorkQueueModeType::RDR};

// A mode that has no option gives 0, so the result can be used as an Option1 index without a
// check.
qint32 optionOfMode(WorkQueueModeType eMode) {
    for (qint32 i = 0; i < qint32(kModeOfOption.size()); ++i)
        if (kModeOfOption[size_t(i)] == eMode) return i;
    return 0;
}

}  // namespace

// Frame1 has to be initialised before lblReviewedDictationCount, which is created inside it; the
// order of the members in the class decides this.
frmWorkQueueMode::frmWorkQueueMode(WorkQueueModeClient& state, QWidget* parent)
    : forms::Form(parent),
      Label1(Add(QStringLiteral("Label"), QStringLiteral("Label1"))),
      Frame1(Add(QStringLiteral("Frame"), QStringLiteral("Frame1"))),
      lblReviewedDictationCount(Add(QStringLiteral("Label"), QStringLiteral("lblReviewedDictationCount"), &Frame1)),
      cmdOK(Add(QStringLiteral("CommandButton"), QStringLiteral("cmdOK"))),
      chkAlwaysPrompt(Add(QStringLiteral("CheckBox"), QStringLiteral("chkAlwaysPrompt"))),
      m_state(state) {
    setObjectName(QStringLiteral("frmWorkQueueMode"));
    setWindowTitle(QStringLiteral("Quillon MT - Workqueue  Mode Specification"));
    setClientSize(7230, 5805);
    Label1.setGeometry(420, 420, 6705, 435);
    Label1.setText(QStringLiteral("Please specify the type of workqueue you want to work with in this session:"));
    QFont bold = Label1.widget()->font();
    bold.setBold(true);
    bold.setPointSizeF(8.25);
    Label1.widget()->setFont(bold);
    Label1.setForeColor(kDarkGrey);
    Frame1.setGeometry(480, 930, 6315, 3615);

    struct Option {
        const char* caption;
        double top, width;
    };
    static constexpr std::array<Option, 5> kOptions{{{"Transcription", 360, 3915},
                                                     {"Pending List Management", 840, 3915},
                                                     {"QA Review", 1410, 3915},
                                                     {"MT Review Of Current Documents", 1920, 2790},
                                                     {"Reviewed Dictation Retrieval", 2400, 2430}}};
    Add(QStringLiteral("OptionButton"), QStringLiteral("Option1"), &Frame1);
    for (qint32 i = 0; i < qint32(kOptions.size()); ++i) {
        forms::Control& option = i == 0 ? Option1(0) : Load(QStringLiteral("Option1"), i);
        option.setGeometry(345, kOptions[size_t(i)].top, kOptions[size_t(i)].width, 435);
        option.setText(QLatin1String(kOptions[size_t(i)].caption));
        option.widget()->setVisible(true);
        // clicked answers the user and not setChecked, which is why Preselect has to call
        // Option1_Click itself.
        connect(option.as<QRadioButton>(), &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    }

    lblReviewedDictationCount.setGeometry(2880, 2520, 2850, 330);
    // SetNumReviewedLabel searches this caption for "xxx" and "reviews", so a new wording must
    // keep both.
    lblReviewedDictationCount.setText(QStringLiteral("(You have xxx new reviews)"));
    lblReviewedDictationCount.setForeColor(kDarkRed);
    lblReviewedDictationCount.widget()->setVisible(false);
    cmdOK.setGeometry(2835, 4635, 1335, 375);
    cmdOK.setText(QStringLiteral("&OK"));
    connect(cmdOK.as<QPushButton>(), &QPushButton::clicked, this, &frmWorkQueueMode::cmdOK_Click);
    chkAlwaysPrompt.setGeometry(480, 5115, 2895, 345);
    chkAlwaysPrompt.setText(QStringLiteral("Always show this dialog"));
    chkAlwaysPrompt.as<QCheckBox>()->setChecked(true);
    connect(chkAlwaysPrompt.as<QCheckBox>(), &QCheckBox::clicked, this, &frmWorkQueueMode::chkAlwaysPrompt_Click);
}

// Reads only the checked state, not whether the button is hidden; Preselect keeps an option that
// is not offered from being the checked one.
WorkQueueModeType frmWorkQueueMode::WorkQueueMode() {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmWorkQueueMode.WorkQueueMode"));
    WorkQueueModeType eMode = WorkQueueModeType::Normal;
    proc.topLevel([&] {
        for (qint32 i = 0; i < qint32(kModeOfOption.size()); ++i) {
            if (Option1(i).as<QRadioButton>()->isChecked()) {
                eMode = kModeOfOption[size_t(i)];
                break;
            }
        }
        trace2(proc.source(), QStringLiteral("Returning %1").arg(qint32(eMode)));
    });
    return eMode;
}

// Option 3 needs the V10 interface as well as its setting. Option 0 falls to the default and is
// offered in every case, so the dialog has at least one choice.
bool frmWorkQueueMode::Offered(qint32 index) {
    clsSettings& settings = m_state.Settings();
    const bool v10 = m_state.QAReviewInterfaceIsV10();
    switch (index) {
    case 1: return settings.EnabledForPendingListReview();
    case 2: return settings.EnabledForMTReviewOriginal();
    case 3: return settings.EnabledForMTReviewCurrent() && v10;
    case 4: return settings.EnabledForRDR();
    default: return true;
    }
}

// top is the next free position and moves on only when a button is shown, so a hidden option
// leaves no gap. With option 1 not offered, option 2 takes 840 instead of its own 1410, and the
// next one shown gets 1320.
void frmWorkQueueMode::SetButton(qint32 index, double& top) {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmWorkQueueMode.SetButton"));
    proc.logged([&] {
        forms::Control& option = Option1(index);
        // Without V10 the caption stays "QA Review"; option 3, the review of current documents,
        // cannot appear beside it then.
        if (index == 2 && m_state.QAReviewInterfaceIsV10()) option.setText(QStringLiteral("MT Review Of Original Documents"));
        proc.step();
        if (!Offered(index)) {
            option.widget()->setVisible(false);
            return;
        }
        trace2(QStringLiteral("QNMTStateEXEV10.frmWorkQueueMode"),
               QStringLiteral("Index:%1 Top:%2").arg(index).arg(top));
        option.setTop(top);
        option.widget()->setVisible(true);
        top += kOptionSpacing;
    });
}

// Must follow the placing of option 4, whose visibility and final top it uses. With one review the
// caption becomes "(You have 1 new review)".
void frmWorkQueueMode::SetNumReviewedLabel() {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmWorkQueueMode.SetNumReviewedLabel"));
    proc.logged([&] {
        const qint32 reviews = m_state.NumRetrievedReviews();
        // isHidden tells the button's own state, whether or not the dialog is on the screen yet.
        if (Option1(4).widget()->isHidden() || reviews < 1) return;
        QString caption = lblReviewedDictationCount.Text().replace(QStringLiteral("xxx"), QString::number(reviews));
        if (reviews == 1) caption.replace(QStringLiteral("reviews"), QStringLiteral("review"));
        lblReviewedDictationCount.setText(caption);
        lblReviewedDictationCount.setTop(Option1(4).Top() + 105);
        lblReviewedDictationCount.widget()->setVisible(true);
    });
}

void frmWorkQueueMode::PositionModeButtons() {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmWorkQueueMode.PositionModeButtons"));
    proc.topLevel([&] {
        // Option 0 stays where the constructor put it, at 360, so the first option shown below it
        // lands at 840. With all five offered, option 4 ends at 2280.
        double top = Option1(0).Top() + kOptionSpacing;
        for (qint32 i = 1; i < qint32(kModeOfOption.size()); ++i) SetButton(i, top);
        SetNumReviewedLabel();
    });
}

// Runs after PositionModeButtons because it relies on which options are hidden. A saved mode that
// is no longer offered falls back to option 0.
void frmWorkQueueMode::Preselect() {
    const qint32 saved = optionOfMode(m_state.Settings().WorkQueueMode());
    const qint32 index = Option1(saved).widget()->isHidden() ? 0 : saved;
    Option1(index).as<QRadioButton>()->setChecked(true);
    Option1_Click(index);
}

void frmWorkQueueMode::showEvent(QShowEvent* event) {
    forms::Form::showEvent(event);
    // The layout is done once. A second pass would find no "xxx" left to replace in the count
    // label, and would put the saved mode over the user's selection.
    if (m_bLaidOut) return;
    m_bLaidOut = true;
    centreOnScreen(*this);
    trace::Procedure proc(m_state.context(), QStringLiteral("frmWorkQueueMode.Form_GotFocus"));
    proc.topLevel([&] {
        PositionModeButtons();
        Preselect();
        cmdOK.widget()->setFocus();
    });
}

// Ticking the box for RDR also makes DoExitCode leave the prompt setting alone, as that needs an
// unticked box. Moving to another mode enables the box again but leaves it ticked.
void frmWorkQueueMode::Option1_Click(qint32 index) {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmWorkQueueMode.Option1_Click"));
    proc.logged([&] {
        auto* box = chkAlwaysPrompt.as<QCheckBox>();
        // Reviewed dictation retrieval asks for its transcriptionist and reviewer each session.
        if (kModeOfOption[size_t(index)] == WorkQueueModeType::RDR) {
            box->setChecked(true);
            box->setEnabled(false);
        } else {
            box->setEnabled(true);
        }
    });
}

// Records that the user touched the box; the setChecked calls in this class do not emit clicked
// and so do not set it.
void frmWorkQueueMode::chkAlwaysPrompt_Click() { m_bAlwaysPromptClicked = true; }

// The mode is read once, so the message and the stored setting agree. Both settings are written
// before PostSendOptions, so that the post comes after the changes.
void frmWorkQueueMode::DoExitCode() {
    trace::Procedure proc(m_state.context(), QStringLiteral("frmWorkQueueMode.DoExitCode"));
    proc.topLevel([&] {
        clsSettings& settings = m_state.Settings();
        const WorkQueueModeType eMode = WorkQueueMode();
        if (!chkAlwaysPrompt.as<QCheckBox>()->isChecked() && m_bAlwaysPromptClicked) {
            // The caption is taken from the button itself, so the message names the mode as the
            // user saw it, including the V10 wording of option 2.
            const QString caption = Option1(optionOfMode(eMode)).Text();
            modAppTrace::MsgBox(
                QStringLiteral("You have unchecked \"Always display this dialog.\" As a result, Quillon MT will default to ") +
                    caption + QStringLiteral(" mode without prompting you in future sessions.\r\n\r\n") +
                    QStringLiteral("To display this dialog again in a future Quillon MT session, ") +
                    QStringLiteral(" go to the Quillon MT options dialog and check \"Show workqueue mode dialog\" in the "
                                   "\"QA\" tab.\r\n\r\n") +
                    QStringLiteral("Please note: if you do not have privileges to reset this option, it will not be "
                                   "displayed in the options dialog ") +
                    QStringLiteral("and you will need to request your transcription manager to change the setting."),
                0, QStringLiteral("Quillon MT"), 3);
            proc.step();
            // The dialog only switches the prompt off; a ticked box writes nothing.
            settings.setPromptForWorkqueueMode(false);
        }
        proc.step();
        settings.setWorkQueueMode(eMode);
        proc.step();
        m_state.PostSendOptions(false);
        hide();
    });
}

}  // namespace QNMTState
