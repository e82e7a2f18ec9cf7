#include "ContactDialogBase.h"

#include "dialogarea/HeaderFieldOps.h"
#include "platform/forms/Control.h"
#include "platform/forms/Form.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace contacts {

using trace::Procedure;

namespace {
constexpr qint32 kSystemModalOK = 4096;
}

ContactDialogBase::ContactDialogBase(ContactHost& host, QString sClassName)
    : m_host(host), m_sClassName(std::move(sClassName)) {
    m_stateSubscriptions.push_back(m_objIDialogImpl.HideDialog.subscribe([this] {
        Procedure proc(at("m_objIDialogImpl_HideDialog"));
        proc.logged([&] { Hide(); });
    }));
}

void ContactDialogBase::ListShown(bool bEnabled) {
    if (m_disabledKeys) m_disabledKeys->shown(bEnabled);
}

void ContactDialogBase::trace(const QString& sSource, const QString& sMessage) const {
    modAppTrace::GlobalTrace(sSource, sMessage, TRACE_LEVEL::tlNORMALLOG);
}

forms::Control& ContactDialogBase::AddControl(void* objParentForm, const QString& sProgId, const QString& sName) {
    Procedure proc(at("InitParent"));
    return proc.inner([&]() -> forms::Control& {
        if (!objParentForm) rt::raise(rt::err::ObjectNotSet);
        forms::Control& extender = static_cast<forms::Form*>(objParentForm)->Add(sProgId, sName);
        extender.widget()->setVisible(false);
        m_objControlExtender = &extender;
        m_disabledKeys = new DisabledListKeys(m_host, *extender.widget());
        modCaseHeader::SizeControlToForm(extender);
        return extender;
    });
}

float ContactDialogBase::Height() const {
    if (!m_objControlExtender) rt::raise(rt::err::ObjectNotSet);
    return float(m_objControlExtender->Height());
}

void ContactDialogBase::Hide() {
    if (!m_objControlExtender) rt::raise(rt::err::ObjectNotSet);
    m_objControlExtender->widget()->setVisible(false);
}

void ContactDialogBase::SetListName(dialogarea::Region* objRegion) {
    if (!objRegion) return;
    if (objRegion->IsCCList()) {
        m_sListName = QStringLiteral("contacts");
        return;
    }
    m_sListName = objRegion->Label().remove(QLatin1Char(':'));
    if (!m_sListName.endsWith(QLatin1Char('s'), Qt::CaseInsensitive)) m_sListName += QLatin1Char('s');
}

void ContactDialogBase::ResetIDialogImpl(qint32 eDialogType) {
    m_objIDialogImpl.Reset(eDialogType, m_objControlExtender);
}

void ContactDialogBase::ControlChanged(bool bYes) {
    Procedure proc(at("m_objContactListDialog_Changed"));
    proc.topLevel([&] {
        m_objIDialogImpl.setWaitingForConfirm(bYes);
        m_objIDialogImpl.setWaitingForConfirmWarning(
            bYes ? QStringLiteral("You have made changes to the list of ") + m_sListName +
                       QStringLiteral(" for this dictation.\r\nYou must either confirm or cancel these changes before <action>")
                 : QString());
    });
}

void ContactDialogBase::HandleFailedContactListBuild(bool bAfterRepost, const QString& sError, bool bTrace) {
    Procedure proc(at("HandleFailedContactListBuild"));
    proc.inner([&] {
        if (!bAfterRepost) {
            ContactState* state = m_host.StateMain();
            if (!state) rt::raise(rt::err::ObjectNotSet);
            if (bTrace) trace(proc.source(), QStringLiteral("Before RepostContactListRequest"));
            state->RepostContactListRequest();
            if (bTrace) trace(proc.source(), QStringLiteral("After RepostContactListRequest"));
            return;
        }
        modAppTrace::MsgBox(QStringLiteral("Quillon MT encountered errors while building your contact lists.  You will be "
                                           "able to transcribe dictations but ") +
                                QStringLiteral(" you will be unable to select contacts from the contact list in order to add "
                                               "CC entries.  Please contact your transcription ") +
                                QStringLiteral(" manager or Kestrel | Norvane support.  The error was: ") +
                                QStringLiteral("\r\n\r\n") + sError,
                            kSystemModalOK, QString(), 3);
    });
}

void ContactDialogBase::CycleToFirstTab() {
    Procedure proc(at("CycleToFirstTab"));
    proc.logged([&] {
        if (!m_objFirstTabControl) {
            qint32 lBest = -1;
            for (const ChildControl& child : ChildControls()) {
                const bool bTabStop = child.widget && (child.widget->focusPolicy() & Qt::TabFocus);
                if (!bTabStop) continue;
                if (lBest < 0 || child.tabIndex < lBest) {
                    lBest = child.tabIndex;
                    m_objFirstTabControl = child.widget;
                }
                if (lBest == 0) break;
            }
            if (!m_objFirstTabControl) return;
        }
        m_objFirstTabControl->setFocus();
    });
}

void ContactDialogBase::TearDown() {
    Procedure proc(at("TearDown"));
    proc.logged([&] {
        trace(proc.source(), QStringLiteral("Entering sub"));
        DropControl();
        m_objControlExtender = nullptr;
        m_disabledKeys = nullptr;
        m_objIDialogImpl.SetExtender(nullptr);
        m_objFirstTabControl = nullptr;
        trace(proc.source(), QStringLiteral("Exiting sub"));
    });
}

}  // namespace contacts
