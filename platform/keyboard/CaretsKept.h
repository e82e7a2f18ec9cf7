#pragma once
// The carets and selections the keyboard rule keeps for the controls that had the keyboard
// when a window opened over them, put back when the keyboard comes back.
#include "CaretPlace.h"

#include <vector>

class QWidget;

namespace forms {

class CaretsKept {
public:
    // The caret and the selection of the control that had the keyboard when a window opened
    // over it, unless a place read before a box before is still to be put back.
    void remember(QWidget& control);
    // The control has the keyboard back: its caret goes back now and, for a while, whenever it
    // gets the keyboard again, after its own handlers of the focus had their say.
    void givenBack(QWidget& control);
    // A menu opened over the control with the mouse: its caret goes back when the menu gives
    // the keyboard back, however long the menu was open.
    void menuOver(QWidget& control);
    void focusIn(QWidget& control);
    // Her press is over with no menu up (a click on a button that opens nothing): no menu
    // gives the keyboard back, and a caret goes back only when a window closing gives it.
    void noMenuOver();
    // Her own key or click on the control: where its caret goes is hers from now on, the key
    // typed where the caret was.
    void actedOn(QWidget& control);

private:
    struct Caret {
        CaretPlace place;
        qint64 keptUntil = 0;  // put back until then when it gets the keyboard; 0 before it is given back
        bool untilItsFocusIn = false;  // put back when it next gets the keyboard (a menu over it)
    };
    Caret* caretOf(const QWidget& control);

    std::vector<Caret> m_carets;
};

}  // namespace forms
