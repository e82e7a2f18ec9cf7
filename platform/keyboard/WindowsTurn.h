#pragma once
// The rule's second stage: whose turn the key is, which window may take it, which keeps it out,
// or whether it waits for a window to come. It decides the key's case and what becomes of it
// (a Turn) and does none of it: the next stages hand it on or hold it, and tell.
#include "KeyCases.h"
#include "KeyKinds.h"
#include "KeysBehindACommand.h"
#include "KeysForTheReport.h"
#include "Typing.h"
#include "WindowsFollowed.h"

#include <QAbstractButton>
#include <QAction>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>
#include <utility>
#include <vector>

class QKeyEvent;

namespace forms {

struct Turn {
    enum class Deed {
        Goes,  // on to where it was sent, or nowhere, as its case says
        TakenHere,  // taken by `at`, the control it was sent to
        HeldBehindItsCommand,  // until the command's work has begun
        HeldForTheReport,  // until the next report is in
        NotTaken,  // kept out, and told `why`
        FollowsItsPress,  // a release: its case is where its press went
        Clicks,  // `button`, answering its window
        Spent,  // where it closed a window: its press kept at `at`
        HandedOn,  // to `at`, as typed there
    };
    Turn(KeyCase decided, Deed deed = Deed::Goes, QWidget* at = nullptr, QString why = {})
        : decided(decided), deed(deed), at(at), why(std::move(why)) {}

    KeyCase decided;
    Deed deed;
    QPointer<QWidget> at;
    QString why;
    QPointer<QAbstractButton> button;
    bool accept = false;  // the event is accepted (no shortcut acts on it)
    bool giveKeyboard = false;  // `at` is given the keyboard first
    bool pressKept = false;  // its press is marked kept at `at`, so its release goes nowhere
    bool afterAPause = false;  // taken as the first key of a burst: she has read the notice
    QPointer<QWidget> thenHandedOn;  // after the deed, the key goes on there
    QPointer<QAction> thenRuns;  // after the deed, once the window closed, this command runs
};

// What the next stage holds already.
struct KeysHeld {
    bool behindACommand = false;
    bool forTheReport = false;
};

class WindowsTurn {
public:
    explicit WindowsTurn(WindowsFollowed& windows) : m_windows(windows) {}

    // A key the window system sent to `receiver`.
    Turn of(QWidget& receiver, const QKeyEvent& key, const KindOfKey& kind, KeysHeld held);
    // A key of hers read now, or given after the command's work it waited for.
    Turn asTyped(QWidget& receiver, const QKeyEvent& key, const KindOfKey& kind, KeysHeld held);

    void clicked() { m_typing.clicked(); }
    bool lastKeyACommand() const { return m_typing.lastKeyACommand(); }
    // The lists shown and hidden: one that her Escape or Return closed takes those typed on.
    void shown(const QObject& window);
    void hidden(const QObject& window);
    // The buttons whose Alt letters answer a window that came by itself from any window.
    std::vector<QAbstractButton*> answersByAlt() const;

    KeysForTheReport& reports() { return m_reports; }

private:
    std::optional<Turn> keptForTheReport(QWidget& at, const KindOfKey& kind, const QKeyEvent& key, KeysHeld held) const;
    std::optional<Turn> keptByTheCommandsWindow(QWidget& receiver, const KindOfKey& kind, const QKeyEvent& key, KeysHeld held);
    bool spentWhereItClosed(const QWidget& receiver, const KindOfKey& kind, const QKeyEvent& key);
    Turn strayed(QWidget& receiver, const KindOfKey& kind, const QKeyEvent& key, KeysHeld held);
    Turn judged(QWidget& receiver, const KindOfKey& kind, const QKeyEvent& key, KeysHeld held);
    Turn toWhereItWasAimed(const Opened& one, const QWidget& receiver, const KindOfKey& kind, const QKeyEvent& key, KeysHeld held);
    Turn keptOut(KeyCase decided, const Opened& one, const KindOfKey& kind, const QKeyEvent& key, KeysHeld held);
    Turn handedOnAsJudged(KeyCase decided, QWidget& target, const KindOfKey& kind, const QKeyEvent& key, KeysHeld held) const;
    std::optional<KeyCase> keptFrom(Opened& one, const QWidget& receiver, const KindOfKey& kind, const QKeyEvent& key);
    bool typedOnFrom(const Opened& one, const KindOfKey& kind, const QKeyEvent& key) const;
    bool mappedWhileTyping(const Opened& one, const KindOfKey& kind, const QKeyEvent& key) const;
    QAbstractButton* answeredByAlt(const KindOfKey& kind) const;
    std::optional<Turn> givesWay(const QWidget& receiver, const KindOfKey& kind) const;

    WindowsFollowed& m_windows;
    Typing m_typing;
    KeysBehindACommand m_behindTheCommand;
    KeysForTheReport m_reports;
    // The last key offered as a shortcut to a window that showed, until its press comes.
    struct Offered {
        quint32 key = 0;
        quint64 timestamp = 0;
        QPointer<const QWidget> window;
    } m_offered;
    // The list or menu that took the last press, whether that press was its Escape or Return,
    // and the last to close on such a press of hers.
    QPointer<const QObject> m_listPressed;
    bool m_listPressedToClose = false;
    QPointer<const QObject> m_listClosedByHerKey;
};

}  // namespace forms
