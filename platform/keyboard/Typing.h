#pragma once
// Her typing as the rule reads it: keys come in bursts, less than a typist's pause apart, and
// the text keys in bursts of their own, which run on through a box and past its answer.
#include "KeyKinds.h"
#include "KeyTime.h"

#include <QPointer>
#include <QWidget>
#include <optional>

namespace forms {

class Typing {
public:
    // A key of hers (not a release, nor a modifier alone) read at `receiver`.
    void typed(const QWidget& receiver, const KindOfKey& kind);
    // A click ends the typing: the next key begins anew.
    void clicked();
    // Her last key opened the window showing now: a command's.
    bool lastKeyACommand() const { return m_lastKey && m_lastKeyACommand; }
    // Her key after a command key's own: the window that command opened is done with it.
    bool afterACommand() const { return m_lastKeyACommand; }

    KeyTime burstBegan() const { return m_burstBegan; }
    KeyTime textBurstBegan() const { return m_textBurstBegan; }
    const QWidget* burstWindow() const { return m_burstWindow; }
    // The first text key since the last command key, in the text burst.
    const std::optional<KeyTime>& textSinceCommand() const { return m_textSinceCommand; }
    // The last text key before the key judged now, while the window it went to shows.
    std::optional<KeyTime> textKeyBeforeShowing() const;

private:
    std::optional<KeyTime> m_lastKey;
    bool m_lastKeyACommand = false;
    KeyTime m_burstBegan;
    std::optional<KeyTime> m_lastTextKey;
    std::optional<KeyTime> m_textKeyBefore;
    QPointer<const QWidget> m_textKeyBeforeWindow;
    QPointer<const QWidget> m_lastTextKeyWindow;
    KeyTime m_textBurstBegan;
    std::optional<KeyTime> m_textSinceCommand;
    QPointer<const QWidget> m_burstWindow;  // where the burst's first key went
};

}  // namespace forms
