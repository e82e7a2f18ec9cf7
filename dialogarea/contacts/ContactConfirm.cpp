// The contact-list control's name box, its OK and the stored value's contact fields.
#include "ctlContacts.h"
#include "ContactLayout.h"
#include "ContactNames.h"

#include "components/ArrayUtils/modArrayUtils.h"
#include "components/TextListKit/clsStringList.h"
#include "dialogarea/header/clsFieldValStrings.h"
#include "dialogarea/modCaseHeader.h"
#include "dialogarea/inputcontrols/IInputControlImpl.h"
#include "listbox/SuperListBox.h"
#include "platform/forms/MousePointer.h"
#include "platform/win/Input.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace contacts {

using trace::Procedure;

namespace {
constexpr qint16 kEnter = 13, kTab = 9, kPageUp = 33, kPageDown = 34, kUp = 38, kDown = 40;

void trace(const QString& source, const QString& message) { modAppTrace::GlobalTrace(source, message); }

bool isNavigationKey(qint16 nKeyCode) {
    return nKeyCode == kDown || nKeyCode == kUp || nKeyCode == kPageDown || nKeyCode == kPageUp;
}

}  // namespace

bool ctlContacts::forwardKeys(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (modCaseHeader::IsCancelKey(*event)) {
        if (event->type() == QEvent::KeyPress) cmdCancel_Click();
        return true;
    }
    if (watched != m_txtName && watched != m_cmdHelp) return false;
    const qint16 nKeyCode = qint16(win::virtualKeyFromQtKey(key->key(), key->modifiers()));
    const qint16 nShift = shiftState(key->modifiers());
    if (watched == m_cmdHelp) {
        if (event->type() == QEvent::KeyPress) cmdHelp_KeyDown(nKeyCode, nShift);
        return nKeyCode == kTab && nShift == 0;
    }
    if (event->type() == QEvent::KeyPress) {
        txtName_KeyDown(nKeyCode, nShift);
        // The list box, not the name box, moves on the navigation keys.
        return isNavigationKey(nKeyCode);
    }
    txtName_KeyUp(nKeyCode, nShift);
    return false;
}

void ctlContacts::setListIndex(qint32 lIndex) { m_lstNames->setListIndex(qint16(lIndex)); }

void ctlContacts::txtName_KeyDown(qint16 nKeyCode, qint16 nShift) {
    Procedure proc(ctlAt("txtName_KeyDown"));
    proc.topLevel([&] {
        trace(proc.source(), QStringLiteral("Keycode = %1").arg(nKeyCode));
        const qint32 index = m_lstNames->ListIndex(), count = m_lstNames->ListCount();
        switch (nKeyCode) {
        case kEnter: AddEntryAndResetTextBox(); break;
        case kDown:
            if (index < count - 1) setListIndex(index + 1);
            break;
        case kUp:
            if (index > 0) setListIndex(index - 1);
            break;
        case kPageDown: setListIndex(index + 8 < count - 1 ? index + 8 : count - 1); break;
        case kPageUp: setListIndex(index - 8 > 0 ? index - 8 : 0); break;
        default:
            if (m_host.isShortCut(nKeyCode, nShift)) m_host.HandleShortCut(nKeyCode, nShift);
        }
    });
    forms::restoreDefaultPointer();
}

void ctlContacts::txtName_KeyUp(qint16 nKeyCode, qint16 nShift) {
    Q_UNUSED(nShift);
    Procedure proc(ctlAt("txtName_KeyUp"));
    proc.topLevel([&] {
        trace(proc.source(), QStringLiteral("Keycode = %1").arg(nKeyCode));
        if (isNavigationKey(nKeyCode)) {
            m_txtName->setText(highlightedRow());
            m_txtName->setSelection(0, m_txtName->text().size());
        } else {
            RefreshListBoxSel();
        }
        m_lstNames->setToolTip(highlightedRow());
    });
    forms::restoreDefaultPointer();
}

void ctlContacts::RefreshListBoxSel() {
    Procedure proc(ctlAt("RefreshListBoxSel"));
    proc.logged([&] {
        if (m_txtName->text().isEmpty() || !m_objStringList) {
            setListIndex(0);
        } else {
            QString sTyped = m_txtName->text();
            setListIndex(m_objStringList->lfnFirstMatchingPrefix(sTyped));
        }
        m_lstNames->setTopIndex(m_lstNames->ListIndex());
    });
}

void ctlContacts::lstNames_Click() {
    Procedure proc(ctlAt("lstNames_Click"));
    proc.topLevel([&] { m_lstNames->setToolTip(highlightedRow()); });
    forms::restoreDefaultPointer();
}

void ctlContacts::lstNames_DblClick() {
    AddEntryAndResetTextBox();
    forms::restoreDefaultPointer();
}

void ctlContacts::cmdHelp_KeyDown(qint16 nKeyCode, qint16 nShift) {
    Procedure proc(ctlAt("cmdHelp_KeyDown"));
    proc.logged([&] {
        if (nKeyCode == kTab && nShift == 0) CycleToFirstTab.fire();
    });
}

void ctlContacts::SelectInputBox(const QString& sInsertText) {
    Procedure proc(ctlAt("SelectInputBox"));
    proc.logged([&] {
        trace(proc.source(), QStringLiteral("InsertionText: ") + sInsertText);
        m_txtName->setText(sInsertText + m_txtName->text());
        m_txtName->setCursorPosition(m_txtName->text().size());
        RefreshListBoxSel();
        m_txtName->setFocus();
    });
}

void ctlContacts::cmdOK_Click() {
    Procedure proc(ctlAt("cmdOK_Click"));
    proc.topLevel([&] {
        AddNewContactHoldNotes();
        if (!m_objRegion) {
            AddEntryAndResetTextBox();
            return;
        }
        const std::unique_ptr<clsFieldValStrings> values = SelectedFieldValues();
        forms::setBusyPointer();
        const bool bIsCCList = m_objRegion->IsCCList();
        if (!m_objInputControlImpl) rt::raise(rt::err::ObjectNotSet);
        if (!bIsCCList) m_objInputControlImpl->InitValue(qint32(FieldValueType::displayAs), values->item(QStringLiteral("1"))->Value());
        m_objInputControlImpl->Fire_ValueChanged(*values, !bIsCCList);
        m_txtName->clear();
        Hide();
        bool bNo = false;
        Changed.fire(bNo);
    });
    forms::restoreDefaultPointer();
}

std::unique_ptr<clsFieldValStrings> ctlContacts::SelectedFieldValues() const {
    Procedure proc(ctlAt("SelectedFieldValues"));
    return proc.inner([&] {
        auto values = std::make_unique<clsFieldValStrings>();
        const qint32 n = m_lstCurrentContacts->count() - 1;
        values->Add(FieldValueString(n, *m_lstCurrentContacts), FieldValueType::SaveAs);
        values->Add(FieldValueString(n, *m_lstDisplayedCurrentContacts), FieldValueType::DisplayLongAs);
        values->Add(FieldValueString(n, *m_lstShortDisplay), FieldValueType::displayAs);
        return values;
    });
}

QString ctlContacts::FieldValueString(qint32 n, const QListWidget& list) const {
    QStringList rows;
    for (qint32 i = 0; i <= n && i < list.count(); ++i) rows << list.item(i)->text();
    return JoinFieldValues(rows);
}

void ctlContacts::AddNewContactHoldNotes() {
    Procedure proc(ctlAt("AddNewContactHoldNotes"));
    proc.topLevel([&] {
        if (!m_host.SessionSettings().PendDocumentsWithNewContact()) {
            trace(proc.source(), QStringLiteral("PendDocuments = FALSE"));
            return;
        }
        if (m_audtNewContacts.empty()) return;
        trace(proc.source(), QStringLiteral("PendDocuments = TRUE"));
        for (const udtNewContact& contact : m_audtNewContacts) {
            Procedure one(ctlAt("AddNewContactHoldNotes"));
            one.ignoring([&] {
                trace(proc.source(), QStringLiteral("Adding new contact pending note:\r\n") + contact.sContactHoldNote);
                ContactState* state = m_host.StateMain();
                if (!state) rt::raise(rt::err::ObjectNotSet);
                state->AddNewContactHoldNote(m_host.CurrentUtteranceID(), contact.sContactHoldNote, contact.sContactText);
            });
        }
    });
}

qint32 ctlContacts::lfnContactRowOf(const QString& sLine) const {
    QString sTarget = sLine;
    qint32 k = m_objStringList->lfnMatch(sTarget, false);
    trace(ctlAt("GetCorrespondingContactFields"), QStringLiteral("Index from lfnMatch: %1").arg(k));
    if (k >= 0) return k;
    k = m_objStringList->lfnFirstMatchingPrefix(sTarget);
    trace(ctlAt("GetCorrespondingContactFields"), QStringLiteral("Index from firstmatching prefix: %1").arg(k));
    // The prefix search answers a neighbour when no name begins with the line: that is no match.
    const QString sName = m_lstNames->List(qint16(k));
    if (sLine.isEmpty() || modArrayUtils::lfnComparePrefixes(QStringView(sName).left(sLine.size()), sLine) != 0) return -1;
    return k;
}

void ctlContacts::GetCorrespondingContactFields(const QString& sSearchVal, QString& sDisplayLongAs, QString& sDisplayAs,
                                                QString& sSaveAs) {
    Procedure proc(ctlAt("GetCorrespondingContactFields"));
    proc.inner([&] {
        trace(proc.source(), QStringLiteral("Search val: ") + sSearchVal);
        if (!m_objStringList) rt::raise(rt::err::ObjectNotSet);
        const QStringList lines = sSearchVal.split(QLatin1Char('\n'));
        for (qint32 i = 0; i < lines.size(); ++i) {
            const QString& e = lines[i];
            QString sDisplay, sLong, sSave;
            if (SplitStoredPair(e, sDisplay, sSave)) {
                sLong = sDisplay;
            } else {
                const qint32 k = lfnContactRowOf(e);
                if (k < 0) {
                    trace(proc.source(), QStringLiteral("Quillon was unable to retrieve contact information for long display value %1: ")
                                                 .arg(i) +
                                             e);
                } else if (const qint32 id = CurrentLongnameContactID(k); id >= 0) {
                    GetDisplayText(sDisplay, sSave, id, true);
                    sLong = e;
                }
            }
            AppendLine(sDisplayLongAs, sLong, i);
            AppendLine(sDisplayAs, sDisplay, i);
            AppendLine(sSaveAs, sSave, i);
        }
        trace(proc.source(), QStringLiteral("Corresponding contact info: \r\nDisplayLongAs: ") + sDisplayLongAs +
                                 QStringLiteral("\r\nDisplayAs: ") + sDisplayAs + QStringLiteral("\r\nSaveAs: ") + sSaveAs);
    });
}

QString ctlContacts::CurrentContactType() const {
    Procedure proc(ctlAt("CurrentContactType"));
    return proc.logged([&] { return m_objRegion ? QString::number(m_objRegion->fieldTypeID()) : QStringLiteral("0"); });
}

qint32 ctlContacts::NumEntries() const { return m_lstDisplayedCurrentContacts->count(); }

}  // namespace contacts
