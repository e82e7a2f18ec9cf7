#include "clsICEFreeText.h"

#include "ControlEvents.h"
#include "FieldControls.h"
#include "TextBoxHub.h"
#include "dialogarea/clsContainerForm.h"
#include "dialogarea/modCaseHeader.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Control.h"
#include "platform/forms/Form.h"
#include "platform/keyboard/KeysWhereAimed.h"
#include "platform/runtime/Error.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QLineEdit>

namespace inputcontrols {

using trace::Procedure;

namespace {
constexpr qint16 kShiftKey = 16, kAltKey = 18, kKeyP = 80, kKeyU = 85, kAltShift = 5, kCtrlMask = 2;

}  // namespace

void clsICEFreeText::Init(InputRegion& objRegion, InputHeaderForm& objHeader, bool bDisplayedFromGrid, bool bIsSummary) {
    Procedure proc(at(QStringLiteral("Init")));
    proc.inner([&] {
        m_objHeader = &objHeader;
        m_bDisplayedFromGrid = bDisplayedFromGrid;
        m_sKeyLogName = KeyLogName(objRegion, objHeader, bDisplayedFromGrid);
        if (!bDisplayedFromGrid) m_lblLabel = &DefineLabel(objRegion, objHeader, bIsSummary);
        DefineInputControl(objRegion, bIsSummary);
        listenToHub();
    });
}

void clsICEFreeText::DefineInputControl(InputRegion& objRegion, bool bIsSummary) {
    Procedure proc(at(QStringLiteral("DefineInputControl")));
    proc.inner([&] {
        const QString prefix = bIsSummary ? QStringLiteral("txtSummaryField") : QStringLiteral("txtField");
        m_InputTextBox = &AddFieldTextBox(*m_objHeader, bIsSummary,
                                          FieldControlName(prefix, objRegion.fieldTypeID(), m_bDisplayedFromGrid), objRegion,
                                          at(QStringLiteral("DefineInputControl")));
        bindTextBox(*m_InputTextBox);
        m_changeConnection = QObject::connect(&edit(), &QLineEdit::textChanged, &edit(), [this] { m_InputTextBox_Change(); });
        if (!m_bDisplayedFromGrid) {
            const bool bLocked = bIsSummary || !objRegion.IsEditable();
            m_InputTextBox->setLocked(bLocked);
            if (bLocked && modCaseHeader::ContainerForm())
                m_InputTextBox->setBackColor(forms::toOleColor(modCaseHeader::ContainerForm()->Form().palette().color(QPalette::Window)));
            modCaseHeader::PositionControl(*m_InputTextBox, objRegion.InputControlRect());
        }
        edit().setMaxLength(objRegion.MaxChars() > 0 ? objRegion.MaxChars() : 32767);
    });
}

void clsICEFreeText::listenToHub() {
    IInputControlImpl& hub = createHub();
    const auto handler = [this](const char* name, auto body, qint32 severity = 2) {
        return [this, name, body, severity](auto&&... args) {
            Procedure proc(at(QStringLiteral("m_objInputControlImpl_") + QLatin1String(name)));
            proc.logged([&] { body(args...); }, severity);
        };
    };
    m_hubSubscriptions.push_back(hub.ChangeFontEvent.subscribe(handler("ChangeFont", [this](bool bBold, qint32 nColor) {
        for (forms::Control* c : {m_InputTextBox, m_lblLabel}) {
            if (!c) continue;
            QFont font = c->widget()->font();
            font.setBold(bBold);
            c->widget()->setFont(font);
            c->setForeColor(nColor);
        }
    })));
    m_hubSubscriptions.push_back(hub.Visible.subscribe(handler("Visible", [this](bool bShow) { Display(bShow); })));
}

void clsICEFreeText::Display(bool bShow) {
    if (m_bDisplayedFromGrid) {
        Procedure proc(at(QStringLiteral("DisplayFromGrid")));
        proc.inner([&] {
            if (bShow)
                CoverGridCell(*m_InputTextBox, m_objHeader->HeaderGrid());
            else
                edit().setVisible(false);
        });
        return;
    }
    Procedure proc(at(QStringLiteral("DisplayFromMainDialog")));
    proc.inner([&] {
        edit().setVisible(bShow);
        if (m_lblLabel) m_lblLabel->widget()->setVisible(bShow);
    });
}

void clsICEFreeText::TearDown() {
    QObject::disconnect(m_changeConnection);
    TextBoxInputControl::TearDown();
}

void clsICEFreeText::handOver(bool bEnableConfirm) {
    m_objInputControlImpl->Fire_ValueChanged(FieldValue(edit().text()), bEnableConfirm);
}

void clsICEFreeText::hideTextBox() { edit().setVisible(false); }

void clsICEFreeText::m_InputTextBox_Change() {
    Procedure proc(at(QStringLiteral("m_InputTextBox_Change")));
    proc.topLevel([&] {
        if (!m_objInputControlImpl) return;
        m_objInputControlImpl->setChangeInProcess(true);
        modCaseHeader::EnableConfirmButton();
    });
}

void clsICEFreeText::m_InputTextBox_GotFocus() {
    Procedure proc(at(QStringLiteral("m_InputTextBox_GotFocus")));
    proc.logged([&] {
        if (!m_objInputControlImpl) return;
        modAppTrace::GlobalTrace(proc.source(), m_InputTextBox->Name());
        SelectTextInTextBox(edit());
        m_objInputControlImpl->Fire_GotFocus();
    });
}

void clsICEFreeText::m_InputTextBox_KeyDown(qint16 nKeyCode, qint16 nShift) {
    Procedure proc(at(QStringLiteral("m_InputTextBox_KeyDown")));
    proc.logged([&] {
        if (!m_objInputControlImpl) return;
        if (modCaseHeader::IsHotKey(nKeyCode)) {
            // Her Alt may begin the answer to a box that came by itself (its No), which answers
            // the box: the cell keeps her text and caret; a grid key's Ctrl still hands it over.
            // Her Shift begins a capital of her text: the edit goes on, handed over as the editor
            // loses the keyboard (the Windows rule ended it there, and her next letters replaced it).
            if (!m_bDisplayedFromGrid || nKeyCode == kShiftKey || (nKeyCode == kAltKey && forms::altMayAnswerAWindowByItself())) return;
            if (m_objInputControlImpl->ChangeInProcess()) {
                modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Hotkey pressed in grid while change in process."));
                handOver(true);
            }
            // Her Alt or Ctrl may begin the key of a window, a panel or the report: the editor stays
            // with her text, as for any window she opens from it, and her typing goes on at its
            // end when the keyboard comes back. Only a lone Alt or Ctrl closes it as she lets it
            // go: the window of a key she pressed with it may come after that (the queue, the
            // template list).
            m_hideAtReleaseOf = nKeyCode;
        } else if (modCaseHeader::isShortCut(nKeyCode, nShift)) {
            // The header's own Ctrl keys (a column's sort) work on the grid: the edit ends there.
            if (m_bDisplayedFromGrid && (nShift & kCtrlMask) && modCaseHeader::CurrentHeader().ShortCutID(nKeyCode, nShift) != 0) hideTextBox();
            modCaseHeader::HandleShortCut(nKeyCode, nShift);
            if (nKeyCode == kKeyU) modQuillonClientUtils::RemoveTxtBoxIllegalChars(edit(), false);
        }
    });
}

void clsICEFreeText::m_InputTextBox_KeyUp(qint16 nKeyCode, qint16 nShift) {
    Procedure proc(at(QStringLiteral("m_InputTextBox_KeyUp")));
    proc.logged([&] {
        if (!m_objInputControlImpl || m_InputTextBox->Locked()) return;
        if (nKeyCode == m_hideAtReleaseOf) {
            m_hideAtReleaseOf = 0;
            if (edit().hasFocus() && !aKeyWentWithAltOrCtrl()) hideTextBox();
        }
        if (modCaseHeader::RetrieveValue(nKeyCode)) {
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("User pressed Escape key to reset value"));
            if (m_bDisplayedFromGrid) hideTextBox();
            m_objInputControlImpl->Fire_Reset();
        } else if (modCaseHeader::isShortCut(nKeyCode, nShift)) {
            if (nKeyCode == kKeyP && nShift == kAltShift) {
                // The key's character is what the user typed: heavy-debug level only.
                modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Handling shortcut. Key = ") + modCaseHeader::KeyCodes().sfnUpperCaseCharFromKeyCode(nKeyCode),
                        TRACE_LEVEL::tlHEAVYDEBUG);
                modCaseHeader::HandleShortCut(nKeyCode, nShift);
            }
            return;
        } else if (modCaseHeader::EraseKeyCode(nKeyCode)) {
            BlankUnlessRequired(m_objInputControlImpl->ValueRequired(), edit(), m_bDisplayedFromGrid ? QString() : labelCaption(),
                                proc.source());
        } else if (modCaseHeader::IsEnterKey(nKeyCode) && m_bDisplayedFromGrid) {
            handOver(true);
            hideTextBox();
        }
        modCaseHeader::LogKeyStroke(m_sKeyLogName + QStringLiteral("KeyUp"), nKeyCode, nShift);
    });
}

void clsICEFreeText::m_InputTextBox_LostFocus() {
    Procedure proc(at(QStringLiteral("m_InputTextBox_LostFocus")));
    proc.logged([&] {
        if (!m_objInputControlImpl) return;
        modQuillonClientUtils::RemoveTxtBoxIllegalChars(edit(), true);
        if (m_objInputControlImpl->ChangeInProcess()) {
            modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Change in process."));
            handOver(true);
            // Gone to another window or a panel, the cell's text is taken as typed and its editor
            // stays, so that her typing goes on at its end when the keyboard comes back.
            if (m_bDisplayedFromGrid) {
                if (!lostToAnotherWindow()) hideTextBox();
            } else {
                m_objInputControlImpl->Fire_LostFocus();
            }
        } else if (m_bDisplayedFromGrid) {
            m_objInputControlImpl->Fire_LostFocus();
        }
    });
}

}  // namespace inputcontrols
