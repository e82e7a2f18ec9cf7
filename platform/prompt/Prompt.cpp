#include "Prompt.h"
#include "BoxesSeen.h"

#include "platform/keyboard/KeysWhereAimed.h"
#include "platform/win/Components.h"
#include "platform/win/Windows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <cstdio>

namespace prompt {

qint32 defaultAnswer(qint32 s) {
    const qint32 buttons = s & 7;
    const int index = (s & style::DefaultButton3) ? 2 : (s & style::DefaultButton2) ? 1 : 0;
    static const std::vector<std::vector<qint32>> sets{
        {answer::OK},
        {answer::OK, answer::Cancel},
        {answer::Abort, answer::Retry, answer::Ignore},
        {answer::Yes, answer::No, answer::Cancel},
        {answer::Yes, answer::No},
        {answer::Retry, answer::Cancel},
    };
    const auto& set = buttons < qint32(sets.size()) ? sets[buttons] : sets[0];
    return set[std::min<size_t>(index, set.size() - 1)];
}

qint32 Service::messageBoxStandingAtMost(const QString& text, qint32 s, const QString& title, int) {
    return messageBox(text, s, title);
}

void Service::showBox(const QString& text, qint32 s, const QString& title, std::function<void(qint32)> answered) {
    answered(messageBox(text, s, title));
}

InputAnswer Service::askText(const QString& text, const QString& title, const QString& defaultValue, bool) {
    if (!canShowBoxes()) return {InputOutcome::NotShown, {}};
    const auto value = inputBox(text, title, defaultValue);
    return value ? InputAnswer{InputOutcome::Entered, *value} : InputAnswer{InputOutcome::Cancelled, {}};
}

namespace {

// On a platform that draws nowhere (offscreen, minimal) nobody sees a box, and the program
// would wait on it without a sign: its text goes to standard error as well.
bool nobodySeesBoxes() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

}  // namespace

bool Service::boxesSeen() const { return !nobodySeesBoxes(); }

void Service::closeBoxes(const QString&) {}

bool boxesSeen() { return service().boxesSeen(); }

namespace {

// Told as every line a program writes there: each begins with the program's own name, the
// box's title and its text's line breaks within the one line.
void tellNotShown(const QString& kind, const QString& title, const QString& text, const QString& outcome) {
    QString said = text;
    said.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    const QByteArray line = (QCoreApplication::applicationName() + QStringLiteral(": [") + kind + QStringLiteral(" not shown on the ") +
                             QGuiApplication::platformName() + QStringLiteral(" platform] ") + title + QStringLiteral(": ") + said +
                             QStringLiteral(" (") + outcome + QStringLiteral(")\n"))
                                .toLocal8Bit();
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
}

void tellStandardError(const QString& title, const QString& text, const QString& waitingFor) {
    if (nobodySeesBoxes()) tellNotShown(QStringLiteral("box"), title, text, QStringLiteral("waiting for ") + waitingFor);
}

}  // namespace

void tellFormNotShown(const QWidget& form) {
    QStringList texts;
    for (const QWidget* child : form.findChildren<QWidget*>()) {
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(child)) text = label->text();
        else if (const auto* box = qobject_cast<const QTextEdit*>(child)) text = box->toPlainText();
        if (!text.trimmed().isEmpty()) texts << text.simplified();
    }
    tellNotShown(QStringLiteral("form"), form.windowTitle(), texts.join(QStringLiteral(" | ")),
                 QStringLiteral("not waited for"));
}

namespace {

bool& unseenBoxesAnswered() {
    static bool answered = false;
    return answered;
}

// A box is a modal window of the component that shows it, as a Windows box is, so the
// checks for an open modal window (may the session be paused now?) see it while it is up.
// Where its keys go, and where the keyboard goes when it closes, is the forms' keyboard rule.
void makeModalWindow(QDialog& box) { win::CreateWindowForObject(&box, QStringLiteral("#32770"), win::DS_MODALFRAME); }

int execAsModalWindow(QDialog& box) {
    makeModalWindow(box);
    return box.exec();
}

// A box closed as by a click of its default button, or by Escape where it has none.
void pressDefaultButton(QMessageBox& box) {
    if (QAbstractButton* button = box.defaultButton()) button->click();
    else box.reject();
}

// A box answered by a button's plain letter answers at once, as by its Alt key: in the
// toolkit's tenth of a second of a pressed look, the keys she typed on went to the box, and a
// letter of another button among them ("key" after "n") pressed that one.
class LetterAnsweredBox : public QMessageBox {
protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            for (QAbstractButton* button : buttons())
                if (QKeySequence::mnemonic(button->text()) == QKeySequence(Qt::ALT | Qt::Key(event->key()))) {
                    button->click();
                    return;
                }
        QMessageBox::keyPressEvent(event);
    }
};

// A message box made up as the Windows style asks: its buttons, icon, default button and
// the keys that answer it.
class MessageBox {
public:
    MessageBox(const QString& text, qint32 s, const QString& title) : m_set(choicesOf(s)), m_wanted(defaultAnswer(s)) {
        m_box.setWindowTitle(title);
        m_box.setText(text);
        const qint32 icon = s & 0x70;
        m_box.setIcon(icon == style::Critical ? QMessageBox::Critical
                      : icon == style::Question ? QMessageBox::Question
                      : icon == style::Exclamation ? QMessageBox::Warning
                      : icon == style::Information ? QMessageBox::Information
                                                   : QMessageBox::NoIcon);
        QMessageBox::StandardButtons all;
        for (const auto& c : m_set) all |= c.button;
        m_box.setStandardButtons(all);
        for (const auto& c : m_set)
            if (c.value == m_wanted) m_box.setDefaultButton(c.button);
        if (s & style::SystemModal) m_box.setWindowFlag(Qt::WindowStaysOnTopHint);
        QStringList names, keys;
        QString answered;
        for (const auto& c : m_set) {
            // Every button answers to Alt and a letter of its caption, as a box that takes the
            // keyboard is answered by its Alt keys whatever was typed on.
            QAbstractButton* button = m_box.button(c.button);
            if (!button->text().contains(u'&')) button->setText(QLatin1Char('&') + button->text());
            names << button->text().remove(u'&');
            keys << QKeySequence::mnemonic(button->text()).toString(QKeySequence::NativeText) + QLatin1Char(' ') + names.last();
            if (c.value == m_wanted) answered = names.last();
        }
        // A box that came while she typed takes none of her text keys: its last line names the
        // keys that answer it.
        m_box.setInformativeText(QStringLiteral("(") + keys.join(QStringLiteral(", ")) + QLatin1Char(')'));
        if (nobodySeesBoxes() && unseenBoxesAnswered()) {
            tellNotShown(QStringLiteral("box"), title, text, QStringLiteral("answered ") + answered + QStringLiteral(" at once"));
            m_answeredUnseen = true;
            return;
        }
        tellStandardError(title, text, names.join(QStringLiteral(", ")));
    }

    QDialog& dialog() { return m_box; }
    void pressDefault() { pressDefaultButton(m_box); }
    // Told on standard error and answered by its default button: not to be shown.
    bool answeredUnseen() const { return m_answeredUnseen; }
    qint32 wanted() const { return m_wanted; }
    qint32 answerOf(int pressed) const {
        for (const auto& c : m_set)
            if (c.button == QMessageBox::StandardButton(pressed)) return c.value;
        return m_wanted;
    }

private:
    struct Choice {
        QMessageBox::StandardButton button;
        qint32 value;
    };
    static const std::vector<Choice>& choicesOf(qint32 s) {
        static const std::vector<std::vector<Choice>> sets{
            {{QMessageBox::Ok, answer::OK}},
            {{QMessageBox::Ok, answer::OK}, {QMessageBox::Cancel, answer::Cancel}},
            {{QMessageBox::Abort, answer::Abort}, {QMessageBox::Retry, answer::Retry}, {QMessageBox::Ignore, answer::Ignore}},
            {{QMessageBox::Yes, answer::Yes}, {QMessageBox::No, answer::No}, {QMessageBox::Cancel, answer::Cancel}},
            {{QMessageBox::Yes, answer::Yes}, {QMessageBox::No, answer::No}},
            {{QMessageBox::Retry, answer::Retry}, {QMessageBox::Cancel, answer::Cancel}},
        };
        const qint32 buttons = s & 7;
        return buttons < qint32(sets.size()) ? sets[buttons] : sets[0];
    }

    const std::vector<Choice>& m_set;
    qint32 m_wanted;
    LetterAnsweredBox m_box;
    bool m_answeredUnseen = false;
};

class QtDialogs : public Service {
public:
    bool canShowBoxes() const override { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }
    bool formsSeen() const override { return !nobodySeesBoxes(); }

    qint32 messageBox(const QString& text, qint32 s, const QString& title) override {
        return messageBoxStandingAtMost(text, s, title, 0);
    }

    // `ms` 0: it stands until answered.
    qint32 messageBoxStandingAtMost(const QString& text, qint32 s, const QString& title, int ms) override {
        if (!canShowBoxes()) return defaultAnswer(s);
        MessageBox box(text, s, title);
        if (box.answeredUnseen()) return box.wanted();
        QTimer limit;
        if (ms > 0) {
            limit.setSingleShot(true);
            QObject::connect(&limit, &QTimer::timeout, &box.dialog(), [&box] { box.pressDefault(); });
            limit.start(ms);
        }
        return box.answerOf(execAsModalWindow(box.dialog()));
    }

    void showBox(const QString& text, qint32 s, const QString& title, std::function<void(qint32)> answered) override {
        if (!canShowBoxes()) return answered(defaultAnswer(s));
        auto box = std::make_shared<MessageBox>(text, s, title);
        if (box->answeredUnseen()) return answered(box->wanted());
        QDialog& dialog = box->dialog();
        makeModalWindow(dialog);
        dialog.setWindowModality(Qt::ApplicationModal);
        // What showed it went on: where it has nothing to decide (its OK alone), it stands in
        // no command's way.
        forms::givesWayToHerCommands(dialog);
        // The box is let go once its answer is given, from the event loop.
        QObject::connect(&dialog, &QDialog::finished, &dialog, [box, answered = std::move(answered)](int pressed) mutable {
            const qint32 value = box->answerOf(pressed);
            QMetaObject::invokeMethod(qApp, [box = std::move(box)] {}, Qt::QueuedConnection);
            answered(value);
        });
        dialog.show();
    }

    std::optional<QString> inputBox(const QString& text, const QString& title, const QString& defaultValue) override {
        if (!canShowBoxes()) return defaultValue;
        const InputAnswer answer = askText(text, title, defaultValue, false);
        if (answer.outcome != InputOutcome::Entered) return std::nullopt;
        return answer.text;
    }

    InputAnswer askText(const QString& text, const QString& title, const QString& defaultValue, bool masked) override {
        if (!canShowBoxes()) return {InputOutcome::NotShown, {}};
        if (nobodySeesBoxes() && unseenBoxesAnswered()) {
            tellNotShown(QStringLiteral("box"), title, text, QStringLiteral("not waited for"));
            return {InputOutcome::NotShown, {}};
        }
        QInputDialog box;
        box.setWindowTitle(title);
        box.setLabelText(text);
        box.setTextEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
        box.setTextValue(defaultValue);
        // Alt+O and Alt+C answer it as they do every other box.
        box.setOkButtonText(QStringLiteral("&OK"));
        box.setCancelButtonText(QStringLiteral("&Cancel"));
        tellStandardError(title, text, QStringLiteral("text"));
        return execAsModalWindow(box) == QDialog::Accepted ? InputAnswer{InputOutcome::Entered, box.textValue()}
                                                           : InputAnswer{InputOutcome::Cancelled, {}};
    }

    void closeBoxes(const QString& title) override {
        if (!qApp) return;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* box = dynamic_cast<LetterAnsweredBox*>(window);
            if (!box || !box->isVisible() || box->windowTitle() != title) continue;
            pressDefaultButton(*box);
        }
    }
};

Service*& current() {
    static QtDialogs dialogs;
    static Service* s = &dialogs;
    return s;
}

}  // namespace

Service& service() { return *current(); }

void answerUnseenBoxes() { unseenBoxesAnswered() = true; }

ServiceOverride::ServiceOverride(Service& replacement) : m_previous(current()) { current() = &replacement; }
ServiceOverride::~ServiceOverride() { current() = m_previous; }

qint32 Scripted::messageBox(const QString& text, qint32 s, const QString& title) {
    if (m_unattended) return defaultAnswer(s);
    m_shown.push_back({text, s, title});
    if (m_answers.empty()) return defaultAnswer(s);
    const qint32 value = m_answers.front();
    m_answers.pop_front();
    return value;
}

void Scripted::showBox(const QString& text, qint32 s, const QString& title, std::function<void(qint32)> answered) {
    const qint32 value = messageBox(text, s, title);
    if (!m_unattended) m_shown.back().heldNothingUp = true;
    answered(value);
}

std::optional<QString> Scripted::inputBox(const QString& text, const QString& title, const QString& defaultValue) {
    const InputAnswer answer = askText(text, title, defaultValue, false);
    if (answer.outcome == InputOutcome::NotShown) return defaultValue;
    if (answer.outcome == InputOutcome::Cancelled) return std::nullopt;
    return answer.text;
}

InputAnswer Scripted::askText(const QString& text, const QString& title, const QString& defaultValue, bool masked) {
    if (m_unattended) return {InputOutcome::NotShown, {}};
    m_shown.push_back({text, 0, title, masked});
    std::optional<QString> value = defaultValue;
    if (!m_inputs.empty()) {
        value = m_inputs.front();
        m_inputs.pop_front();
    }
    return value ? InputAnswer{InputOutcome::Entered, *value} : InputAnswer{InputOutcome::Cancelled, {}};
}

}  // namespace prompt
