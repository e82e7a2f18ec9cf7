#pragma once
// The rule's last stage: the key goes the way its turn decided. It is held (behind its
// command's work, or for the next report) and given later, handed on to the control it was
// aimed at, or taken where it was sent; where each press went is kept for its release.
#include "CaretsKept.h"
#include "KeyKinds.h"
#include "KeyPresses.h"
#include "KeysWhereAimed.h"
#include "WindowsTurn.h"

#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace forms {

class KeysOnTheirWay {
public:
    // Judges a key held behind its command once that work has begun, and hands it on;
    // `receiver` is where the window system sent it (null when gone since).
    using GiveHeld = std::function<void(QWidget* receiver, QKeyEvent& key)>;
    KeysOnTheirWay(CaretsKept& carets, GiveHeld give) : m_carets(carets), m_give(std::move(give)) {}

    void showsReports(QWidget& window, const ReportWindow* reports);
    KeysHeld held() const { return {!m_behindTheCommand.empty(), !m_forTheReport.empty()}; }
    // Once the step that ended the report's replacing has run to its end, the keys held for it
    // go in their order to the control that has the keyboard in its window then.
    void giveHeldKeysOnceFree();

    // The key goes as `turn` says; a release's case is decided here, by where its press went.
    void go(Turn& turn, QWidget& receiver, QKeyEvent& key, const KindOfKey& kind);

private:
    void holdBehindTheCommand(QWidget& receiver, QKeyEvent& key, const KindOfKey& kind);
    void giveKeysBehindTheCommand();

    CaretsKept& m_carets;
    GiveHeld m_give;
    KeyPresses m_presses;
    struct Held {
        QPointer<QWidget> receiver;
        std::unique_ptr<QKeyEvent> key;
    };
    std::vector<Held> m_behindTheCommand;
    QPointer<QWidget> m_reportWindow;
    const ReportWindow* m_reports = nullptr;
    std::vector<std::unique_ptr<QKeyEvent>> m_forTheReport;  // keys typed while it was replaced
    bool m_giving = false;  // the keys held for the report are on their way
};

}  // namespace forms
