// The institution's MT instructions of the current dictation: the panel, its icons, the
// instruction form, and the toolbar's instruction and tracking tools.
#include "addin/QuillonConnector.h"
#include "editor/document/DocumentTrace.h"
#include "editor/document/StateManager.h"
#include "editor/document/clsDocument.h"

using trace::Procedure;

namespace editor {

namespace {
constexpr qint32 kUseInstructions = 1, kDoNotUseInstructions = 2;
constexpr qint32 toolPanel = 138, toolForm = 139, toolPanelShown = 142;
constexpr qint32 toolTrackingFirst = 17, toolTrackingSecond = 18;
}  // namespace

// Builds a fresh instruction source for the current dictation, keeps it for HasInstructions,
// HasNewInstructions and ShowInstructionDialog, and sets the icons and the panel from what it
// finds. With the interface setting at anything but 1 it returns before touching any of them.
void clsDocument::RefreshMTInstructions() {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.RefreshMTInstructions"));
    DocumentHost& host = m_services.host;
    proc.logged([&] {
        proc.step();
        if (m_services.settings.MtInstructionInterface() != kUseInstructions) return;
        if (!m_services.newInstructionSource) rt::raise(429, rt::standardErrorText(429));
        const auto source = m_services.newInstructionSource();
        source->SetDaysInstructionNew(m_services.settings.DaysInstructionNew());
        source->SetAppPath(modAppTrace::AppPath());
        const auto record = stateManager().CurrentUtteranceObject();
        // Without a current dictation the source is asked for id 0.
        const qint32 id = record ? record->UtteranceID() : 0;
        traceLine(proc, QStringLiteral("CurrentUtteranceOriginalID %1").arg(id));
        source->SetUtteranceID(id);
        m_objMTInstructions = source;
        // Read before the resets below, so a panel that is already up stays up for the next
        // dictation even when the setting does not ask for it.
        const bool showPanel = m_services.settings.DisplayInstructionsDialog() || host.MTInstructionCtlDisplayed();
        bool isNew = false;
        // New instructions are tested first because they take precedence: the ordinary icon is set
        // only when none are new. Both branches leave the instruction form as it is; only the last
        // one takes it down.
        if (source->HasNewInstructions()) {
            host.ResetMTInstructionsNewIconDisplayed(true);
            isNew = true;
            if (showPanel) host.ResetMTInstructionsCtlDisplayed(true);
        } else if (source->HasInstructions()) {
            host.ResetMTInstructionsIconDisplayed(true);
            if (showPanel) host.ResetMTInstructionsCtlDisplayed(true);
        } else {
            host.ResetMTInstructionsIconDisplayed(false);
            host.ResetMTInstructionsCtlDisplayed(false);
            host.ResetMTInstructionsFrmDisplayed(false);
            host.ResetMTInstructionsNewIconDisplayed(false);
        }
        // The panel gets its text in all three cases, shown or not.
        host.SetPanelInstruction(isNew, source->InstructionText());
        traceLine(proc, QStringLiteral("CurrentUtteranceOriginalID %1").arg(id));
    });
}

bool clsDocument::HasInstructions() const {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.HasInstructions"));
    // Before the first refresh there is no source, and the answer is false rather than an error.
    return proc.logged([&] { return m_objMTInstructions && m_objMTInstructions->HasInstructions(); });
}

bool clsDocument::HasNewInstructions() const {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.HasNewInstructions"));
    return proc.logged([&] { return m_objMTInstructions && m_objMTInstructions->HasNewInstructions(); });
}

void clsDocument::ShowInstructionDialog() {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.ShowInstructionDialog"));
    proc.logged([&] {
        proc.step();
        // HasInstructions also covers the missing source, so the text can be read from it further
        // down. The interface value is compared with 2 here, not with 1 as in the refresh.
        if (m_services.settings.MtInstructionInterface() == kDoNotUseInstructions || !HasInstructions()) return;
        if (m_services.host.MTInstructionFrmDisplayed()) {
            traceLine(proc, QStringLiteral("Instruction dialog already displayed"));
            return;
        }
        m_services.host.ShowInstructionsForm("Instructions for document " + DocName(), m_objMTInstructions->InstructionText());
    });
}

void clsDocument::SetToolBarButtons() {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.SetToolBarButtons"));
    proc.topLevel([&] {
        proc.step();
        // Checked before either tool group is changed, so a missing add-in raises error 91 with
        // the toolbar still as it was.
        if (!m_objWordApp || !m_objWordApp->Addin()) rt::raise(91, rt::standardErrorText(91));
        SetTrackingButtons(m_objWordApp->Addin()->EditingEnabled());
        SetMTInstructionbuttons();
    });
}

void clsDocument::SetTrackingButtons(bool bVisible) {
    m_services.host.SetToolVisible(toolTrackingFirst, bVisible);
    m_services.host.SetToolVisible(toolTrackingSecond, bVisible);
}

// Shows the instruction tools according to what is on screen. With the panel up, tools 139 and 142
// appear; with just the form up, 139 and 138; with neither, none of the three.
void clsDocument::SetMTInstructionbuttons() {
    Procedure proc(editorContext(), QStringLiteral("clsDocument.SetMTInstructionbuttons"));
    DocumentHost& host = m_services.host;
    proc.logged([&] {
        proc.step();
        // All three are hidden first, so the early returns below leave none visible and 138 and
        // 142 are never left showing together.
        host.SetToolVisible(toolPanelShown, false);
        host.SetToolVisible(toolPanel, false);
        host.SetToolVisible(toolForm, false);
        if (m_services.settings.MtInstructionInterface() != kUseInstructions) return;
        if (!host.MTInstructionCtlDisplayed() && !host.MTInstructionFrmDisplayed()) return;
        // The panel's own show and hide keep one of its two tools visible: 142 while it is up.
        host.SetToolVisible(toolForm, true);
        host.SetToolVisible(host.MTInstructionCtlDisplayed() ? toolPanelShown : toolPanel, true);
    });
}

}  // namespace editor
