#include "KeysForTheReport.h"

#include <QKeyEvent>

namespace forms {
namespace {

// The text key's burst against the mark's moment: a burst of text keys, as the key that
// brought what the mark dates (Get Next's, a box's answer) is no text typed on; but one begun
// sooner after the mark than a person sees what came, typed on from that key with no pause,
// was typed blind.
bool textBurstBeganBefore(const KindOfKey& kind, const QKeyEvent& key, const TypedSince& mark, const Typing& typing) {
    const std::optional<qint64> afterMark = mark.msAfterMark(key);
    if (!afterMark) return false;
    const qint64 textBurstAfterMark = *afterMark - since(kind.at, typing.textBurstBegan());
    const bool keysBeganBefore = *afterMark - since(kind.at, typing.burstBegan()) <= 0;
    return textBurstAfterMark <= 0 || (keysBeganBefore && textBurstAfterMark < kSeeingMs);
}

}  // namespace

void KeysForTheReport::shows(QWidget& window, const ReportWindow* reports) {
    m_window = reports ? &window : nullptr;
    m_reports = reports;
    m_in = reports ? std::make_unique<TypedSince>(window) : nullptr;
}

void KeysForTheReport::reportIn() {
    if (m_in) m_in->markNow();
}

std::optional<KeysForTheReport::Kept> KeysForTheReport::kept(const QWidget& receiver, const KindOfKey& kind, const QKeyEvent& key,
                                                             const Typing& typing, bool holding) const {
    if (!m_window || receiver.window() != m_window || kind.offer()) return {};
    const ReportWindow::Report report = m_reports->report();
    const bool typedOn = report == ReportWindow::Report::Open && textBurstBeganBefore(kind, key, *m_in, typing);
    if (kind.press() && kind.text && (report != ReportWindow::Report::Open || typedOn)) {
        if (report == ReportWindow::Report::None) return Kept{KeyCase::TextWhileNoReportOpen, QStringLiteral("while no dictation was open")};
        return Kept{typedOn ? KeyCase::TextTypedOnIntoTheReport : KeyCase::TextWhileReportReplaced,
                    QStringLiteral("while a dictation was closing or loading")};
    }
    if (report != ReportWindow::Report::Replacing && !holding) return {};
    return Kept{KeyCase::HeldWhileReportReplaced, {}};
}

}  // namespace forms
