#pragma once
// The clipboard as the link preview keeps the document's text off it: what reached the
// clipboard while the preview was the active window is emptied again; what the user put
// there in other windows stays.
#include <QObject>

class QWidget;

namespace addendum {

class ClipboardWatch : public QObject {
public:
    explicit ClipboardWatch(QWidget& window);
    // Empties the clipboard when it changed while the window was active; true when it did.
    bool EmptyIfChanged();

private:
    QWidget& m_window;
    bool m_bChanged = false;
    bool m_bEmptying = false;
};

}  // namespace addendum
