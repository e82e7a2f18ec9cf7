#pragma once
// Where the keyboard was as a review's criteria picker opened: the text, or a control of the
// review's own (a grid), which a pick gives it back to.
#include <QPointer>
#include <QWidget>

namespace qareview {

class PickSide {
public:
    // Read as the picker shows: a control inside `review` has the keyboard, or the text has.
    void remember(const QWidget& review);
    bool fromTheText() const { return m_fromText; }
    // After the pick, the review's control has the keyboard again where it still shows.
    void giveBack() const;

private:
    bool m_fromText = true;
    QPointer<QWidget> m_control;
};

}  // namespace qareview
