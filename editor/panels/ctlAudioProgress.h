#pragma once
// ctlAudioProgress: the strip under the main window's toolbar that shows how far the loaded
// dictation's audio has played, at which speed and volume, and lets the user move all
// three. It reads the editor's key bindings (KeyBindings.xml in the application folder)
// at each Init, and again once the file has been written since, and, while it has the
// focus, dispatches keys: its own speed, volume and hide keys, bound keys as posted
// messages or focus actions, and every other key on a slider synthesised again where the user
// was typing (AudioKeyDispatch.cpp); the speed box takes a typed rate, and nothing typed in
// either box goes on to the document. A bound key pressed in another
// widget of its window, outside the document, is dispatched too (WindowKeyDispatch.cpp).
#include "editor/panels/PanelLinks.h"
#include "editor/panels/clsKeyBinding.h"
#include "platform/forms/TimerControl.h"
#include "platform/xml/Dom.h"
#include "shared/editorutil/clsKeyCodes.h"

#include <QByteArray>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QSlider;

namespace editor::panels {

class ctlAudioProgress : public QWidget {
    Q_OBJECT
public:
    explicit ctlAudioProgress(AudioPanelHost& host, QWidget* parent = nullptr);
    ~ctlAudioProgress() override;

    void Init();
    void TearDown();
    // The panel as the main window places it (position, size, visibility).
    QWidget* ControlExtender() { return this; }
    void Setup(const std::shared_ptr<AudioSession>& session, qint16 action);
    void ChangeAudioSpeed();
    void ChangeVolume();
    bool HasFocus() const { return m_bHasFocus; }
    void UpdateProgress(qint32 lPercentPlayed, qint32 lSecondsPlayed);
    bool ContainerHadFocus() const { return m_bContainerHadFocus; }
    void setContainerHadFocus(bool value) { m_bContainerHadFocus = value; }
    void SetNormalSpeed();
    // The key-stroke list; nothing in the editor fills it, so it stays empty.
    QByteArray KeyStrokes() const { return m_abKeyStrokes; }
    bool HaveKeyStrokesForWord() const { return !m_abKeyStrokes.isEmpty(); }

    // Key entry points: the panel's own (keys that reach no slider) and the sliders'.
    void UserControl_KeyDown(qint16 keyCode, qint16 shift);
    void sldAudioProgress_KeyDown(qint16 keyCode, qint16 shift);
    void sldAudioProgress_KeyUp(qint16 keyCode, qint16 shift);
    void sldAudioSpeed_KeyDown(qint16 keyCode, qint16 shift);
    void sldVolume_KeyDown(qint16 keyCode, qint16 shift);
    // The sliders' mouse handling (a press, a drag and the release).
    void sldAudioProgress_MouseDown();
    void sldAudioProgress_MouseMove();
    void sldAudioProgress_MouseUp();
    void sldAudioSpeed_MouseDown();
    void sldAudioSpeed_MouseMove();
    void sldAudioSpeed_MouseUp();
    void sldVolume_MouseDown();
    void sldVolume_MouseMove();
    void sldVolume_MouseUp();

    // The controls, for the main window's layout and for tests.
    QSlider* sldAudioProgress() const { return m_sldAudioProgress; }
    QSlider* sldAudioSpeed() const { return m_sldAudioSpeed; }
    QSlider* sldVolume() const { return m_sldVolume; }
    QLabel* lblAudioPlayed() const { return m_lblAudioPlayed; }
    QLabel* lblTotalAudio() const { return m_lblTotalAudio; }
    QLineEdit* txtSpeed() const { return m_txtSpeed; }
    QLineEdit* txtVolume() const { return m_txtVolume; }
    const forms::TimerControl& tmrSendKeys() const { return m_tmrSendKeys; }
    // A key pressed in a widget of the panel's window outside the panel: when the document
    // does not have the focus and the key, in the word processor's notation, is bound, its
    // action runs and true is answered (the key goes no further).
    bool DispatchWindowKey(QWidget* target, const QKeyEvent& event);

    // The bindings last read from the file, none before the first Init.
    const clsKeyBindings* KeyBindings() const { return m_colKeyBindings.get(); }

signals:
    // Escape hid the panel; the main window's handler calls HideAudioProgressControl.
    void Hide();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void buildControls();
    void SetSliderFocus(qint16 action);
    void CalcPositionFromPercent();
    void AdjustAudioPosition();
    void ReflectSpeedToText();
    void ApplyTypedSpeed();
    void ReflectVolumeToText();
    void onPositionChange();
    void onSpeedChange();
    void onVolumeChange();
    // The speed slider's value negated, or the volume slider's, to the bound session.
    void PassToSession(QSlider* slider);
    void sliderDragged(QSlider* slider, bool mouseDown, qint16& lastValue);
    void sliderReleased(QSlider* slider, bool& mouseDown);

    // KeyBindingFile.cpp
    void InitKeyBindingCollection();
    // The bindings, read again first when the file has been written since they were read.
    clsKeyBindings* CurrentKeyBindings();
    std::shared_ptr<clsKeyBinding> BindingObject(const xml::Node& node);

    // AudioKeyDispatch.cpp
    bool boxEvent(QLineEdit& box, QEvent* event);
    void HandleKeyDown(qint16 keyCode, qint16 shift, QSlider* slider);
    // Hides the panel and gives the keyboard back to the document or the dialog it came from.
    void HideAndReturn();
    void HandleSpecialKeys(qint16 keyCode, qint16 shift);
    void DispatchBinding(const clsKeyBinding& binding);
    // WindowKeyDispatch.cpp
    static std::unique_ptr<QObject> WindowKeyFilter(ctlAudioProgress& panel);
    void StepSlider(QSlider* slider, qint32 by);
    QString KeyString(qint16 keyCode, qint16 shift);
    void HandleWordFocusAction();
    void SendAppropriateKeys(qint16 keyCode, qint16 shift);
    void HandleSendKeysToWord(const QString& keys);
    void tmrSendKeys_Timer();

    AudioPanelHost& m_host;
    std::shared_ptr<AudioSession> m_objTranscription;
    std::unique_ptr<clsKeyBindings> m_colKeyBindings;
    // The file as it was when it was read (its path, time and size; empty when missing).
    QString m_keyBindingsStamp;
    std::unique_ptr<clsKeyCodes> m_objKeyCodes;
    // The application's key filter that hands keys to DispatchWindowKey, from the first Init.
    std::unique_ptr<QObject> m_windowKeys;

    QSlider* m_sldAudioProgress = nullptr;
    QSlider* m_sldAudioSpeed = nullptr;
    QSlider* m_sldVolume = nullptr;
    QLabel* m_lblAudioPlayed = nullptr;
    QLabel* m_lblTotalAudio = nullptr;
    QLineEdit* m_txtSpeed = nullptr;
    QLineEdit* m_txtVolume = nullptr;
    forms::TimerControl m_tmrSendKeys;

    bool m_bHasFocus = false;
    bool m_bInSetup = false;
    qint32 m_lTotalAudio = 0;
    qint16 m_iLastPercent = 0;
    bool m_bPositionMouseDown = false;
    bool m_bSpeedMouseDown = false;
    qint16 m_iLastSpeed = 0;
    bool m_bVolumeMouseDown = false;
    qint16 m_iLastVolume = 0;

    // The send-keys texts of keys waiting for the timer, oldest first; each key pressed
    // before a tick is kept, so fast typing loses nothing.
    QStringList m_sSentKeys;
    bool m_bInSendKeysTimer = false;
    bool m_bContainerHadFocus = false;
    QByteArray m_abKeyStrokes;
};

}  // namespace editor::panels
