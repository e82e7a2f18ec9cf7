#include "KeysOnTheirWay.h"
#include "KeyTime.h"

#include <QApplication>
#include <utility>

namespace forms {

void KeysOnTheirWay::showsReports(QWidget& window, const ReportWindow* reports) {
    m_reportWindow = reports ? &window : nullptr;
    m_reports = reports;
    m_forTheReport.clear();
    m_giving = false;
}

void KeysOnTheirWay::giveHeldKeysOnceFree() {
    if (m_giving || !m_reportWindow || m_reports->report() == ReportWindow::Report::Replacing) return;
    m_giving = true;
    QMetaObject::invokeMethod(qApp, [this] {
        const std::vector<std::unique_ptr<QKeyEvent>> held = std::exchange(m_forTheReport, {});
        for (const auto& key : held)
            if (QWidget* target = QApplication::focusWidget(); target && target->window() == m_reportWindow)
                QCoreApplication::sendEvent(target, key.get());
        m_giving = false;
    }, Qt::QueuedConnection);
}

void KeysOnTheirWay::go(Turn& turn, QWidget& receiver, QKeyEvent& key, const KindOfKey& kind) {
    if (turn.accept) key.accept();
    if (turn.giveKeyboard) giveKeyboardTo(*turn.at);
    if (turn.pressKept) m_presses.pressed(*turn.at, kind.code, true);
    switch (turn.deed) {
    case Turn::Deed::Goes:
    case Turn::Deed::NotTaken:
    case Turn::Deed::Spent: break;
    case Turn::Deed::TakenHere:
        if (kind.press()) m_carets.actedOn(*turn.at);
        if (kind.press() && !kind.autoRepeat) m_presses.pressed(*turn.at, kind.code, false);
        break;
    case Turn::Deed::HeldBehindItsCommand: holdBehindTheCommand(receiver, key, kind); break;
    case Turn::Deed::HeldForTheReport:
        m_forTheReport.emplace_back(static_cast<QKeyEvent*>(key.clone()));
        giveHeldKeysOnceFree();
        break;
    case Turn::Deed::FollowsItsPress: {
        const KeyPresses::Release release = m_presses.released(receiver, kind.code);
        turn.decided = release.decided;
        if (release.handedOnTo) handOn(*release.handedOnTo, key);
        break;
    }
    case Turn::Deed::Clicks:
        if (kind.press()) turn.button->click();
        // Once the window's close has given the keyboard back.
        if (kind.press() && turn.thenRuns) QMetaObject::invokeMethod(turn.thenRuns, &QAction::trigger, Qt::QueuedConnection);
        break;
    case Turn::Deed::HandedOn:
        m_carets.actedOn(*turn.at);
        m_presses.pressed(*turn.at, kind.code, false);
        handOn(*turn.at, key);
        // Typed under the box that stands over it: the keyboard comes back to the caret the
        // key left, not to the control's own choice (a field that selects its whole value).
        m_carets.remember(*turn.at);
        break;
    }
    if (turn.thenHandedOn) handOn(*turn.thenHandedOn, key);
}

// Posted after the command's work: the keys go once that has begun.
void KeysOnTheirWay::holdBehindTheCommand(QWidget& receiver, QKeyEvent& key, const KindOfKey& kind) {
    if (kind.offer()) {
        key.accept();  // no shortcut acts on a key whose press is held
        return;
    }
    m_behindTheCommand.push_back({&receiver, std::unique_ptr<QKeyEvent>(static_cast<QKeyEvent*>(key.clone()))});
    if (m_behindTheCommand.size() == 1) QMetaObject::invokeMethod(qApp, [this] { giveKeysBehindTheCommand(); }, Qt::QueuedConnection);
}

void KeysOnTheirWay::giveKeysBehindTheCommand() {
    const std::vector<Held> held = std::exchange(m_behindTheCommand, {});
    for (const Held& one : held) m_give(one.receiver, *one.key);
}

}  // namespace forms
