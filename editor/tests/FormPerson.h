#pragma once
// The person at the screen for the forms the editor shows modally: each form a test
// expects, named by its title and a text it shows, is answered by a click on the button it
// names as the form comes up. Any other form is kept with what it read and closed by
// Escape, so that nothing waits on it; a road (`strict`) fails on it with what it read.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace editortest {

class FormPerson {
public:
    explicit FormPerson(bool strict = false) : m_strict(strict) {
        m_look.setInterval(20);
        QObject::connect(&m_look, &QTimer::timeout, [this] { look(); });
        m_look.start();
    }
    void setStrict(bool strict) { m_strict = strict; }
    // The next form of that title that shows `text` (patterns) is answered by a click on the
    // button of that object name.
    void expect(const QString& title, const QString& text, const QString& button) {
        m_expected.push_back({QRegularExpression(title), QRegularExpression(text), [button](QDialog&) { return button; }, false});
    }
    // Every such form is answered by a click on the button `respond` names (none where
    // `respond` answered it itself), which runs as the form stands on the screen.
    void answerEvery(const QString& title, const QString& text, std::function<QString(QDialog&)> respond) {
        m_expected.push_back({QRegularExpression(title), QRegularExpression(text), std::move(respond), true});
    }
    // The forms that showed, each as it read: its title, then its texts.
    const QStringList& shown() const { return m_shown; }
    void clear() { m_shown.clear(); }

    // What a form reads to a person: its labels, fields and boxes of text.
    static QStringList textsIn(const QWidget& form) {
        QStringList texts;
        for (const QWidget* widget : form.findChildren<QWidget*>()) {
            if (!widget->isVisible()) continue;
            QString text;
            if (const auto* label = qobject_cast<const QLabel*>(widget)) text = label->text();
            else if (const auto* field = qobject_cast<const QLineEdit*>(widget)) text = field->text();
            else if (const auto* box = qobject_cast<const QTextEdit*>(widget)) text = box->toPlainText();
            else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) text = plain->toPlainText();
            if (!text.isEmpty()) texts << text;
        }
        return texts;
    }

private:
    struct Expected {
        QRegularExpression title, text;
        std::function<QString(QDialog&)> respond;
        bool standing;
    };
    void look() {
        auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!form || !form->isVisible()) return;
        const QStringList texts = textsIn(*form);
        const QString reading = (QStringList{form->windowTitle()} + texts).join(QStringLiteral(" | "));
        if (m_shown.isEmpty() || m_shown.last() != reading) m_shown << reading;
        const auto reads = [&](const QRegularExpression& pattern) {
            return pattern.pattern().isEmpty() || std::any_of(texts.begin(), texts.end(), [&](const QString& t) { return pattern.match(t).hasMatch(); });
        };
        for (auto it = m_expected.begin(); it != m_expected.end(); ++it) {
            if (!it->title.match(form->windowTitle()).hasMatch() || !reads(it->text)) continue;
            const Expected expected = *it;
            const QString name = expected.respond(*form);
            auto* button = name.isEmpty() ? nullptr : form->findChild<QAbstractButton*>(name);
            const bool ready = button && button->isVisible() && button->isEnabled();
            // A person waits for the button to come up (a form that fills itself as it opens)
            // before clicking it, for a while.
            if (!name.isEmpty() && !ready && !expected.standing && ++m_waited < kPatience) return;
            m_waited = 0;
            if (!expected.standing) m_expected.erase(it);
            if (name.isEmpty()) return;  // answered as it stood
            if (ready) return click(*button);
            ADD_FAILURE() << "no button " << name.toStdString() << " on the form " << m_shown.last().toStdString();
            return escape(*form);
        }
        if (m_strict) ADD_FAILURE() << "a form the test never named: " << m_shown.last().toStdString();
        escape(*form);
    }
    static void click(QAbstractButton& button) {
        const QPointF at = QRectF(button.rect()).center();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, button.mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&button, &event);
        }
    }
    static void escape(QDialog& form) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&form, &press);
        if (form.isVisible()) form.reject();
    }

    static constexpr int kPatience = 250;  // looks, 20 ms apart
    bool m_strict;
    int m_waited = 0;
    QTimer m_look;
    std::vector<Expected> m_expected;
    QStringList m_shown;
};

}  // namespace editortest
