#include "NoticeWhereSheLooks.h"
#include "KeysNotTaken.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QWindow>

namespace forms {
namespace {

constexpr char kShowsTheNotice[] = "quillonShowsTheNotice";

// A window of the program's own that fills her view and shows no status bar of its own: a
// box over another window leaves that window's bar in view.
bool needsAFoot(const QWidget& window) {
    if (window.windowType() != Qt::Window || window.windowModality() != Qt::NonModal) return false;
    for (const QWidget* bar : window.findChildren<QWidget*>())
        if (bar->property(kShowsTheNotice).toBool() && bar->isVisible()) return false;
    return true;
}

class NoticeFoot final : public QObject {
public:
    using QObject::QObject;

    void update() {
        const QString notice = keysNotTaken().notice();
        QWidget* window = QApplication::activeWindow();
        // A window being deleted is hidden first and still active while its children go, with
        // holes in its list of children: it is no place for the notice.
        if (window && (!window->isVisible() || !needsAFoot(*window))) window = nullptr;
        if (m_label && (notice.isEmpty() || m_label->window() != window)) delete m_label;
        if (notice.isEmpty() || !window) return;
        if (!m_label) {
            m_label = newNoticeLabel(*window);
            window->installEventFilter(this);
        }
        m_label->setText(notice);
        m_label->setToolTip(keysNotTaken().whole());
        place();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (m_label && watched == m_label->window() && event->type() == QEvent::Resize) place();
        return false;
    }

private:
    void place() {
        const QWidget* window = m_label->window();
        const int height = m_label->sizeHint().height();
        m_label->setGeometry(0, window->height() - height, window->width(), height);
        m_label->show();
        m_label->raise();
    }

    QPointer<QLabel> m_label;
};

}  // namespace

void showNoticesWhereSheLooks() {
    static NoticeFoot* foot = nullptr;
    if (foot || !qApp) return;
    foot = new NoticeFoot(qApp);
    QObject::connect(&keysNotTaken(), &KeysNotTaken::noticeChanged, foot, [] { foot->update(); });
    QObject::connect(qApp, &QApplication::focusChanged, foot, [] { foot->update(); });
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, foot, [] { foot->update(); });
}

void showsTheNotice(QWidget& bar) { bar.setProperty(kShowsTheNotice, true); }

}  // namespace forms
