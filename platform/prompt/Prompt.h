#pragma once
// Every message box and input box of the system goes through this one service, so a
// session shows Qt dialogs and a test scripts the answers.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <deque>
#include <functional>
#include <optional>

namespace prompt {

// Button sets, icons and modality as the Windows box styles combine them (bit flags).
namespace style {
constexpr qint32 OKOnly = 0, OKCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5;
constexpr qint32 Critical = 16, Question = 32, Exclamation = 48, Information = 64;
constexpr qint32 DefaultButton1 = 0, DefaultButton2 = 256, DefaultButton3 = 512;
constexpr qint32 SystemModal = 4096;
}  // namespace style

// Answers.
namespace answer {
constexpr qint32 OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7;
}

// The answer the default button of a style gives: what a box answers when nobody can press it.
qint32 defaultAnswer(qint32 style);

// How a text box ended: the user entered text, cancelled, or no box could be shown at
// all (a program run unattended, without a desktop), which callers must not take for
// either.
enum class InputOutcome { Entered = 0, Cancelled = 1, NotShown = 2 };
struct InputAnswer {
    InputOutcome outcome = InputOutcome::NotShown;
    QString text;  // what was entered
};

class Service {
public:
    virtual ~Service() = default;
    virtual qint32 messageBox(const QString& text, qint32 style, const QString& title) = 0;
    // The same box, closed as by its default button once it has stood `ms`: a box telling
    // of what is already kept must not hold up what waits on it for longer. Here at once,
    // through messageBox.
    virtual qint32 messageBoxStandingAtMost(const QString& text, qint32 style, const QString& title, int ms);
    // A box that holds no call up while it waits: it is modal to the whole program, but what
    // the program was doing goes on, and `answered` gets the answer when it closes. Here at
    // once, through messageBox.
    virtual void showBox(const QString& text, qint32 style, const QString& title, std::function<void(qint32)> answered);
    // nullopt when the user cancels.
    virtual std::optional<QString> inputBox(const QString& text, const QString& title, const QString& defaultValue) = 0;
    // Whether a box can be shown now; a box asked for anyway answers its default button.
    virtual bool canShowBoxes() const { return true; }
    // Whether anybody sees a box shown now: on a platform that draws nowhere (offscreen,
    // minimal) nobody does, so a batch run tells on standard error what it would show.
    virtual bool boxesSeen() const;
    // Whether a modal form can be seen, so that waiting for its answer makes sense; one that
    // cannot is told on standard error (tellFormNotShown) and not shown.
    virtual bool formsSeen() const { return true; }
    // A text box; masked shows each character as a dot (a password or pass phrase).
    virtual InputAnswer askText(const QString& text, const QString& title, const QString& defaultValue, bool masked);
    // Closes the boxes of this title that stand, each as by its default button: a box that
    // tells of what has ended must not stand as if it still held.
    virtual void closeBoxes(const QString& title);
};

// The service in use; the Qt dialogs when a widget application runs, else the default-button answers.
Service& service();
// For a small program a person or a script may start with no display: from now on a box
// of the Qt dialogs on a platform that draws nowhere is told on standard error and
// answered at once by its default button (an input box by its default text), not waited for.
void answerUnseenBoxes();
// Installs a service for the life of the guard (tests, the editor's start-up).
class ServiceOverride {
public:
    explicit ServiceOverride(Service& replacement);
    ~ServiceOverride();
    ServiceOverride(const ServiceOverride&) = delete;
    ServiceOverride& operator=(const ServiceOverride&) = delete;

private:
    Service* m_previous;
};

// Answers from a script, in order, and records every box shown; an exhausted script
// answers with the default button.
class Scripted : public Service {
public:
    struct Shown {
        QString text;
        qint32 style;
        QString title;
        bool masked = false;
        bool heldNothingUp = false;  // shown by showBox: what showed it went on
    };
    void answer(qint32 value) { m_answers.push_back(value); }
    void input(std::optional<QString> value) { m_inputs.push_back(std::move(value)); }
    // As a program run unattended: no box is shown (nor recorded).
    void setUnattended(bool unattended) { m_unattended = unattended; }
    const std::vector<Shown>& shown() const { return m_shown; }
    void clear() { m_shown.clear(); }

    qint32 messageBox(const QString& text, qint32 style, const QString& title) override;
    void showBox(const QString& text, qint32 style, const QString& title, std::function<void(qint32)> answered) override;
    std::optional<QString> inputBox(const QString& text, const QString& title, const QString& defaultValue) override;
    bool canShowBoxes() const override { return !m_unattended; }
    bool boxesSeen() const override { return !m_unattended; }
    InputAnswer askText(const QString& text, const QString& title, const QString& defaultValue, bool masked) override;
    void closeBoxes(const QString& title) override { m_closed.push_back(title); }
    // The titles closeBoxes was given, oldest first.
    const std::vector<QString>& closed() const { return m_closed; }

private:
    bool m_unattended = false;
    std::vector<QString> m_closed;
    std::deque<qint32> m_answers;
    std::deque<std::optional<QString>> m_inputs;
    std::vector<Shown> m_shown;
};

}  // namespace prompt
