#pragma once
// A frame in the highlight colour around whichever of the watched widgets holds the
// keyboard, none when the keyboard is elsewhere (the document): the review keys move the
// keyboard between the grids and the text, and a key meant for one side must not reach the
// other unseen.
#include <QFrame>
#include <QList>
#include <QPointer>

namespace qareview {

class KeyboardSideFrame : public QFrame {
public:
    // `parent` holds the watched widgets, directly or deeper.
    KeyboardSideFrame(QWidget& parent, const QList<QWidget*>& watched);

protected:
    // A grid folded, moved or hidden takes the frame along.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(QWidget* focused);

    QList<QPointer<QWidget>> m_watched;
};

}  // namespace qareview
