#include "LifecycleForms.h"

#include "editor/session/EditorContext.h"
#include "platform/forms/TimerControl.h"
#include "platform/forms/Twips.h"
#include "platform/runtime/Clock.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

using trace::Procedure;

namespace editor {

namespace {
void trace2(const QString& source, const QString& message) {
    modAppTrace::GlobalTrace(source, message, TRACE_LEVEL::tlNORMALLOG);
}
QString twoDigits(qint64 value) { return value <= 9 ? QStringLiteral("0%1").arg(value) : QString::number(value); }
QLabel* label(QWidget* parent, const QString& text, const QString& name) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    return l;
}
}  // namespace

QString sfnPauseCounterText(qint64 lSeconds) {
    const qint64 hours = lSeconds / 3600, minutes = lSeconds % 3600 / 60, seconds = lSeconds % 60;
    return twoDigits(hours) + QLatin1Char(':') + twoDigits(minutes) + QLatin1Char(':') + twoDigits(seconds);
}

// ---- frmPaused

frmPaused::frmPaused() {
    setObjectName(QStringLiteral("frmPaused"));
    setWindowTitle(QStringLiteral("Quillon MT - Paused"));
    setWindowFlags(Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    resize(forms::toPixels(3750), forms::toPixels(2685));
    auto* layout = new QVBoxLayout(this);
    auto* title = label(this, QStringLiteral("Quillon MT is currently paused"), QStringLiteral("Label3"));
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    m_lblCounter = label(this, QStringLiteral("00:00:00"), QStringLiteral("lblCounter"));
    m_lblCounter->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_lblCounter);
    auto* resume = new QPushButton(QStringLiteral("&Resume Editing"), this);
    resume->setObjectName(QStringLiteral("cmdResume"));
    layout->addWidget(resume);
    connect(resume, &QPushButton::clicked, this, [this] { cmdResume_Click(); });
    m_timer = std::make_unique<forms::TimerControl>([this] { Timer1_Timer(); });
    m_timer->SetInterval(100);
    connect(this, &forms::Form::QueryUnload, this, [this](bool& cancel, qint32 mode) { Form_QueryUnload(cancel, mode); });
}

frmPaused::~frmPaused() = default;

void frmPaused::StartWait() {
    Procedure proc(editorContext(), QStringLiteral("frmPaused.StartWait"));
    proc.topLevel([&] {
        m_start = rt::now();
        m_timer->SetEnabled(true);
        show();
        raise();
        activateWindow();
    });
}

void frmPaused::cmdResume_Click() {
    Procedure proc(editorContext(), QStringLiteral("frmPaused.cmdResume_Click"));
    proc.logged([&] {
        hide();
        m_timer->SetEnabled(false);
        StopPause.fire();
        trace2(proc.source(), QStringLiteral("Resuming application"));
    });
}

void frmPaused::Timer1_Timer() {
    Procedure proc(editorContext(), QStringLiteral("frmPaused.Timer1_Timer"));
    proc.logged([&] {
        trace2(proc.source(), QStringLiteral("Entering sub"));
        m_timer->SetEnabled(false);
        m_lblCounter->setText(sfnPauseCounterText(std::max<qint64>(0, m_start.secsTo(rt::now()))));
        m_lblCounter->repaint();
    });
    m_timer->SetEnabled(true);
}

// The close box resumes as the button does; the form stays loaded for the main window.
void frmPaused::Form_QueryUnload(bool& bCancel, qint32 nUnloadMode) {
    Procedure proc(editorContext(), QStringLiteral("frmPaused.Form_QueryUnload"));
    proc.logged([&] {
        if (nUnloadMode != forms::FormControlMenu) return;
        trace2(proc.source(), QStringLiteral("Closing Pause form from 'x' icon"));
        m_timer->SetEnabled(false);
        hide();
        bCancel = true;
        StopPause.fire();
    });
}

// ---- frmMissedMessages

frmMissedMessages::frmMissedMessages() {
    setObjectName(QStringLiteral("frmMissedMessages"));
    setWindowTitle(QStringLiteral("Quillon MT - Missed Messages"));
    resize(forms::toPixels(6750), forms::toPixels(4500));
    auto* layout = new QVBoxLayout(this);
    auto* heading = label(
        this, QStringLiteral("While Quillon was paused, the following messages were prevented from displaying:"),
        QStringLiteral("Label1"));
    heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading);
    m_rtbMessages = new QTextEdit(this);
    m_rtbMessages->setObjectName(QStringLiteral("rtbMessages"));
    m_rtbMessages->setReadOnly(true);
    layout->addWidget(m_rtbMessages, 1);
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    layout->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, &QDialog::hide);
}

void frmMissedMessages::Initialize(const QStringList& messages, qint32 lCount) {
    QString text;
    for (qint32 i = 0; i < lCount && i < messages.size(); ++i) {
        if (i > 0) text += QStringLiteral("\n\n");
        text += QStringLiteral("Message #%1:\n\n").arg(i + 1) + messages.at(i);
    }
    m_rtbMessages->setPlainText(text);
}

// ---- frmShutdownWarning

frmShutdownWarning::frmShutdownWarning() {
    setObjectName(QStringLiteral("frmShutdownWarning"));
    setWindowTitle(QStringLiteral("Quillon MT"));
    resize(forms::toPixels(10455), forms::toPixels(4665));
    setStyleSheet(QStringLiteral("QDialog, QLabel { background: red; } QLabel { font-weight: bold; }"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label(this,
                            QStringLiteral("Please note: shutting down Quillon in this way can cause unanticipated problems. "),
                            QStringLiteral("Label1")));
    auto* line = new QHBoxLayout;
    QLabel* credit = label(this, QStringLiteral("You may lose credit for some work done in this session."),
                           QStringLiteral("Label3"));
    QFont underlined = credit->font();
    underlined.setUnderline(true);
    credit->setFont(underlined);
    QLabel* prevent = label(this, QStringLiteral("You also may prevent"), QStringLiteral("Label6"));
    // The two halves read as one line of the sentence that the next label goes on with.
    for (QLabel* half : {credit, prevent}) {
        half->setWordWrap(false);
        line->addWidget(half);
    }
    line->addStretch();
    layout->addLayout(line);
    layout->addWidget(label(
        this, QStringLiteral("other transcriptionists from accessing downloaded dictations which you have not transcribed."),
        QStringLiteral("Label2")));
    layout->addWidget(label(this,
                            QStringLiteral("If you restart Quillon immediately now and then shut it down normally, Quillon "
                                           "will repair these problems."),
                            QStringLiteral("Label4")));
    layout->addWidget(label(this, QStringLiteral("Do you want to restart Quillon now?"), QStringLiteral("Label5")));
    auto* buttons = new QHBoxLayout;
    auto* yes = new QPushButton(QStringLiteral("&Yes"), this);
    yes->setObjectName(QStringLiteral("cmdYes"));
    auto* no = new QPushButton(QStringLiteral("&No"), this);
    no->setObjectName(QStringLiteral("cmdNo"));
    buttons->addWidget(yes);
    buttons->addWidget(no);
    layout->addLayout(buttons);
    connect(yes, &QPushButton::clicked, this, [this] { cmdYes_Click(); });
    connect(no, &QPushButton::clicked, this, [this] { cmdNo_Click(); });
}

void frmShutdownWarning::cmdYes_Click() {
    m_bYes = true;
    hide();
}

void frmShutdownWarning::cmdNo_Click() {
    m_bYes = false;
    hide();
}

}  // namespace editor
