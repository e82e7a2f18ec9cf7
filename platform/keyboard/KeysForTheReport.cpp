#include "KeysForTheReport.h"
#include "KeysNotTaken.h"

#include <QApplication>
#include <QKeyEvent>

namespace forms {
namespace {

// The text key's burst against the mark's moment: a burst of text keys, as the key that
// brought what the mark dates (Get Next's, a box's answer) is no text typed on; but one begun
// sooner after the mark than a person sees what came, typed on from that key with no pause,
// was typed blind.
bool textBurstBeganBefore(const QKeyEvent& key, const TypedSince& mark, KeyTime burstBegan, KeyTime textBurstBegan) {
    const std::optional<qint64> afterMark = mark.msAfterMark(key);
    if (!afterMark) return false;
    const KeyTime at = timeOf(key);
    const qint64 textBurstAfterMark = *afterMark - since(at, textBurstBegan);
    const bool keysBeganBefore = *afterMark - since(at, burstBegan) <= 0;
    return textBurstAfterMark <= 0 || (keysBeganBefore && textBurstAfterMark < kSeeingMs);
}

}  // namespace

void KeysForTheReport::shows(QWidget& window, const ReportWindow* reports) {
    m_window = reports ? &window : nullptr;
    m_reports = reports;
    m_in = reports ? std::make_unique<TypedSince>(window) : nullptr;
    m_held.clear();
    m_giving = false;
}

void KeysForTheReport::reportIn() {
    if (m_in) m_in->markNow();
}

std::optional<KeyCase> KeysForTheReport::kept(QWidget& receiver, QKeyEvent& key, KeyTime burstBegan, KeyTime textBurstBegan) {
    if (!m_window || receiver.window() != m_window || key.type() == QEvent::ShortcutOverride) return {};
    const ReportWindow::Report report = m_reports->report();
    const bool typedOn = report == ReportWindow::Report::Open && textBurstBeganBefore(key, *m_in, burstBegan, textBurstBegan);
    if (key.type() == QEvent::KeyPress && editsText(key) && (report != ReportWindow::Report::Open || typedOn)) {
        keysNotTaken().keep(key, report == ReportWindow::Report::None ? QStringLiteral("while no dictation was open")
                                                                      : QStringLiteral("while a dictation was closing or loading"));
        if (report == ReportWindow::Report::None) return KeyCase::TextWhileNoReportOpen;
        return typedOn ? KeyCase::TextTypedOnIntoTheReport : KeyCase::TextWhileReportReplaced;
    }
    if (report != ReportWindow::Report::Replacing && m_held.empty()) return {};
    m_held.emplace_back(static_cast<QKeyEvent*>(key.clone()));
    giveHeldKeysOnceFree();
    return KeyCase::HeldWhileReportReplaced;
}

void KeysForTheReport::giveHeldKeysOnceFree() {
    if (m_giving || !m_window || m_reports->report() == ReportWindow::Report::Replacing) return;
    m_giving = true;
    QMetaObject::invokeMethod(qApp, [this] {
        const std::vector<std::unique_ptr<QKeyEvent>> held = std::exchange(m_held, {});
        for (const auto& key : held)
            if (QWidget* target = QApplication::focusWidget(); target && target->window() == m_window)
                QCoreApplication::sendEvent(target, key.get());
        m_giving = false;
    }, Qt::QueuedConnection);
}

}  // namespace forms
