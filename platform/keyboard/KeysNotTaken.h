#pragma once
// Keys the program kept out of the text the typist aimed them at (typed on through a box,
// typed while a dictation loaded or went up) are never dropped unseen: each run of them is
// told at once, with one bell, and shown in the status bar of every window that has one until
// she acts: a long run there by its count and its start, and whole where she reads it closer.
#include <QObject>
#include <QString>

class QKeyEvent;
class QLabel;
class QWidget;

namespace forms {

// How a kept key reads in a notice: its character, or the key's name in brackets.
QString keyAsTyped(const QKeyEvent& key);

// The label that shows the notice ("lblNotTaken"), in its warning colours, hidden.
QLabel* newNoticeLabel(QWidget& parent);

class KeysNotTaken final : public QObject {
    Q_OBJECT
public:
    // Keys kept within this long of the last one kept, for the same reason, add to its notice.
    static constexpr int kSameRunMs = 3000;
    // A run's notice is read in this long: a run for another reason that comes sooner is told
    // before it rather than in its place.
    static constexpr int kReadingMs = 2000;

    // The key was not taken, `why` (e.g. "while \"Quillon MT\" was up"): the run's notice
    // grows by it; a new run rings the bell once (forms::Beep, which a test can count).
    void keep(const QKeyEvent& key, const QString& why);
    // She acted once the notice had stood long enough to be read (a click, a key after a
    // pause), with no box up over it: it has been read, and goes.
    void actedOn();
    // What the notice says now, in one short line; empty once she has acted after reading it.
    QString notice() const { return m_notice; }
    // The same notice with every key of its runs, however long.
    QString whole() const { return m_whole; }

signals:
    void noticeChanged(const QString& notice);

private:
    void show();

    QString m_why, m_kept, m_notice, m_whole;
    // The notices still unread when this run began, as they read, told after it.
    QString m_earlier, m_earlierWhole;
    qint64 m_runAt = 0;
    qsizetype m_keys = 0;
    qint64 m_lastAt = 0;
};

// The program's one service.
KeysNotTaken& keysNotTaken();

}  // namespace forms
