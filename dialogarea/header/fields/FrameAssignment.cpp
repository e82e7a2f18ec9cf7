// The input control a frame gives each visible field: chosen by its GUI type, free text for
// a read-only field and for every field of the header summary.
#include "clsDialogFrame.h"
#include "clsRegion.h"

#include "dialogarea/inputcontrols/clsICEComboListbox.h"
#include "dialogarea/inputcontrols/clsICEContact.h"
#include "dialogarea/inputcontrols/clsICEDateTime.h"
#include "dialogarea/inputcontrols/clsICEFreeText.h"
#include "dialogarea/inputcontrols/clsICESearch.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using trace::Procedure;

// Every kind of input control has its case below: a new kind without one does not build.
#pragma GCC diagnostic error "-Wswitch"

void clsDialogFrame::AssignICE(clsRegion& objRegion) {
    Procedure proc(kCaseHeader, QStringLiteral("clsDialogFrame.AssignICE"));
    proc.inner([&] {
        // A hidden region returns before any setter runs, so it gains neither an input control nor
        // a summary control here.
        if (!objRegion.IsVisible()) return;
        // Either condition overrides the GUI type: an editable date field gets clsICEDateTime in
        // an ordinary frame but plain free text in the summary frame.
        if (!objRegion.IsEditable() || m_bSummaryFrame) {
            AssignICEFreeText(objRegion);
            return;
        }
        proc.step();
        switch (gui::inputControlOf(objRegion.GuiType())) {
        case gui::InputControlKind::FreeText:
            AssignICEFreeText(objRegion);
            break;
        case gui::InputControlKind::Search:
            AssignICESearch(objRegion);
            break;
        case gui::InputControlKind::ComboList:
            AssignComboList(objRegion);
            break;
        case gui::InputControlKind::DateTime:
            AssignICEDateTime(objRegion);
            break;
        case gui::InputControlKind::Contact:
            AssignICEContact(objRegion);
            break;
        case gui::InputControlKind::None: {
            // The layout goes on without a control for this field.
            QString sText = QStringLiteral("GuiType not implemented: ") + QString::number(objRegion.GuiType());
            modAppTrace::ErrMsgBox(sText);
            break;
        }
        }
    });
}

// Serves three cases: read-only fields, summary fields and editable fields whose kind is free
// text. The summary flag goes into Init and also chooses the setter, so one region can hold a
// summary control beside its ordinary one.
void clsDialogFrame::AssignICEFreeText(clsRegion& objRegion) {
    Procedure proc(kCaseHeader, QStringLiteral("clsDialogFrame.AssignICEFreeText"));
    proc.inner([&] {
        auto control = std::make_shared<inputcontrols::clsICEFreeText>();
        // Init runs before the region is given the control. If it throws, the setter below is not
        // reached and the region keeps what it had.
        control->Init(objRegion, parentForm().InputForm(), false, m_bSummaryFrame);
        proc.step();
        if (m_bSummaryFrame)
            objRegion.setSummaryICE(control);
        else
            objRegion.setInputControl(control);
    });
}

// AssignICE comes here only for visible, editable fields outside the summary, so the control goes
// to setInputControl without a test of the summary flag. The date and contact variants below rely
// on the same.
void clsDialogFrame::AssignICESearch(clsRegion& objRegion) {
    Procedure proc(kCaseHeader, QStringLiteral("clsDialogFrame.AssignICESearch"));
    proc.inner([&] {
        auto control = std::make_shared<inputcontrols::clsICESearch>();
        control->Init(objRegion, parentForm().InputForm(), false);
        proc.step();
        objRegion.setInputControl(control);
    });
}

void clsDialogFrame::AssignComboList(clsRegion& objRegion) {
    Procedure proc(kCaseHeader, QStringLiteral("clsDialogFrame.AssignComboList"));
    proc.inner([&] {
        // A missing pick list fails before any control is made.
        std::shared_ptr<inputcontrols::PickList> objSearchList = m_header.SearchList(objRegion.TreeNodeName());
        proc.step();
        auto control = std::make_shared<inputcontrols::clsICEComboListbox>();
        // The list is found by the region's tree node name and shared with the header. The local
        // pointer is moved into Init and is empty afterwards, so it must not be used below this
        // line.
        control->Init(objRegion, parentForm().InputForm(), std::move(objSearchList), false);
        proc.step();
        objRegion.setInputControl(control);
    });
}

void clsDialogFrame::AssignICEDateTime(clsRegion& objRegion) {
    Procedure proc(kCaseHeader, QStringLiteral("clsDialogFrame.AssignICEDateTime"));
    proc.inner([&] {
        auto control = std::make_shared<inputcontrols::clsICEDateTime>();
        control->Init(objRegion, parentForm().InputForm(), false);
        proc.step();
        objRegion.setInputControl(control);
    });
}

void clsDialogFrame::AssignICEContact(clsRegion& objRegion) {
    Procedure proc(kCaseHeader, QStringLiteral("clsDialogFrame.AssignICEContact"));
    proc.inner([&] {
        auto control = std::make_shared<inputcontrols::clsICEContact>();
        control->Init(objRegion, parentForm().InputForm(), false);
        proc.step();
        objRegion.setInputControl(control);
    });
}
