// The panel's controls, its session binding and the sliders' change, mouse and focus handling.
#include "editor/panels/ctlAudioProgress.h"

#include "editor/session/AudioTime.h"
#include "editor/session/EditorContext.h"
#include "platform/keyclaim/KeyClaim.h"
#include "platform/forms/Twips.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Rounding.h"
#include "platform/win/Input.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFocusEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSlider>

using trace::Procedure;

namespace editor::panels {

namespace {
const QString kSpeedTip = QStringLiteral("ALT-Z = Normal.  ALT-1 = Slower.   ALT-2 = Faster");
const QString kVolumeTip = QStringLiteral("ALT-3 = Softer.   ALT-4 = Louder");
const QString kPositionStatus = QStringLiteral(
    "Alt-5 hides the audio dialog.  Alt-1 decreases audio speed, Alt-2 increases it, Alt-z resets it.  "
    "Alt-3 decreases volume, Alt-4 increases it.");

// Takes its measures in twips, as do the other layout helpers here. At 96 dpi a pixel is 15 twips,
// so the panel's 14985 by 750 becomes 999 by 50 pixels.
void place(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(forms::toPixels(left), forms::toPixels(top), forms::toPixels(width), forms::toPixels(height));
}

QLabel* caption(QWidget* parent, const QString& text, int left, int top, int width, int height) {
    auto* label = new QLabel(text, parent);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: #000080"));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(label, left, top, width, height);
    // The places fit the captions in the Windows font; a wider font grows a caption to the
    // left, into the gap before it, as its text is right-aligned.
    const int missing = label->sizeHint().width() - label->width();
    if (missing > 0) label->setGeometry(label->geometry().adjusted(-missing, 0, 0, 0));
    return label;
}

QLabel* timeBox(QWidget* parent, int left, int top) {
    auto* label = new QLabel(QStringLiteral("00:00"), parent);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setAlignment(Qt::AlignCenter);
    place(label, left, top, 855, 300);
    return label;
}

QSlider* slider(QWidget* parent, int minimum, int maximum, int tick, int value, int left) {
    auto* s = new QSlider(Qt::Horizontal, parent);
    // The range has to come before the value: a new QSlider runs from 0 to 99 and would clamp the
    // speed slider's -100 to 0.
    s->setRange(minimum, maximum);
    s->setSingleStep(1);
    s->setPageStep(5);
    s->setTickPosition(QSlider::TicksBelow);
    s->setTickInterval(tick);
    s->setValue(value);
    s->setFocusPolicy(Qt::StrongFocus);
    // The left edge tells the sliders apart: the one at 1095, the position slider, is wider than
    // the other two. Moving it means changing this test as well.
    place(s, left, 120, left == 1095 ? 2115 : 1785, 435);
    return s;
}

// A scale label under a slider, centred on the place of a value.
void scaleLabel(QSlider* slider, const QString& text, int value, const QString& tip = {}) {
    auto* label = new QLabel(text, slider->parentWidget());
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(6);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    if (!tip.isEmpty()) {
        label->setStyleSheet(QStringLiteral("color: #800000"));
        label->setToolTip(tip);
    }
    // The value's share of the range: on the speed slider, -100 in -200 to -50 gives 100 / 150, so
    // "N" stands two thirds of the way along.
    const double at = double(value - slider->minimum()) / (slider->maximum() - slider->minimum());
    const int width = forms::toPixels(300);
    // Half the label's width is taken off so that its middle, not its left edge, stands at the
    // value. The slider must already have its final geometry, as the label does not follow later
    // moves.
    label->setGeometry(slider->x() + int(at * slider->width()) - width / 2, slider->geometry().bottom(), width,
                       forms::toPixels(195));
}

// A click or Tab gives the box the focus, so what is typed next is the box's and never the
// document's.
QLineEdit* lockedBox(QWidget* parent, const QString& text, int left, int width) {
    // Read-only is only the starting state; buildControls makes the speed box editable again
    // afterwards.
    auto* box = new QLineEdit(text, parent);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::StrongFocus);
    place(box, left, 180, width, 315);
    // Wide enough for the longest value it shows ("200%", "500") in this platform's font.
    const int needed = box->fontMetrics().horizontalAdvance(QStringLiteral("200%")) + 8;
    if (box->width() < needed) box->resize(needed, box->height());
    return box;
}

void traceIn(const Procedure& proc, const QString& text, TRACE_LEVEL level = TRACE_LEVEL::tlNORMALLOG) {
    modAppTrace::GlobalTrace(proc.source(), text, level);
}
}  // namespace

ctlAudioProgress::ctlAudioProgress(AudioPanelHost& host, QWidget* parent)
    : QWidget(parent), m_host(host), m_tmrSendKeys([this] { tmrSendKeys_Timer(); }) {
    m_tmrSendKeys.SetInterval(10);
    buildControls();
}

ctlAudioProgress::~ctlAudioProgress() {
    Procedure proc(editorContext(), QStringLiteral("ctlAudioProgress.UserControl_Terminate"));
    proc.logged([&] {
        traceIn(proc, QStringLiteral("Entering sub"));
        m_objKeyCodes.reset();
    });
}

// Builds the controls in a fixed order: each slider gets its range, value and place first, then
// the signals are connected, then the scale labels are laid out from the finished sliders. No
// change handler therefore runs while the panel is only half built.
void ctlAudioProgress::buildControls() {
    resize(forms::toPixels(14985), forms::toPixels(750));
    setFocusPolicy(Qt::StrongFocus);
    caption(this, QStringLiteral("% Played:"), 135, 190, 945, 300);
    m_sldAudioProgress = slider(this, 0, 100, 5, 0, 1095);
    m_sldAudioProgress->setToolTip(QStringLiteral("0%"));
    caption(this, QStringLiteral("Current Position:"), 3360, 195, 1485, 300);
    m_lblAudioPlayed = timeBox(this, 4890, 180);
    caption(this, QStringLiteral("Total Duration:"), 5820, 195, 1440, 285);
    m_lblTotalAudio = timeBox(this, 7320, 180);
    caption(this, QStringLiteral("Speed:"), 8385, 195, 705, 300);
    // The slider holds the negated session speed, so that moving right is faster. The scale is
    // reciprocal, the shown rate being 10000 / -value: -200 is 50%, -100 is 100% and -50 is 200%.
    m_sldAudioSpeed = slider(this, -200, -50, 15, -100, 9150);
    m_sldAudioSpeed->setToolTip(kSpeedTip);
    m_txtSpeed = lockedBox(this, QStringLiteral("100%"), 10980, 510);
    caption(this, QStringLiteral("Volume:"), 11640, 195, 735, 300);
    m_sldVolume = slider(this, 0, 500, 50, 100, 12420);
    m_sldVolume->setToolTip(kVolumeTip);
    m_txtVolume = lockedBox(this, QStringLiteral("100"), 14220, 405);
    // A rate typed into the speed box and confirmed by Return sets the speed.
    m_txtSpeed->setReadOnly(false);
    m_txtSpeed->setObjectName(QStringLiteral("txtSpeed"));
    m_txtVolume->setObjectName(QStringLiteral("txtVolume"));

    // These three handlers run for any change of value, by the user or by code, and only refresh
    // the display. Passing a value to the session is left to the mouse and key handlers and to
    // ApplyTypedSpeed.
    connect(m_sldAudioProgress, &QSlider::valueChanged, this, [this] { onPositionChange(); });
    connect(m_sldAudioSpeed, &QSlider::valueChanged, this, [this] { onSpeedChange(); });
    connect(m_sldVolume, &QSlider::valueChanged, this, [this] { onVolumeChange(); });
    // The position slider's press and release are its mouse events (eventFilter): a click on
    // its track moves it as a drag of its knob does.
    connect(m_sldAudioProgress, &QSlider::sliderMoved, this, [this] { sldAudioProgress_MouseMove(); });
    connect(m_sldAudioSpeed, &QSlider::sliderPressed, this, [this] { sldAudioSpeed_MouseDown(); });
    connect(m_sldAudioSpeed, &QSlider::sliderMoved, this, [this] { sldAudioSpeed_MouseMove(); });
    connect(m_sldAudioSpeed, &QSlider::sliderReleased, this, [this] { sldAudioSpeed_MouseUp(); });
    connect(m_sldVolume, &QSlider::sliderPressed, this, [this] { sldVolume_MouseDown(); });
    connect(m_sldVolume, &QSlider::sliderMoved, this, [this] { sldVolume_MouseMove(); });
    connect(m_sldVolume, &QSlider::sliderReleased, this, [this] { sldVolume_MouseUp(); });
    for (int value : {0, 50, 100}) scaleLabel(m_sldAudioProgress, QString::number(value), value);
    scaleLabel(m_sldAudioSpeed, QStringLiteral("Slow"), -200);
    scaleLabel(m_sldAudioSpeed, QStringLiteral("N"), -100, QStringLiteral("Normal Speed"));
    scaleLabel(m_sldAudioSpeed, QStringLiteral("Fast"), -50);
    scaleLabel(m_sldVolume, QStringLiteral("Soft"), 0);
    scaleLabel(m_sldVolume, QStringLiteral("N"), 100, QStringLiteral("Normal Volume"));
    scaleLabel(m_sldVolume, QStringLiteral("Loud"), 500);
    // The names are more than labels: sliderDragged, sliderReleased and the focus handling build
    // their trace names from them, as in "ctlAudioProgress.sldVolume_MouseUp".
    m_sldAudioProgress->setObjectName(QStringLiteral("sldAudioProgress"));
    m_sldAudioSpeed->setObjectName(QStringLiteral("sldAudioSpeed"));
    m_sldVolume->setObjectName(QStringLiteral("sldVolume"));
    for (QWidget* w : std::initializer_list<QWidget*>{m_sldAudioProgress, m_sldAudioSpeed, m_sldVolume, m_txtSpeed, m_txtVolume})
        w->installEventFilter(this);
    // Every key pressed in the panel is the panel's to dispatch, before any shortcut of the
    // window on the same key: its own Alt+1 is slower, not the window's Alt+1.
    forms::claimKeys(*this, [](qint32, qint32) { return true; });
}

// Puts the panel in its state without a session: key codes and bindings are set up anew, and the
// controls have nothing to act on until Setup supplies a session. It may be called again.
void ctlAudioProgress::Init() {
    Procedure proc(editorContext(), QStringLiteral("ctlAudioProgress.Init"));
    proc.topLevel([&] {
        traceIn(proc, QStringLiteral("Entering sub"));
        proc.step();
        m_bInSetup = false;
        m_objTranscription.reset();
        m_objKeyCodes = std::make_unique<clsKeyCodes>();
        proc.step();
        InitKeyBindingCollection();
        // The filter installs itself on the whole application, so it is made once and kept; a
        // second one would offer each key press to DispatchWindowKey twice.
        if (!m_windowKeys) m_windowKeys = WindowKeyFilter(*this);
    });
}

// Lets go of the session only. The controls keep their last values, and the handlers that reach
// the session test for it first, so they do nothing to it from here on.
void ctlAudioProgress::TearDown() {
    Procedure proc(editorContext(), QStringLiteral("ctlAudioProgress.TearDown"));
    proc.logged([&] {
        traceIn(proc, QStringLiteral("Entering sub"));
        m_objTranscription.reset();
        traceIn(proc, QStringLiteral("Exiting sub"));
    });
}

// Fills the controls from the session and then gives the focus to the slider that the action asks
// for. The session is only read here; moving the sliders by code sends nothing back to it.
void ctlAudioProgress::Setup(const std::shared_ptr<AudioSession>& session, qint16 action) {
    Procedure proc(editorContext(), QStringLiteral("ctlAudioProgress.Setup"));
    // Set ahead of the guarded block, so that an arrow key released while the sliders are being
    // filled does not seek in sldAudioProgress_KeyUp.
    m_bInSetup = true;
    proc.topLevel([&] {
        proc.step();
        // Stored before the null test, so a null session also drops the one held before and does
        // not leave the panel on the old document's audio.
        m_objTranscription = session;
        if (!session) rt::raise(91);
        // The sliders clamp what the session reports to their ranges.
        m_sldVolume->setValue(session->AudioVolume());
        // The session's number grows as the audio slows: 200 becomes slider value -200 and is
        // shown as 50%, while 50 becomes -50 and is shown as 200%.
        m_sldAudioSpeed->setValue(-session->AudioSpeed());
        proc.step();
        const qint32 total = session->TotalAudio();
        // The session counts in seconds and the formatter takes milliseconds. The product is a
        // 32-bit number, which holds up to 2147483 seconds, over 24 days.
        m_lblTotalAudio->setText(sfnAudioInMinutesAndSeconds(total * 1000));
        // Must be set before the position slider is moved below: its change handler works out the
        // played time from this total and would otherwise use the previous document's.
        m_lTotalAudio = total;
        proc.step();
        double seconds = 0;
        const qint32 percent = session->PercentPlayed(seconds);
        // Takes in negative answers as well as zero, so the slider and the clock both go back to
        // the start.
        if (percent <= 0) {
            m_lblAudioPlayed->setText(QStringLiteral("00:00"));
            m_sldAudioProgress->setValue(0);
        } else {
            m_lblAudioPlayed->setText(sfnAudioInMinutesAndSeconds(qint32(rt::roundHalfEven(seconds * 1000))));
            m_sldAudioProgress->setValue(percent);
        }
        // Called outright because a slider set to the value it already has emits no change, and
        // the boxes would then keep whatever text they had.
        ReflectSpeedToText();
        ReflectVolumeToText();
        traceIn(proc, QStringLiteral("Before setting slider focus"));
        SetSliderFocus(action);
        traceIn(proc, QStringLiteral("After setting slider focus"));
    });
    // Also after a failed step, so the position slider does not stay deaf to keys.
    m_bInSetup = false;
}

// Actions 1 and 2 lead to the speed slider, 3 and 4 to the volume slider, and any other number to
// the position slider. A failure to set the focus is passed over, so it does not break off Setup.
void ctlAudioProgress::SetSliderFocus(qint16 action) {
    Procedure proc(editorContext(), QStringLiteral("ctlAudioProgress.SetSliderFocus"));
    proc.ignoring([&] {
        QSlider* target = (action == 1 || action == 2)   ? m_sldAudioSpeed
                          : (action == 3 || action == 4) ? m_sldVolume
                                                         : m_sldAudioProgress;
        target->setFocus(Qt::OtherFocusReason);
    });
}

void ctlAudioProgress::ChangeAudioSpeed() { SetSliderFocus(2); }
void ctlAudioProgress::ChangeVolume() { SetSliderFocus(4); }

// Shows progress that is reported from outside. Moving the slider by code only changes the
// display, so this does not seek or pause the audio.
void ctlAudioProgress::UpdateProgress(qint32 lPercentPlayed, qint32 lSecondsPlayed) {
    Procedure proc(editorContext(), QStringLiteral("ctlAudioProgress.UpdateProgress"));
    proc.logged([&] {
        traceIn(proc, QStringLiteral("lPercentPlayed: %1.  lSecondsPlayed: %2").arg(lPercentPlayed).arg(lSecondsPlayed));
        proc.step();
        if (lPercentPlayed > 0) {
            // The slider goes first, because its change handler writes a time worked out from the
            // whole percent. The seconds given then replace it: at 31% of 200 seconds the handler
            // writes 62 seconds, though 63 may have been played.
            m_sldAudioProgress->setValue(lPercentPlayed);
            const QString text = sfnAudioInMinutesAndSeconds(lSecondsPlayed * 1000);
            traceIn(proc, "lblAudioPlayed.Caption =  " + m_lblAudioPlayed->text() + ". Updating to: " + text);
            m_lblAudioPlayed->setText(text);
        } else {
            // A percent of zero or less shows 00:00 whatever the seconds say.
            m_sldAudioProgress->setValue(0);
            m_lblAudioPlayed->setText(QStringLiteral("00:00"));
        }
        traceIn(proc, "Played: " + m_lblAudioPlayed->text());
    });
}

void ctlAudioProgress::SetNormalSpeed() {
    Procedure proc(editorContext(), QStringLiteral("ctlAudioProgress.SetNormalSpeed"));
    proc.logged([&] {
        proc.step();
        m_sldAudioSpeed->setValue(-100);
        // The session has to be told separately, since the slider's change handler only refreshes
        // the tip and the box. The sign differs: -100 on the slider is 100 for the session.
        if (m_objTranscription) m_objTranscription->SetAudioSpeedFromDialog(100);
    });
}

void ctlAudioProgress::onPositionChange() {
    Procedure proc(editorContext(), QStringLiteral("ctlAudioProgress.sldAudioProgress_Change"));
    proc.logged([&] {
        m_sldAudioProgress->setToolTip(QString::number(m_sldAudioProgress->value()) + '%');
        // Changes the shown time but does not seek. The seek waits for the release of the mouse or
        // of an arrow key, so a drag does not move the audio at each step.
        CalcPositionFromPercent();
    });
}

void ctlAudioProgress::onSpeedChange() {
    Procedure proc(editorContext(), QStringLiteral("ctlAudioProgress.sldAudioSpeed_Change"));
    proc.logged([&] {
        m_sldAudioSpeed->setToolTip(kSpeedTip);
        ReflectSpeedToText();
    });
}

void ctlAudioProgress::onVolumeChange() { ReflectVolumeToText(); }

void ctlAudioProgress::CalcPositionFromPercent() {
    Procedure proc(editorContext(), QStringLiteral("ctlAudioProgress.CalcPositionFromPercent"));
    proc.logged([&] {
        const qint16 value = qint16(m_sldAudioProgress->value());
        // A drag raises both the moved and the changed signal; the second one for the same percent
        // stops here. A new total with an unchanged percent is not worked out again either, so
        // Setup writes the time itself.
        if (value == m_iLastPercent) return;
        m_iLastPercent = value;
        // At 25% of 240 seconds this gives 0.25 * 240 * 1000 = 60000 milliseconds, one minute.
        const double ms = rt::roundHalfEven(value / 100.0 * m_lTotalAudio * 1000);
        m_lblAudioPlayed->setText(sfnAudioInMinutesAndSeconds(qint32(ms)));
        // Paints at once instead of waiting for the event loop, so the time keeps up with the knob
        // during a drag.
        m_lblAudioPlayed->repaint();
    });
}

void ctlAudioProgress::ReflectSpeedToText() {
    Procedure proc(editorContext(), QStringLiteral("ctlAudioProgress.ReflectSpeedToText"));
    proc.logged([&] {
        // Cuts the rate to two decimals by way of text: -150 gives 0.6667, then 0.67, shown as
        // 67%. The slider's range ends at -50, so the divisor is never zero.
        const double rate = rt::Val(rt::Format(-100.0 / m_sldAudioSpeed->value(), QStringLiteral("#.##")));
        // Rounded, not truncated: 0.57 * 100 comes out just under 57 in floating point and would
        // be shown as 56%.
        m_txtSpeed->setText(QString::number(qRound(rate * 100)) + '%');
    });
}

// A whole or decimal rate from 50 to 200, with or without its "%", becomes the slider's value
// nearest to it; anything else leaves the speed as it was. The box shows the speed either way.
void ctlAudioProgress::ApplyTypedSpeed() {
    Procedure proc(editorContext(), QStringLiteral("ctlAudioProgress.ApplyTypedSpeed"));
    proc.logged([&] {
        QString typed = m_txtSpeed->text().trimmed();
        if (typed.endsWith('%')) typed.chop(1);
        bool number = false;
        // Trimmed again after the percent sign is gone, so "75 %" is accepted. QString's
        // conversion uses the C locale: "62.5" is a number and "62,5" is not.
        const double rate = typed.trimmed().toDouble(&number);
        // The limits match the ends of the slider: 50 gives -200 and 200 gives -50, so an accepted
        // rate is never clamped.
        if (number && rate >= 50 && rate <= 200) {
            // 75 gives -133.3, so the slider takes -133 and the session gets 133. The box may come
            // back slightly different: 190 gives -53, which is shown as 189%.
            m_sldAudioSpeed->setValue(qRound(-10000.0 / rate));
            PassToSession(m_sldAudioSpeed);
        }
        // Needed even after a valid rate: if the slider already had that value, no change was
        // emitted and the typed text would stay in the box.
        ReflectSpeedToText();
    });
}

void ctlAudioProgress::ReflectVolumeToText() { m_txtVolume->setText(QString::number(m_sldVolume->value())); }

// Runs from eventFilter before the slider itself sees the press, so the audio is paused before the
// knob moves.
void ctlAudioProgress::sldAudioProgress_MouseDown() {
    Procedure proc(editorContext(), QStringLiteral("ctlAudioProgress.sldAudioProgress_MouseDown"));
    proc.topLevel([&] {
        proc.step();
        if (m_objTranscription) {
            traceIn(proc, QStringLiteral("Pausing audio"));
            m_objTranscription->Pause();
        }
        m_bPositionMouseDown = true;
    });
}

void ctlAudioProgress::sldAudioProgress_MouseMove() {
    if (m_bPositionMouseDown) CalcPositionFromPercent();
}

void ctlAudioProgress::sldAudioProgress_MouseUp() {
    Procedure proc(editorContext(), QStringLiteral("ctlAudioProgress.sldAudioProgress_MouseUp"));
    proc.topLevel([&] {
        proc.step();
        AdjustAudioPosition();
    });
}

// 37 and 39 are the Windows virtual key codes of the Left and Right arrows. The seek comes on
// release, and eventFilter drops auto-repeated releases, so holding an arrow down ends in a single
// seek.
void ctlAudioProgress::sldAudioProgress_KeyUp(qint16 keyCode, qint16) {
    Procedure proc(editorContext(), QStringLiteral("ctlAudioProgress.sldAudioProgress_KeyUp"));
    proc.logged([&] {
        proc.step();
        if ((keyCode == 37 || keyCode == 39) && !m_bInSetup) AdjustAudioPosition();
    });
}

// Seeks the session to the slider's percent by way of the word list, then brings the highlight and
// the shown time in line with where the audio really landed. Reached from the mouse release and
// from an arrow key's release; without a session it does nothing.
void ctlAudioProgress::AdjustAudioPosition() {
    Procedure proc(QStringLiteral("ctlAudioProgress.AdjustAudioPosition"));
    proc.inner([&] {
        if (!m_objTranscription) return;
        AudioSession& session = *m_objTranscription;
        proc.step();
        const auto wal = session.WalFileObject();
        if (!wal) rt::raise(91);
        // The share is taken of the session's length, not of its seconds: 30% of a length of
        // 1000000 is offset 300000.
        qint32 offset = qint32(rt::roundHalfEven(m_sldAudioProgress->value() / 100.0 * session.Length()));
        wal->SetToOffset(offset, true);
        modAppTrace::GlobalTrace(QStringLiteral("ctlAudioProgress.sldAudioProgress_MouseUp"),
                                 "Setting to offset: " + QString::number(offset));
        proc.step();
        // The seek goes to the audio offset of the list's current record, not to the raw offset,
        // so the audio starts at a record of the list.
        session.FileSeek(wal->CurrentAudioOffset());
        offset = session.CurAudioPos();
        // The session may settle at another place than the one asked for. Its actual position is
        // read back and the list set to it, so that the record highlighted below belongs to the
        // audio.
        wal->SetToOffset(offset, true);
        proc.step();
        double seconds = 0;
        // Called for the seconds it writes through its argument; the percent it returns is not
        // needed here.
        session.PercentPlayed(seconds);
        // Out of bounds, the seek stands, but the highlight, the shown time and the closing pause
        // are all left out.
        if (!session.AudioPositionWithinBounds(seconds)) return;
        proc.step();
        if (session.TrackWords()) {
            const auto highlight = session.HighlightRangeObject();
            if (!highlight) rt::raise(91);
            highlight->HighlightWalRecord(wal->CurrentWalRecord(), false);
        }
        // Rounded to whole seconds before the factor of 1000, with halves going to the even
        // number: 62.5 gives 62 and so 62000.
        m_lblAudioPlayed->setText(sfnAudioInMinutesAndSeconds(qint32(rt::roundHalfEven(seconds)) * 1000));
        traceIn(proc, QStringLiteral("Pausing audio"), TRACE_LEVEL::tlHEAVYDEBUG);
        // The mouse path has already paused on the press, but sldAudioProgress_KeyUp has not, so
        // the pause is made here for both.
        session.Pause();
    });
}

// Hands a slider's value to the session, turning the speed's sign back: -133 goes out as 133. Any
// slider other than speed is taken as volume, so the position slider must not be passed in.
void ctlAudioProgress::PassToSession(QSlider* slider) {
    if (!m_objTranscription) return;
    if (slider == m_sldAudioSpeed)
        m_objTranscription->SetAudioSpeedFromDialog(qint16(-slider->value()));
    else
        m_objTranscription->SetAudioVolumeFromDialog(qint16(slider->value()));
}

// Common to the speed and volume drags. The flag and the last value are the caller's own members,
// so each slider keeps its own drag state.
void ctlAudioProgress::sliderDragged(QSlider* slider, bool mouseDown, qint16& lastValue) {
    Procedure proc(editorContext(), "ctlAudioProgress." + slider->objectName() + "_MouseMove");
    proc.logged([&] {
        const qint16 value = qint16(slider->value());
        // The last value starts as the one at the press, so the session hears nothing until the
        // slider's value differs, and then once for each new value.
        if (!mouseDown || value == lastValue) return;
        lastValue = value;
        PassToSession(slider);
        // The volume box follows the slider's own change handling.
        if (slider == m_sldAudioSpeed) ReflectSpeedToText();
    });
}

void ctlAudioProgress::sliderReleased(QSlider* slider, bool& mouseDown) {
    Procedure proc(editorContext(), "ctlAudioProgress." + slider->objectName() + "_MouseUp");
    proc.logged([&] {
        // Cleared before the session test, so that a release without a session also ends the drag.
        mouseDown = false;
        if (!m_objTranscription) return;
        // No comparison with the last value here: the final value goes to the session even if a
        // move has already passed it.
        PassToSession(slider);
        slider == m_sldAudioSpeed ? ReflectSpeedToText() : ReflectVolumeToText();
    });
}

// Starts a drag: the flag lets sliderDragged pass values on, and the present value becomes the one
// that later moves are compared with.
void ctlAudioProgress::sldAudioSpeed_MouseDown() {
    m_bSpeedMouseDown = true;
    m_iLastSpeed = qint16(m_sldAudioSpeed->value());
}

void ctlAudioProgress::sldAudioSpeed_MouseMove() { sliderDragged(m_sldAudioSpeed, m_bSpeedMouseDown, m_iLastSpeed); }
void ctlAudioProgress::sldAudioSpeed_MouseUp() { sliderReleased(m_sldAudioSpeed, m_bSpeedMouseDown); }

void ctlAudioProgress::sldVolume_MouseDown() {
    m_bVolumeMouseDown = true;
    m_iLastVolume = qint16(m_sldVolume->value());
}

void ctlAudioProgress::sldVolume_MouseMove() { sliderDragged(m_sldVolume, m_bVolumeMouseDown, m_iLastVolume); }
void ctlAudioProgress::sldVolume_MouseUp() { sliderReleased(m_sldVolume, m_bVolumeMouseDown); }

// Keys on a slider go to that slider's handler alone and never to the slider's own key
// handling, so each key press is dispatched once.
bool ctlAudioProgress::eventFilter(QObject* watched, QEvent* event) {
    // Both text boxes have this filter too, but their events follow boxEvent and not the slider
    // rules below.
    if (auto* box = qobject_cast<QLineEdit*>(watched)) return boxEvent(*box, event);
    auto* s = qobject_cast<QSlider*>(watched);
    if (!s) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        const qint16 code = qint16(win::virtualKeyFromQtKey(key->key(), key->modifiers()));
        const qint16 shift = qint16(win::shiftMaskFromModifiers(key->modifiers()));
        // A key without a virtual key code is swallowed as well, so it does not reach the slider's
        // own handling.
        if (code == 0) return true;
        if (event->type() == QEvent::KeyRelease) {
            // Only the position slider acts on a release; those of the other two are taken and
            // dropped.
            if (s == m_sldAudioProgress && !key->isAutoRepeat()) sldAudioProgress_KeyUp(code, shift);
        } else if (s == m_sldAudioProgress) {
            sldAudioProgress_KeyDown(code, shift);
        } else if (s == m_sldAudioSpeed) {
            sldAudioSpeed_KeyDown(code, shift);
        } else {
            sldVolume_KeyDown(code, shift);
        }
        return true;
    }
    case QEvent::FocusIn: {
        Procedure proc(editorContext(), "ctlAudioProgress." + s->objectName() + "_GotFocus");
        proc.logged([&] {
            traceIn(proc, QStringLiteral("Entering sub"));
            m_bHasFocus = true;
            if (s == m_sldAudioProgress) m_host.SetToolTip(kPositionStatus);
        });
        // Leaves the switch instead of returning true, so the slider still receives the focus
        // event and can draw itself as focused.
        break;
    }
    case QEvent::FocusOut:
        m_bHasFocus = false;
        break;
    // The Windows rule: a slider's mouse events come from any click on it, its track as well
    // as its knob; the track's page step has been taken by the release.
    case QEvent::MouseButtonPress:
        if (s == m_sldAudioProgress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) sldAudioProgress_MouseDown();
        break;
    case QEvent::MouseButtonRelease:
        if (s == m_sldAudioProgress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) sldAudioProgress_MouseUp();
        break;
    default:
        break;
    }
    // For a slider's mouse and focus events the base filter answers false, which lets them go on
    // to the slider; without that the knob would not move.
    return QWidget::eventFilter(watched, event);
}

// Takes keys that arrive at the panel itself and not at a slider. The base class is not called, as
// it would ignore the event and Qt would then offer the key to the parent widget.
void ctlAudioProgress::keyPressEvent(QKeyEvent* event) {
    const qint16 code = qint16(win::virtualKeyFromQtKey(event->key(), event->modifiers()));
    if (code != 0) UserControl_KeyDown(code, qint16(win::shiftMaskFromModifiers(event->modifiers())));
}

void ctlAudioProgress::focusInEvent(QFocusEvent* event) {
    modAppTrace::GlobalTrace(QStringLiteral("ctlAudioProgress.UserControl_EnterFocus"), QStringLiteral("Entered sub"));
    m_bHasFocus = true;
    QWidget::focusInEvent(event);
}

// When the focus moves from the panel to one of its sliders, Qt sends this event first and the
// slider's focus-in after it, so the shared flag ends up true.
void ctlAudioProgress::focusOutEvent(QFocusEvent* event) {
    m_bHasFocus = false;
    QWidget::focusOutEvent(event);
}

}  // namespace editor::panels
