// The list side of the combo-list control: the shared drop-down list box, type-ahead, the
// scroll keys and the list box's own events.
#include "FieldControls.h"
#include "TextBoxHub.h"
#include "clsICEComboListbox.h"
#include "dialogarea/modCaseHeader.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Control.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QLineEdit>
#include <QTimer>

namespace inputcontrols {

using trace::Procedure;

namespace {
// kAltBit is tested in the shift mask and kAltKey compared with the key code: with Alt held,
// another key arrives under its own code with bit 4 set.
constexpr qint16 kAltBit = 4, kAltKey = 18, kHome = 36, kEnd = 35;
constexpr qint16 kUp = 38, kDown = 40, kPageUp = 33, kPageDown = 34;
// Twips of combo-box height per visible list entry.
constexpr double kTwipsPerEntry = 26.25;

QString at(const QString& name) { return QStringLiteral("clsICEComboListbox.") + name; }
bool IsHomeOrEndKey(qint16 nKeyCode) { return nKeyCode == kHome || nKeyCode == kEnd; }
}  // namespace

// Puts the shared list under this combo box and shows it. In the grid the place is worked out
// again at each call, as Display can lay the box over another cell; on the form Init has worked it
// out once.
void clsICEComboListbox::ShowListBox() {
    Procedure proc(at(QStringLiteral("ShowListBox")));
    proc.inner([&] {
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Entering sub"));
        if (m_bDisplayedFromGrid) PlaceListBox();
        // Closes a list that another field left open. Skipped when this list is already up, so
        // that typing does not hide and show it again at each key.
        if (!m_lstSearchEntries->Visible()) m_objSearchList->HideAllListBoxes();
        m_lstSearchEntries->setTop(m_sngListTop);
        m_lstSearchEntries->setLeft(m_sngListLeft + 40);
        m_lstSearchEntries->setWidth(float(m_ComboBox->Width()));
        m_objSearchList->ShowListBox();
    });
}

// Ends with the focus in the combo box, wherever it was before, so callers need not set it
// themselves.
void clsICEComboListbox::HideListBox() {
    Procedure proc(at(QStringLiteral("HideListBox")));
    proc.inner([&] {
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Entering sub"));
        m_lstSearchEntries->setVisible(false);
        focusCombo();
    });
}

// Moves the list to the entry that DescriptionIndex finds for the combo text, without firing a
// value. Empty text selects entry 0.
void clsICEComboListbox::UpdateListSelection(bool bSkipFocus) {
    Procedure proc(at(QStringLiteral("UpdateListSelection")));
    proc.inner([&] {
        const qint32 selStart = combo().lineEdit() ? combo().lineEdit()->cursorPosition() : 0;
        const QString text = combo().Text();
        m_lstSearchEntries->setListIndex(text.isEmpty() ? 0 : qint16(m_objSearchList->DescriptionIndex(text)));
        const qint16 index = m_lstSearchEntries->ListIndex();
        // The list scrolls only when more entries are left from the selected one than the height
        // allows. With a height of 315 twips the limit is 12: of 100 entries, index 50 leaves 50
        // and becomes the top line, while index 95 leaves 5 and the top line stays. Without a
        // selection the list shows its start.
        if (index < 0)
            m_lstSearchEntries->setTopIndex(0);
        else if (double(m_lstSearchEntries->ListCount() - index) > m_ComboBox->Height() / kTwipsPerEntry)
            m_lstSearchEntries->setTopIndex(index);
        m_lstSearchEntries->Refresh();
        if (bSkipFocus) return;
        // The caret stays where it was, and the detour is not the user leaving the field.
        focusCombo();
        // Needed because m_ComboBox_GotFocus selects the whole text, and the next typed character
        // would then replace it.
        if (combo().lineEdit()) combo().lineEdit()->setCursorPosition(selStart);
    });
}

// Shows the selected entry in the combo box without committing it: unlike UpdateValues, it does
// not fire ValueChanged. Without a selection, text and focus stay as they are.
void clsICEComboListbox::TransferCurListEntry() {
    Procedure proc(at(QStringLiteral("TransferCurListEntry")));
    proc.inner([&] {
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Entering sub"));
        const qint16 index = m_lstSearchEntries->ListIndex();
        if (index < 0) return;
        combo().setText(m_lstSearchEntries->List(index));
        focusCombo();
    });
}

bool clsICEComboListbox::SelectionMatchesComboText() {
    Procedure proc(at(QStringLiteral("SelectionMatchesComboText")));
    bool answer = true;
    proc.logged([&] {
        const qint16 index = m_lstSearchEntries->ListIndex();
        if (index < 0) {
            answer = false;
            return;
        }
        const QString text = combo().Text();
        // Only the typed length is compared, so "smi" matches "Smith" but "smithy" does not. Empty
        // text matches whichever entry is selected.
        answer = m_lstSearchEntries->List(index).left(text.size()).compare(text, Qt::CaseInsensitive) == 0;
    });
    return answer;
}

void clsICEComboListbox::HandleScrollKey(qint16 nKeyCode) {
    Procedure proc(at(QStringLiteral("HandleScrollKey")));
    proc.logged([&] {
        // Acts on the first call after the combo box is made and on every second one after it.
        m_bHandleScrollKey = !m_bHandleScrollKey;
        if (m_bHandleScrollKey) return;
        const qint32 index = m_lstSearchEntries->ListIndex();
        const qint32 last = m_lstSearchEntries->ListCount() - 1;
        // A page is 8 entries and stops at the ends: with 10 entries (last = 9), Page Down takes 3
        // to 9 and Page Up takes 5 to 0. Down from no selection (-1) goes to entry 0. Keys not
        // tested here leave the index unchanged.
        qint32 next = index;
        if (nKeyCode == kDown && index < last) next = index + 1;
        if (nKeyCode == kUp && index > 0) next = index - 1;
        if (nKeyCode == kPageUp) next = index - 8 > 0 ? index - 8 : 0;
        if (nKeyCode == kPageDown) next = index + 8 < last ? index + 8 : last;
        if (nKeyCode == kDown) modAppTrace::GlobalTrace(proc.source(), QStringLiteral("ListIndex before = %1").arg(index));
        m_lstSearchEntries->setListIndex(qint16(next));
        if (nKeyCode == kDown) modAppTrace::GlobalTrace(proc.source(), QStringLiteral("ListIndex after = %1").arg(next));
    });
}

void clsICEComboListbox::m_ComboBox_DropDown() {
    Procedure proc(at(QStringLiteral("m_ComboBox_DropDown")));
    proc.logged([&] {
        if (!m_objInputControlImpl) return;
        const bool bVisible = m_lstSearchEntries->Visible();
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Entering sub.  Hiding Listbox: ") + (bVisible ? "True" : "False"));
        // The combo box's own popup is closed at once; the shared list takes its place, and the
        // arrow opens and closes that list in turn.
        combo().hidePopup();
        if (bVisible) {
            TransferCurListEntry();
            HideListBox();
            return;
        }
        // Tells the delayed m_ComboBox_LostFocus below that the list was opened by the arrow.
        // Without it that call would compare the combo text with the list and could show the
        // mismatch message.
        m_bDropDownClicked = true;
        ShowListBox();
        // The focus passes through the list and back once the event loop runs again.
        QTimer::singleShot(0, m_combo, [this] {
            // TearDown clears m_combo without deleting the combo box, so the delayed call can find
            // it null.
            if (!m_combo) return;
            m_ComboBox_LostFocus();
            focusCombo();
        });
    });
}

void clsICEComboListbox::m_ComboBox_KeyDown(qint16 nKeyCode, qint16 nShift) {
    Procedure proc(at(QStringLiteral("m_ComboBox_KeyDown")));
    proc.logged([&] {
        if (m_objInputControlImpl) comboKeyDown(nKeyCode, nShift);
    });
}

void clsICEComboListbox::m_ComboBox_KeyUp(qint16 nKeyCode, qint16 nShift) {
    Procedure proc(at(QStringLiteral("m_ComboBox_KeyUp")));
    proc.logged([&] {
        if (m_objInputControlImpl) comboKeyUp(nKeyCode, nShift);
    });
}

void clsICEComboListbox::comboKeyDown(qint16 nKeyCode, qint16 nShift) {
    const QString source = at(QStringLiteral("m_ComboBox_KeyDown"));
    modCaseHeader::LogKeyStroke(QStringLiteral("Entering & ") + m_sKeyLogName + QStringLiteral("_KeyDown"), nKeyCode, nShift);
    m_bKeyDownReceived = true;
    // Once set, the flag holds until comboKeyUp sees a key other than Alt or the combo box loses
    // the focus; later key-downs do not clear it.
    if (!m_bReceivedKeyWithAlt) {
        m_bReceivedKeyWithAlt = (nShift & kAltBit) != 0;
        modAppTrace::GlobalTrace(source, QStringLiteral("Set ReceivedKeyWithAlt = ") + (m_bReceivedKeyWithAlt ? "True" : "False"));
    }
    if (modCaseHeader::IsHotKey(nKeyCode)) return;
    if (modCaseHeader::isShortCut(nKeyCode, nShift)) {
        // The list closes without committing its entry, then the shortcut acts.
        HideListBox();
        modCaseHeader::HandleShortCut(nKeyCode, nShift);
        return;
    }
    // With the list closed a scroll key moves nothing here; its key-up opens the list.
    if (!m_lstSearchEntries->Visible()) return;
    if (modCaseHeader::IsScrollKey(nKeyCode, nShift)) HandleScrollKey(nKeyCode);
    modAppTrace::GlobalTrace(source, QStringLiteral("Exiting sub"));
}

void clsICEComboListbox::comboKeyUp(qint16 nKeyCode, qint16 nShift) {
    const QString source = at(QStringLiteral("m_ComboBox_KeyUp"));
    modCaseHeader::LogKeyStroke(QStringLiteral("Entering & ") + m_sKeyLogName + QStringLiteral("_KeyUp"), nKeyCode, nShift);
    // A key-up without a key-down seen here belongs to a key pressed in another control, such as
    // the one that moved the focus in.
    if (!m_bKeyDownReceived) return;
    m_bKeyDownReceived = false;
    // With Alt held and D pressed, the key-up of D ends here and clears the flag, so D does not
    // open the list. The key-up of Alt that follows stops at the test above, as no key-down is
    // pending any more.
    if (m_bReceivedKeyWithAlt && nKeyCode != kAltKey) {
        modAppTrace::GlobalTrace(source, QStringLiteral("Releasing m_bReceivedKeyWithAlt. Keyup: %1, %2").arg(nKeyCode).arg(nShift));
        m_bReceivedKeyWithAlt = false;
        return;
    }
    if (modCaseHeader::RetrieveValue(nKeyCode)) {
        m_objInputControlImpl->Fire_Reset();
        HideListBox();
    } else if (modCaseHeader::EraseKeyCode(nKeyCode)) {
        // A required field keeps its text and the user is told; otherwise the emptied text is
        // fired at once as an empty value. The list closes in both cases.
        if (m_objInputControlImpl->ValueRequired()) {
            ShowRequiredFieldMessage(m_lblLabel ? m_lblLabel->Text() : QString());
        } else {
            combo().setText(QString());
            m_objInputControlImpl->Fire_ValueChanged(FieldValue(QString()), true);
        }
        HideListBox();
    } else if (modCaseHeader::IsEnterKey(nKeyCode)) {
        // Enter commits only from an open list; with the list closed it fires nothing.
        if (m_lstSearchEntries->Visible()) {
            UpdateValues(true, true);
            HideListBox();
        }
    } else if (modCaseHeader::IsScrollKey(nKeyCode, nShift)) {
        // If the list was open, the key-down may already have moved the selection. The entry now
        // selected is shown in the combo box but not yet committed.
        ShowListBox();
        TransferCurListEntry();
    } else if (!IsHomeOrEndKey(nKeyCode) && !(nShift & kAltBit)) {
        // The remaining keys count as typing: the list opens and its selection follows the text.
        ShowListBox();
        UpdateListSelection(false);
    }
    modAppTrace::GlobalTrace(source, QStringLiteral("Exiting sub"));
}

// m_ComboBox_GotFocus writes the name into the Tag. Both pointers are null after TearDown, which
// counts as not owning the list.
bool clsICEComboListbox::ownsListBox() const { return m_lstSearchEntries && m_ComboBox && m_lstSearchEntries->Tag == m_ComboBox->Name(); }

void clsICEComboListbox::listenToListBox() {
    SuperListBox& list = *m_lstSearchEntries;
    // Wraps the handlers that take no key. Ownership and hub are tested when the event arrives,
    // not when subscribing, because the shared list passes from one combo box to another as the
    // focus moves.
    const auto handler = [this](const char* name, std::function<void(const QString&)> body) {
        return [this, name, body] {
            if (!ownsListBox() || !m_objInputControlImpl) return;
            Procedure proc(at(QStringLiteral("m_lstSearchEntries_") + QLatin1String(name)));
            proc.logged([&] { body(proc.source()); });
        };
    };
    const auto commit = [this] {
        UpdateValues(true, true);
        HideListBox();
    };
    m_subscriptions.push_back(list.GotFocus.subscribe(handler("GotFocus", [](const QString& s) { modAppTrace::GlobalTrace(s, QStringLiteral("Entering sub")); })));
    m_subscriptions.push_back(list.LostFocus.subscribe(handler("LostFocus", [this](const QString& s) {
        m_bMouseDownInList = false;
        modAppTrace::GlobalTrace(s, QStringLiteral("Entering sub"));
    })));
    m_subscriptions.push_back(list.MouseDown.subscribe(handler("MouseDown", [this](const QString& s) {
        modAppTrace::GlobalTrace(s, QStringLiteral("User clicked on listbox"));
        m_bMouseDownInList = true;
    })));
    m_subscriptions.push_back(list.MouseUp.subscribe(handler("MouseUp", [this, commit](const QString& s) {
        // A release commits only if the press was in the list too. The flag is also dropped when
        // the list loses the focus or the combo box gains it, so an unfinished press cannot commit
        // later.
        if (!m_bMouseDownInList) return;
        m_bMouseDownInList = false;
        modAppTrace::GlobalTrace(s, QStringLiteral("User released the mouse in the listbox"));
        commit();
    })));
    m_subscriptions.push_back(list.DblClick.subscribe(handler("DblClick", [commit](const QString& s) {
        modAppTrace::GlobalTrace(s, QStringLiteral("Entering sub"));
        commit();
    })));
    m_subscriptions.push_back(list.KeyDown.subscribe([this, commit](qint16 nKeyCode, qint16 nShift) {
        if (!ownsListBox() || !m_objInputControlImpl) return;
        Procedure proc(at(QStringLiteral("m_lstSearchEntries_KeyDown")));
        proc.logged([&] {
            if (modCaseHeader::isShortCut(nKeyCode, nShift)) {
                // A shortcut pressed in the list commits the selected entry first, unlike one
                // pressed in the combo box, which only closes the list.
                commit();
                modCaseHeader::HandleShortCut(nKeyCode, nShift);
                return;
            }
            if (modCaseHeader::IsEnterKey(nKeyCode)) {
                commit();
            } else if (!modCaseHeader::IsScrollKey(nKeyCode, nShift)) {
                // Typing goes on in the combo box: the focus moves first, then the key is handled
                // as if pressed there. comboKeyDown also sets m_bKeyDownReceived, without which
                // comboKeyUp would ignore the key's release.
                focusCombo();
                comboKeyDown(nKeyCode, nShift);
            }
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Exiting sub. ListIndex = %1").arg(m_lstSearchEntries->ListIndex()));
        });
    }));
    m_subscriptions.push_back(list.KeyUp.subscribe([this](qint16 nKeyCode, qint16 nShift) {
        if (!ownsListBox() || !m_objInputControlImpl) return;
        Procedure proc(at(QStringLiteral("m_lstSearchEntries_KeyUp")));
        proc.logged([&] {
            // Shortcuts and Enter were dealt with at key-down, so their release must not reach
            // comboKeyUp and count as a second keystroke.
            if (modCaseHeader::IsHotKey(nKeyCode) || modCaseHeader::isShortCut(nKeyCode, nShift) || modCaseHeader::IsEnterKey(nKeyCode)) return;
            if (!modCaseHeader::IsScrollKey(nKeyCode, nShift)) {
                focusCombo();
                comboKeyUp(nKeyCode, nShift);
            }
        });
    }));
}

}  // namespace inputcontrols
