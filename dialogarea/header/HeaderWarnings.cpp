// The warning a header form gives when the user leaves it or uploads the dictation while
// changed values wait for a confirm or required fields are empty, and which question ends it.
#include "clsHeaderInstance.h"
#include "clsHeaderState.h"
#include "shared/trace/Procedure.h"

using trace::Procedure;

namespace {
const QString kCrLf = QStringLiteral("\r\n");
constexpr qint16 kWorkTypeDescription = 30, kEntity = 70, kSpeakerCode = 21;
constexpr qint32 kMTInstructionV1 = 1;

// The sentence with its first letter small, after a prefix.
QString afterPrefix(const QString& sPrefix, const QString& sSentence) {
    // Without a prefix the sentence keeps its capital; "In addition, " with "The following fields"
    // gives "In addition, the following fields".
    if (sPrefix.isEmpty()) return sSentence;
    return sPrefix + sSentence.left(1).toLower() + sSentence.mid(1);
}
}  // namespace

void clsHeaderInstance::ResetIDialogImpl() {
    Procedure proc(QStringLiteral("clsHeaderInstance.ResetIDialogImpl"));
    proc.inner([&] {
        proc.step();
        m_dialogImpl.setDialogType(header::kDialogTypeHeader);
        // Must run first, because it brings m_confirmEnabled up to date before that is copied into
        // m_waitingForConfirm below.
        RecalculateConfirmState();
        m_dialogImpl.SetExtender(m_wrapper ? m_wrapper->Extender() : nullptr);
        m_waitingForConfirm = m_confirmEnabled;
        m_dialogImpl.setWaitingForConfirm(m_waitingForConfirm);
        // Replaces the waiting flag just set from the button with one based on the warning text.
        ReconstructConfirmWarning();
    });
}

// The text decides the flag: an empty warning means that nothing is waiting, and both are handed
// to the dialog together.
void clsHeaderInstance::ReconstructConfirmWarning() {
    Procedure proc(QStringLiteral("clsHeaderInstance.ReconstructConfirmWarning"));
    proc.logged([&] {
        proc.step();
        m_confirmWarning = WaitingForConfirmWarning();
        m_waitingForConfirm = !m_confirmWarning.isEmpty();
        m_dialogImpl.setWaitingForConfirm(m_waitingForConfirm);
        m_dialogImpl.setWaitingForConfirmWarning(m_confirmWarning);
    });
}

// Gathers changed and missing fields in one pass, then picks the text and at most one question.
// Both question flags on the session are lowered first, so an earlier answer cannot linger when
// this pass asks nothing.
QString clsHeaderInstance::WaitingForConfirmWarning() {
    Procedure proc(QStringLiteral("clsHeaderInstance.WaitingForConfirmWarning"));
    return proc.inner([&] {
        proc.step();
        m_mtInstructionFieldChanged = false;
        m_session.setAskWhetherToConfirm(false);
        m_session.setAskWhetherToUpload(false);
        QString changed, required, warning;
        qint32 count = 0;
        bool gridLineAdded = false, requiredForUpload = false;
        const qint32 selectedRows = currentState().SelectedRows().length();
        for (const auto& region : m_regions) {
            proc.step();
            // The CC list never appears in the warning, whether changed or empty; it has its own
            // post in UploadCCListXML.
            if (region->IsCCList()) continue;
            if (region->Changed()) {
                if (region->IsVisible()) {
                    changed += kCrLf + region->description();
                    const qint16 type = region->fieldTypeID();
                    // Only visible changes under this one interface setting are noted, and only
                    // for these three field types.
                    if (m_session.MtInstructionInterface() == kMTInstructionV1 &&
                        (type == kWorkTypeDescription || type == kEntity || type == kSpeakerCode))
                        m_mtInstructionFieldChanged = true;
                    ++count;
                } else if (selectedRows == 0) {
                    // A field filled from the grid: its row was deselected.
                    if (!GridRowNeedsToBeSelected()) {
                        changed = QStringLiteral("The grid row which you deselected.");
                        ++count;
                    }
                } else {
                    // One selected row can change several hidden fields. Three of them give a
                    // single line in the text but add 3 to the count, which is later only compared
                    // with zero.
                    if (!gridLineAdded) {
                        const QString description = m_headerGrid ? m_headerGrid->RequiredSelectionDescription() : QString();
                        changed += kCrLf + (description.isEmpty() ? QStringLiteral("The currently selected row")
                                                                  : QStringLiteral("The ") + description +
                                                                        QStringLiteral(" currently selected in the grid."));
                        gridLineAdded = true;
                    }
                    ++count;
                }
            } else if (EmptyRequiredField(*region, requiredForUpload)) {
                // Reached only for an unchanged field, so a required field that the user has just
                // emptied is listed among the changes instead.
                required += kCrLf + region->description();
            }
        }
        proc.step();
        // The marker <action> is not filled in here and is still in the returned text.
        if (count > 0)
            warning = QStringLiteral("You must either confirm or reset the following before <action>") + kCrLf + changed + kCrLf;
        if (GridRowNeedsToBeSelected()) {
            required += kCrLf + m_headerGrid->RequiredSelectionDescription() + QStringLiteral(" (select row from grid)");
            requiredForUpload = m_headerGrid->SelectionIsRequiredForUpload();
        }
        // The question about confirming is asked only when nothing required is missing.
        if (required.isEmpty()) {
            if (!changed.isEmpty()) {
                m_session.setAskWhetherToConfirm(true);
                warning += kCrLf + QStringLiteral("Do you want to confirm these values now?");
            }
            return warning;
        }
        proc.step();
        const bool checking = m_session.CheckingUploadStatus();
        const bool allowed = RequiredFieldsMissingButUploadAllowed(requiredForUpload);
        const QString inAddition = QStringLiteral("In addition, ");
        if (count > 0) {
            // With changes pending as well, the missing fields are appended as a second paragraph
            // and neither question is asked.
            warning += kCrLf + kCrLf + RequiredFieldWarning(inAddition, requiredForUpload) + kCrLf + required;
        } else if (allowed && checking) {
            // The upload question needs both an upload check in progress and permission to go on
            // without the fields.
            warning = RequiredFieldWarning(QString(), requiredForUpload) + kCrLf + required + kCrLf + kCrLf +
                      QStringLiteral("Do you want to upload the dictation anyway?");
            m_session.setAskWhetherToUpload(true);
        } else if (requiredForUpload) {
            // No changes, but fields needed for upload are missing: the text is given without a
            // question. If the only gap is a grid row that upload does not need, and no upload
            // check is running, the warning stays empty.
            warning = RequiredFieldWarning(QString(), requiredForUpload) + kCrLf + required;
        }
        return warning;
    });
}

// Missing fields block the upload only if they are required for it and the dictation has neither a
// hold note nor pending reasons to pend it.
bool clsHeaderInstance::RequiredFieldsMissingButUploadAllowed(bool bRequiredForUpload) {
    Procedure proc(QStringLiteral("clsHeaderInstance.RequiredFieldsMissingButUploadAllowed"));
    return proc.logged([&] {
        return !bRequiredForUpload || m_session.CurrentUtteranceHasHoldNote() || m_session.PendForPendingReasons();
    });
}

// Picks the wording by the same three conditions as RequiredFieldsMissingButUploadAllowed; only
// the last text, for the case where upload is not allowed, demands values or a pend.
QString clsHeaderInstance::RequiredFieldWarning(const QString& sPrefix, bool bRequiredForUpload) {
    Procedure proc(QStringLiteral("clsHeaderInstance.RequiredFieldWarning"));
    return proc.logged([&] {
        if (!bRequiredForUpload)
            return afterPrefix(sPrefix, QStringLiteral("If you do not fill in the following fields, this dictation may be "
                                                       "pended after you upload it:"));
        if (m_session.PendForPendingReasons() || m_session.CurrentUtteranceHasHoldNote())
            return afterPrefix(sPrefix, QStringLiteral("The following fields are required and have not been filled in:"));
        return afterPrefix(sPrefix, QStringLiteral("You must either supply values for the following fields and confirm them "
                                                   "or pend this dictation:"));
    });
}
