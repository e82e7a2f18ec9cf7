#include "CaretsKept.h"
#include "KeyTime.h"

#include <QCoreApplication>
#include <QPointer>
#include <algorithm>
#include <utility>

namespace forms {
namespace {

// How long a caret put back is kept in its place against the control's own handlers, unless
// she acts on it sooner: past the window manager's last move of the focus.
constexpr int kCaretKeptMs = 1500;

}  // namespace

void CaretsKept::remember(QWidget& control) {
    const qint64 now = nowMs();
    const auto stillToPutBack = [&](const Caret& one) { return one.keptUntil && now <= one.keptUntil; };
    if (const Caret* before = caretOf(control); before && stillToPutBack(*before)) return;
    std::erase_if(m_carets, [&](const Caret& one) { return !one.place.control || one.place.control == &control; });
    if (m_carets.size() >= 16) m_carets.erase(m_carets.begin());
    if (const std::optional<CaretPlace> place = caretPlaceOf(control)) m_carets.push_back({*place});
}

CaretsKept::Caret* CaretsKept::caretOf(const QWidget& control) {
    for (Caret& one : m_carets)
        if (one.place.control == &control) return &one;
    return nullptr;
}

void CaretsKept::givenBack(QWidget& control) {
    Caret* caret = caretOf(control);
    if (!caret) return;
    caret->keptUntil = nowMs() + kCaretKeptMs;
    putCaretBack(caret->place);
}

void CaretsKept::menuOver(QWidget& control) {
    remember(control);
    if (Caret* caret = caretOf(control)) caret->untilItsFocusIn = true;
}

void CaretsKept::focusIn(QWidget& control) {
    Caret* caret = caretOf(control);
    if (caret && std::exchange(caret->untilItsFocusIn, false)) caret->keptUntil = nowMs() + kCaretKeptMs;
    if (!caret || nowMs() > caret->keptUntil) return;
    QMetaObject::invokeMethod(qApp, [this, target = QPointer<QWidget>(&control)] {
        if (const Caret* kept = target ? caretOf(*target) : nullptr; kept && nowMs() <= kept->keptUntil) putCaretBack(kept->place);
    }, Qt::QueuedConnection);
}

void CaretsKept::noMenuOver() {
    for (Caret& one : m_carets) one.untilItsFocusIn = false;
}

void CaretsKept::actedOn(QWidget& control) {
    const auto one = std::find_if(m_carets.begin(), m_carets.end(), [&](const Caret& c) { return c.place.control == &control; });
    if (one == m_carets.end()) return;
    // Past its while, the caret where she finds it is hers: the one kept is long gone.
    if (nowMs() <= one->keptUntil) putCaretBack(one->place);
    m_carets.erase(one);
}

}  // namespace forms
