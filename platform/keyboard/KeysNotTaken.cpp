#include "KeysNotTaken.h"
#include "KeyTime.h"

#include "platform/bell/Bell.h"

#include <QApplication>
#include <QLabel>
#include <QKeyEvent>
#include <QKeySequence>

namespace forms {
namespace {
// A longer run is told in the status bar's one line by its count and its start; the notice
// read whole (its tip, the box its click shows) holds every key.
constexpr qsizetype kToldWhole = 60;
}  // namespace

QString keyAsTyped(const QKeyEvent& key) {
    const QString text = key.text();
    // A command's chord is named with its keys held: "[Alt+N]", not the letter it would type.
    const Qt::KeyboardModifiers chord = key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!chord && !text.isEmpty() && text.at(0) >= QLatin1Char(' ') && text.at(0) != QChar(0x7f)) return text;
    const Qt::KeyboardModifiers held = chord ? key.modifiers() & ~Qt::KeypadModifier : Qt::NoModifier;
    return QLatin1Char('[') + QKeySequence(QKeyCombination(held, Qt::Key(key.key()))).toString(QKeySequence::NativeText) + QLatin1Char(']');
}

QLabel* newNoticeLabel(QWidget& parent) {
    auto* label = new QLabel(&parent);
    label->setObjectName(QStringLiteral("lblNotTaken"));
    label->setAutoFillBackground(true);
    QPalette warning = label->palette();
    warning.setColor(QPalette::Window, QColor(0xff, 0xf0, 0xa0));
    warning.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(warning);
    label->setContentsMargins(4, 0, 4, 0);
    label->hide();
    return label;
}

void KeysNotTaken::keep(const QKeyEvent& key, const QString& why) {
    const qint64 now = nowMs();
    const bool newRun = m_kept.isEmpty() || why != m_why || now - m_lastAt > kSameRunMs;
    if (newRun) {
        // A notice shown too briefly to be read stays, after the new run: the notice opens with
        // what she typed last, as a reader of its start looks for it.
        const bool unread = !m_notice.isEmpty() && now >= m_runAt && now - m_runAt < kReadingMs;
        m_earlier = unread ? m_notice : QString();
        m_earlierWhole = unread ? m_whole : QString();
        m_kept.clear();
        m_keys = 0;
        m_why = why;
        m_runAt = now;
        Beep();
    }
    m_lastAt = now;
    m_kept += keyAsTyped(key);
    ++m_keys;
    show();
}

void KeysNotTaken::show() {
    const QString told = QStringLiteral("Not taken (typed %1): ").arg(m_why);
    const QString whole = QStringLiteral("\"%1\"").arg(m_kept);
    m_notice = told + (m_kept.size() <= kToldWhole ? whole
                                                    : QStringLiteral("%1 keys, from \"%2...\"").arg(m_keys).arg(m_kept.left(kToldWhole / 2)));
    m_whole = told + whole;
    if (!m_earlier.isEmpty()) {
        m_notice += QStringLiteral("; ") + m_earlier;
        m_whole += QStringLiteral("; ") + m_earlierWhole;
    }
    emit noticeChanged(m_notice);
}

void KeysNotTaken::actedOn() {
    if (m_notice.isEmpty() || nowMs() - m_lastAt < kReadingMs) return;
    // Her answer to a box is no reading of the notice behind it, which she cannot reach (its
    // tip, its click) until the box has gone.
    if (QApplication::activeModalWidget()) return;
    m_notice.clear();
    m_whole.clear();
    m_earlier.clear();
    m_earlierWhole.clear();
    m_kept.clear();
    emit noticeChanged(m_notice);
}

KeysNotTaken& keysNotTaken() {
    static KeysNotTaken* service = new KeysNotTaken;
    return *service;
}

}  // namespace forms
