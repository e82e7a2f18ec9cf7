#pragma once
// The review controls' key preview: a control sees each key typed in its grids or fields
// before they do, as its KeyDown with the virtual-key code and the Shift 1, Ctrl 2, Alt 4
// mask. A widget that hands its focus to an inner part is watched at that part, where its
// keys arrive.
#include <QObject>
#include <functional>

class QWidget;

namespace qareview {

class ReviewKeyPreview : public QObject {
public:
    // keyDown returns whether it kept the key from the widget.
    using KeyDown = std::function<bool(qint32 keyCode, qint32 shift)>;
    ReviewKeyPreview(QObject* owner, KeyDown keyDown);

    void watch(QWidget& widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyDown m_keyDown;
};

}  // namespace qareview
