#pragma once
// Where each key's press went, so that its release goes there too: a box closed by a key's
// press never sends the release on to the control below.
#include "KeyCases.h"

#include <QPointer>
#include <QWidget>
#include <vector>

class QKeyEvent;

namespace forms {

// A key by the keyboard's code for it, or by its key code where the platform gives none.
quint32 keyOf(const QKeyEvent& key);

class KeyPresses {
public:
    // The press went to `receiver`, or was `kept` from it.
    void pressed(QWidget& receiver, const QKeyEvent& key, bool kept);
    // The row that decides the release, which is handed on to its press's control in another
    // window.
    KeyCase released(const QWidget& receiver, const QKeyEvent& key);

private:
    struct Press {
        quint32 key;
        QPointer<QWidget> receiver;
        bool kept = false;  // not taken: its release goes nowhere either
    };
    std::vector<Press> m_presses;
};

}  // namespace forms
