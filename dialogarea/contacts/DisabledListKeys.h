#pragma once
// The contact list shown disabled (in a review) holds the keyboard itself: nothing in it takes
// a key, so her letters there are kept out and told, never handed on to the report, and its
// Escape leaves it as the status bar's Alt+Shift+Q does, back to the review's grid.
#include <QObject>

class QWidget;

namespace contacts {

class ContactHost;

class DisabledListKeys final : public QObject {
public:
    DisabledListKeys(ContactHost& host, QWidget& list);
    // The list shows; disabled, it takes the keyboard.
    void shown(bool bEnabled);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ContactHost& m_host;
    QWidget& m_list;
    bool m_disabled = false;
};

}  // namespace contacts
