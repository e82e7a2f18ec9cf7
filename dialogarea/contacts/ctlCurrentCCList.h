#pragma once
// ctlCurrentCCList: the one-line panel under the header area that shows the dictation's CC
// list ("CC:" and the names). Any key pressed in it opens the contact dialog for the CC-list
// field, so the list is changed there; the text itself is locked.
#include "ContactLinks.h"

#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;

namespace forms {
class Control;
}

namespace contacts {

class ctlCurrentCCList : public QWidget {
public:
    static constexpr const char* kClassName = "QuillonMT.ctlCurrentCCList";
    explicit ctlCurrentCCList(ContactHost& host, QWidget* parent = nullptr);

    // The container's extender of the panel, which it takes when it adds the panel.
    void SetExtender(forms::Control& objExtender) { m_objExtender = &objExtender; }
    // Null (logged) before the container gave it.
    forms::Control* ControlExtender() const;
    QLineEdit* NameList() const { return m_txtCCList; }
    QFrame* Divider() const { return m_line1; }
    // Stretches the panel, its divider and its text box over the screen's width.
    void Init();
    bool Initialized() const { return m_bInitialized; }
    void txtCCList_KeyDown(qint16 nKeyCode, qint16 nShift);
    // The divider's end, in twips.
    double DividerX2() const { return m_dividerX2; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ContactHost& m_host;
    forms::Control* m_objExtender = nullptr;
    QLabel* m_label1 = nullptr;
    QLineEdit* m_txtCCList = nullptr;
    QFrame* m_line1 = nullptr;
    double m_dividerX2 = 12210;
    bool m_bInitialized = false;
};

}  // namespace contacts
