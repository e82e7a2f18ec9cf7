// The panel's key dispatch: its own speed, volume and hide keys, the bound keys of
// KeyBindings.xml, and every other key synthesised again 10 ms later where the user was
// typing. Traces that name a key carry what the user types: heavy-debug level only.
#include "editor/panels/ctlAudioProgress.h"

#include "editor/session/EditorContext.h"
#include "platform/win/Input.h"
#include "platform/win/SendInput.h"
#include "platform/win/Windows.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSlider>

using trace::Procedure;

namespace editor::panels {

namespace {
constexpr qint16 kShift = 1, kCtrl = 2, kAlt = 4;
constexpr qint32 kTogglePlaySilence = win::WM_USER + 93;

void traceIn(const Procedure& proc, const QString& text, TRACE_LEVEL level = TRACE_LEVEL::tlNORMALLOG) {
    modAppTrace::GlobalTrace(proc.source(), text, level);
}
void traceKey(const Procedure& proc, const QString& text) { traceIn(proc, text, TRACE_LEVEL::tlHEAVYDEBUG); }

}  // namespace

// One step of a slider within its range, handed to the session; a step that would leave
// the range changes nothing.
void ctlAudioProgress::StepSlider(QSlider* slider, qint32 by) {
    const qint32 value = slider->value() + by;
    if (value > slider->maximum() || value < slider->minimum()) return;
    slider->setValue(value);
    PassToSession(slider);
}

void ctlAudioProgress::UserControl_KeyDown(qint16 keyCode, qint16 shift) { HandleKeyDown(keyCode, shift, nullptr); }

void ctlAudioProgress::sldAudioProgress_KeyDown(qint16 keyCode, qint16 shift) {
    Procedure proc(editorContext(), QStringLiteral("ctlAudioProgress.sldAudioProgress_KeyDown"));
    proc.logged([&] {
        if (m_bInSetup) return;
        proc.step();
        if ((keyCode == 37 || keyCode == 39) && m_objTranscription) m_objTranscription->Pause();
        HandleKeyDown(keyCode, shift, m_sldAudioProgress);
    });
}

void ctlAudioProgress::sldAudioSpeed_KeyDown(qint16 keyCode, qint16 shift) { HandleKeyDown(keyCode, shift, nullptr); }
void ctlAudioProgress::sldVolume_KeyDown(qint16 keyCode, qint16 shift) { HandleKeyDown(keyCode, shift, nullptr); }

// A key in the speed or volume box: the panel's own and bound keys with Alt, and Escape, are
// dispatched as on a slider; Return confirms a typed speed; every other key is the box's to
// edit or ignore, and goes no further: what is typed in a box never reaches the document.
bool ctlAudioProgress::boxEvent(QLineEdit& box, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const qint16 code = qint16(win::virtualKeyFromQtKey(key->key(), key->modifiers()));
        const qint16 shift = qint16(win::shiftMaskFromModifiers(key->modifiers()));
        if (((shift & kAlt) && !(shift & kCtrl)) || code == 27) {
            HandleKeyDown(code, shift, nullptr);
        } else if (&box == m_txtSpeed && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            ApplyTypedSpeed();
            box.selectAll();
        } else {
            box.event(event);
        }
        // Handled here: a key the box ignores would go on to the panel's own dispatch.
        event->accept();
        return true;
    }
    case QEvent::FocusIn: m_bHasFocus = true; break;
    case QEvent::FocusOut:
        m_bHasFocus = false;
        // A rate typed but not confirmed is dropped as she leaves the box; not as its own menu
        // opens over it.
        if (&box == m_txtSpeed && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) ReflectSpeedToText();
        break;
    default: break;
    }
    return false;
}

void ctlAudioProgress::HandleKeyDown(qint16 keyCode, qint16 shift, QSlider* slider) {
    Procedure proc(editorContext(), QStringLiteral("ctlAudioProgress.HandleKeyDown"));
    proc.logged([&] {
        if (keyCode == 16 || keyCode == 17 || keyCode == 18) return;
        traceKey(proc, QStringLiteral("Keycode: %1. Shift: %2").arg(keyCode).arg(shift));
        proc.step();
        if (shift & kAlt) {
            switch (keyCode) {
            case 50:
                SetSliderFocus(2);
                StepSlider(m_sldAudioSpeed, 1);
                break;
            case 49:
                SetSliderFocus(1);
                StepSlider(m_sldAudioSpeed, -1);
                break;
            case 52:
                SetSliderFocus(4);
                StepSlider(m_sldVolume, 1);
                break;
            case 51:
                if (shift & kShift) {
                    HideAndReturn();
                    break;
                }
                SetSliderFocus(3);
                StepSlider(m_sldVolume, -1);
                break;
            case 90:
                SetSliderFocus(2);
                m_sldAudioSpeed->setValue(-100);
                if (m_objTranscription) m_objTranscription->SetAudioSpeedFromDialog(100);
                break;
            case 32:
                break;
            default:
                HandleSpecialKeys(keyCode, shift);
            }
            return;
        }
        if (keyCode == 27) {
            setVisible(false);
            emit Hide();
            return;
        }
        if (slider && !(shift & kCtrl) && (keyCode == 39 || keyCode == 37)) {
            slider->setValue(slider->value() + (keyCode == 39 ? 1 : -1) * slider->singleStep());
            return;
        }
        HandleSpecialKeys(keyCode, shift);
    });
}

void ctlAudioProgress::HideAndReturn() {
    m_host.HideAudioProgressControl();
    m_bContainerHadFocus ? m_host.SetFocusOnDoc() : m_host.SetFocusOnCurrentDialog();
}

void ctlAudioProgress::HandleSpecialKeys(qint16 keyCode, qint16 shift) {
    Procedure proc(editorContext(), QStringLiteral("ctlAudioProgress.HandleSpecialKeys"));
    proc.logged([&] {
        proc.step();
        const QString keyString = KeyString(keyCode, shift);
        traceKey(proc, "sKeyString   " + keyString);
        if (keyString == QLatin1String("Alt+E")) {
            m_host.SetFocusOnDoc();
            return;
        }
        if (!m_colKeyBindings) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("m_colKeyBindings is uninitialized."), 2);
            SendAppropriateKeys(keyCode, shift);
            return;
        }
        traceKey(proc, "ElseIf Not m_colKeyBindings Is Nothing Then - sKeyString   " + keyString);
        // From here a failed step is skipped and the next one runs.
        std::shared_ptr<clsKeyBinding> binding;
        proc.ignoring([&] { binding = CurrentKeyBindings()->item(keyString); });
        if (!binding) {
            // The panel's hint and the header name an unbound Alt+5 as the panel's hide key;
            // passed on, it would reach the document, where nothing hides the panel.
            keyString == QLatin1String("Alt+%") ? HideAndReturn() : SendAppropriateKeys(keyCode, shift);
            return;
        }
        traceKey(proc, "If Not objBinding Is Nothing sKeyString   " + keyString);
        DispatchBinding(*binding);
    });
}

// A bound key's action: the focus action, or its message to the add-in's window or the
// command window. A failed step is skipped and the next one runs.
void ctlAudioProgress::DispatchBinding(const clsKeyBinding& binding) {
    Procedure proc(editorContext(), QStringLiteral("ctlAudioProgress.HandleSpecialKeys"));
    proc.logged([&] {
        if (binding.SetFocusOnWord()) {
            proc.ignoring([&] { HandleWordFocusAction(); });
            traceIn(proc, QStringLiteral(" HandleWordFocusAction objBinding"));
        } else if (binding.IsAddinMessage()) {
            proc.ignoring([&] { m_host.SetFocusOnDoc(); });
            traceIn(proc, QStringLiteral(" after frmContainer.SetFocusOnDoc"));
            proc.ignoring([&] { win::PostMessage(m_host.AddinMessageHwnd(), win::UINT(binding.Message()), 0, 0); });
            if (binding.Message() == kTogglePlaySilence)
                proc.ignoring([&] { m_host.SetPlaySilenceButtons(9, true); });
        } else {
            traceIn(proc, QStringLiteral("before PostMessage frmSubClass.hWnd, .Message, 0, 0 "));
            proc.ignoring([&] { win::PostMessage(m_host.CommandWindowHwnd(), win::UINT(binding.Message()), 0, 0); });
        }
    });
}

QString ctlAudioProgress::KeyString(qint16 keyCode, qint16 shift) {
    Procedure proc(editorContext(), QStringLiteral("ctlAudioProgress.KeyString"));
    QString result;
    proc.logged([&] {
        if (shift & kAlt) result += QStringLiteral("Alt+");
        if (shift & kCtrl) result += QStringLiteral("Ctrl+");
        if (shift & kShift) result += QStringLiteral("Shift+");
        proc.step();
        if (!m_objKeyCodes) rt::raise(91);
        result += m_objKeyCodes->sfnUpperCaseCharFromKeyCode(keyCode);
        traceKey(proc, "Returning " + result);
    });
    return result;
}

void ctlAudioProgress::HandleWordFocusAction() {
    Procedure proc(editorContext(), QStringLiteral("ctlAudioProgress.HandleWordFocusAction"));
    proc.logged([&] {
        traceIn(proc, QStringLiteral("Initiating Alt-K"));
        m_host.SetFocusAction(AudioPanelHost::AltKFocusAction);
        m_host.SetFocusOnDoc();
    });
}

void ctlAudioProgress::SendAppropriateKeys(qint16 keyCode, qint16 shift) {
    Procedure proc(editorContext(), QStringLiteral("ctlAudioProgress.SendAppropriateKeys"));
    proc.logged([&] {
        proc.step();
        if (!m_objKeyCodes) rt::raise(91);
        QString keys = m_objKeyCodes->sfnSendKeyStringFromKeyCode(keyCode);
        traceKey(proc, "  m_sSentKeys " + keys);
        if (keys.isEmpty()) {
            traceKey(proc, QStringLiteral("Keycode = %1. Not sent").arg(keyCode));
            return;
        }
        if (shift & kAlt) keys.prepend('%');
        if (shift & kShift) keys.prepend('+');
        if (shift & kCtrl) keys.prepend('^');
        m_sSentKeys.append(keys);
        modAppTrace::GlobalTrace(QStringLiteral("ctlAudioProgress.HandleKeyDown"),
                                 QStringLiteral("Setting timer. Keycode = %1 *** Char = ").arg(keyCode) +
                                     QChar(keyCode).toLower(),
                                 TRACE_LEVEL::tlHEAVYDEBUG);
        m_tmrSendKeys.SetEnabled(true);
    });
}

void ctlAudioProgress::tmrSendKeys_Timer() {
    Procedure proc(editorContext(), QStringLiteral("ctlAudioProgress.tmrSendKeys_Timer"));
    if (m_bInSendKeysTimer) {
        traceKey(proc, "Keystroke waiting: " + m_sSentKeys.join(QString()));
        return;
    }
    m_bInSendKeysTimer = true;
    proc.logged([&] {
        m_tmrSendKeys.SetEnabled(false);
        // Every key pressed since the last tick, in the order pressed; a modifier prefix
        // holds for the next key only, so the texts join into one.
        const QString keys = m_sSentKeys.join(QString());
        m_sSentKeys.clear();
        proc.step();
        if (m_bContainerHadFocus) {
            HandleSendKeysToWord(keys);
            traceIn(proc, QStringLiteral("Moving focus from control to document"));
        } else if (m_host.ContainerHasFocus()) {
            traceIn(proc, QStringLiteral("Container has focus at point when timer fired"));
            win::SendKeys(keys);
        } else {
            m_host.SetFocusOnCurrentDialog();
            win::SendKeys(keys);
            traceIn(proc, QStringLiteral("Keeping focus on current control"));
        }
    });
    m_bInSendKeysTimer = false;
}

void ctlAudioProgress::HandleSendKeysToWord(const QString& keys) {
    m_host.SetSendKeys(keys);
    m_host.SetFocusAction(AudioPanelHost::SendKeysFocusAction);
    m_host.SetFocusOnDoc();
}

}  // namespace editor::panels
