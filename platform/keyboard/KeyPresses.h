#pragma once
// Where each key's press went, so that its release goes there too: a box closed by a key's
// press never sends the release on to the control below.
#include "KeyCases.h"

#include <QPointer>
#include <QWidget>
#include <vector>

namespace forms {

class KeyPresses {
public:
    // The press of the key (keyOf) went to `receiver`, or was `kept` from it.
    void pressed(QWidget& receiver, quint32 key, bool kept);
    // The row that decides the release, and the control of another window it is handed on to.
    struct Release {
        KeyCase decided = KeyCase::Taken;
        QPointer<QWidget> handedOnTo;
    };
    Release released(const QWidget& receiver, quint32 key);

private:
    struct Press {
        quint32 key;
        QPointer<QWidget> receiver;
        bool kept = false;  // not taken: its release goes nowhere either
    };
    std::vector<Press> m_presses;
};

}  // namespace forms
