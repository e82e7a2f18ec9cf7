// The header update: the changed fields of the dictation with their upload values, as one
// dictation element of fieldValuePair children; the CC-list update and the record of the
// values last posted take the same shape. Also the confirm state of the form's buttons.
#include "clsFieldValue.h"
#include "clsHeaderDialog.h"
#include "clsHeaderInstance.h"
#include "clsHeaderState.h"
#include "shared/editorutil/clsXMLDocument.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// Each builder below starts from its own fresh document with an empty dictation root, so pairs
// from one update never end up in another.
std::unique_ptr<clsXMLDocument> UploadValuesDocument() {
    auto doc = std::make_unique<clsXMLDocument>();
    doc->LoadXMLFromMemory(QStringLiteral("<dictation></dictation>"));
    return doc;
}
xml::Node dictationElement(const clsXMLDocument& doc) { return doc.RetrieveNode(QStringLiteral("dictation")); }
}  // namespace

// This short form discards the list of empty required fields and the upload flag; a caller that
// has to act on them needs the four-argument form.
QString clsHeaderInstance::UploadValuesXML(QString& sProductivityText, QString& sChangeNote) {
    QString required;
    bool requiredForUpload = false;
    return UploadValuesXML(required, sProductivityText, requiredForUpload, sChangeNote);
}

// Walks the regions once and sorts each into empty-but-required, unchanged or changed; only the
// changed ones get a pair in the returned XML. sRequiredFields and sChangeNote are appended to and
// keep what the caller passed in, while sProductivity is overwritten. The regions' change flags
// stay as they are, since ClearChangeFlags is a separate step.
QString clsHeaderInstance::UploadValuesXML(QString& sRequiredFields, QString& sProductivity, bool& bRequiredForUpload,
                                           QString& sChangeNote) {
    Procedure proc(QStringLiteral("clsHeaderInstance.UploadValuesXML"));
    return proc.inner([&] {
        proc.step();
        clsHeaderState& state = currentState();
        const auto doc = UploadValuesDocument();
        const xml::Node dictation = dictationElement(*doc);
        const bool logValues = header::PatientValuesLogged();
        bool hasVisitCode = false;
        qint32 changedCount = 0;
        QStringList changedIDs;
        for (const auto& region : m_regions) {
            proc.step();
            // Noted before the checks that can skip the region, so that an unchanged or empty
            // visit code field still keeps CheckForTemporaryVisit from running.
            if (region->fieldTypeID() == fieldtype::VISIT_CODE) hasVisitCode = true;
            // This test comes before the change test: a required field that the user has just
            // emptied is reported as missing and no empty value is uploaded for it.
            if (EmptyRequiredField(*region, bRequiredForUpload)) {
                sRequiredFields += kCrLf + region->description();
                continue;
            }
            if (!region->Changed()) {
                GlobalTrace(proc.source(), region->Label() + QStringLiteral(" did not change."));
                continue;
            }
            const QString upload = region->UploadValue();
            const QString changedTo = region->description() + QStringLiteral(" changed to: ") + upload;
            GlobalTrace(proc.source(), changedTo, TRACE_LEVEL::tlHEAVYDEBUG);
            // The heading is written only into an empty note, so later changes add just their own
            // line below it.
            if (sChangeNote.isEmpty())
                sChangeNote = QStringLiteral("The error below occurred while attempting to change the following fields: ");
            sChangeNote += kCrLf + changedTo;
            ++changedCount;
            changedIDs << QString::number(region->fieldTypeID());
            const QString field = QStringLiteral("Updating header field ") + QString::number(region->fieldTypeID()) +
                                  QStringLiteral(", ") + region->description();
            const QString values = QStringLiteral(" changed to: ") + region->FieldValueObject().DisplayValue() +
                                   QStringLiteral(" (upload value: ") + upload + QStringLiteral(")");
            // The summary log names the field in either case, but its values only when logging of
            // patient values is on.
            modAppTrace::GlobalSummaryLog(proc.source(), field + (logValues ? values : QStringLiteral(" changed")) +
                                                             QStringLiteral(" for dictation ") + state.UtteranceID());
            AddRegionUploadValue(*doc, dictation, *region);
        }
        proc.step();
        // True only when a grid exists, which is why m_headerGrid is used in this block without a
        // null test of its own.
        if (GridRowNeedsToBeSelected()) {
            sRequiredFields += kCrLf + m_headerGrid->RequiredSelectionDescription() + QStringLiteral(" (select row from grid)");
            bRequiredForUpload = m_headerGrid->SelectionIsRequiredForUpload();
        }
        // With a visit code field on the form, that field alone decides the visit code; the grid's
        // temporary row counts only without one.
        if (!hasVisitCode) CheckForTemporaryVisit(*doc, dictation);
        proc.step();
        state.Flush();
        const QString about = QStringLiteral("About to update dictation ") + state.UtteranceID() +
                              QStringLiteral(" properties");
        modAppTrace::GlobalSummaryLog(proc.source(),
                                      logValues ? about + QStringLiteral(" with the following XML: ") + kCrLf +
                                                      doc->sfnFormattedDocument(2, true, true)
                                                : about + QStringLiteral("."));
        // The count, a colon and the field type IDs in region order: changed fields 30 and 70 give
        // "2:30,70", and no change gives "0:".
        sProductivity = QString::number(changedCount) + QLatin1Char(':') + changedIDs.join(QLatin1Char(','));
        return dictation.xml();
    });
}

// Does not look at the change flag; the caller decides which regions belong in the document.
// UploadValuesXML passes changed ones, CreateUpdateRecord passes them all.
void clsHeaderInstance::AddRegionUploadValue(clsXMLDocument& objDoc, xml::Node objParent, header::Region& objRegion) {
    Procedure proc(QStringLiteral("clsHeaderInstance.AddRegionUploadValue"));
    proc.inner([&] {
        proc.step();
        const xml::Node pair = objDoc.AppendChildFromParent(objParent, QStringLiteral("fieldValuePair"));
        if (pair.isNull()) return;
        const QString upload = objRegion.UploadValue();
        const QString fieldTypeID = QString::number(objRegion.fieldTypeID());
        GlobalTrace(proc.source(), QStringLiteral("Fieldtypeid:") + fieldTypeID + QStringLiteral(" FieldtypeValue:") + upload,
                    TRACE_LEVEL::tlHEAVYDEBUG);
        objDoc.AppendChildFromParent(pair, QStringLiteral("value"), upload);
        objDoc.AppendChildFromParent(pair, QStringLiteral("fieldTypeID"), fieldTypeID);
    });
}

// Sends the fixed value "T" under the visit code's field type when the temporary visit row is the
// selected one, standing in for a region that the form does not have.
void clsHeaderInstance::CheckForTemporaryVisit(clsXMLDocument& objDoc, xml::Node objParent) {
    Procedure proc(QStringLiteral("clsHeaderInstance.CheckForTemporaryVisit"));
    proc.logged([&] {
        proc.step();
        if (!m_focus.HasTempVisitRow() || !m_headerGrid->TemporaryVisitRowSelected()) return;
        const xml::Node pair = objDoc.AppendChildFromParent(objParent, QStringLiteral("fieldValuePair"));
        objDoc.AppendChildFromParent(pair, QStringLiteral("value"), QStringLiteral("T"));
        objDoc.AppendChildFromParent(pair, QStringLiteral("fieldTypeID"), QString::number(fieldtype::VISIT_CODE));
    });
}

// Emptiness is judged by the upload value, not the displayed text. The flag is only ever raised
// here, never lowered, so one variable can be passed through a whole loop; the caller must start
// it at false.
bool clsHeaderInstance::EmptyRequiredField(header::Region& objRegion, bool& bRequiredForUpload) {
    Procedure proc(QStringLiteral("clsHeaderInstance.EmptyRequiredField"));
    return proc.inner([&] {
        proc.step();
        if (!objRegion.UploadValue().isEmpty() || !objRegion.IsRequiredForUpload()) return false;
        bRequiredForUpload = true;
        return true;
    });
}

bool clsHeaderInstance::GridRowNeedsToBeSelected() {
    Procedure proc(QStringLiteral("clsHeaderInstance.GridRowNeedsToBeSelected"));
    return proc.logged([&] {
        proc.step();
        // The grid pointer is tested first because the form may have none. The selection is
        // counted in the header state, not in the grid control.
        return m_headerGrid && m_headerGrid->SelectionIsRequired() && currentState().SelectedRows().length() == 0;
    });
}

// Confirm is offered when a field changed, a required field is empty or a required grid row is
// missing, so it can be on before the user has altered anything.
void clsHeaderInstance::RecalculateConfirmState() {
    Procedure proc(QStringLiteral("clsHeaderInstance.RecalculateConfirmState"));
    proc.logged([&] {
        proc.step();
        const qint32 mode = m_session.WorkQueueMode();
        // In the two review modes confirm is turned off whatever the fields hold, and the reset
        // button is not touched.
        if (mode == header::kMTReviewOriginal || mode == header::kMTReviewCurrent) {
            setConfirmEnabled(false);
            return;
        }
        bool enable = false;
        for (const auto& region : m_regions) {
            proc.step();
            // EmptyRequiredField needs a flag to write to; only its return value matters here.
            bool scratch = false;
            enable = region->Changed() || EmptyRequiredField(*region, scratch) || GridRowNeedsToBeSelected();
            if (enable) break;
        }
        setConfirmEnabled(enable);
        proc.step();
        // Has to follow setConfirmEnabled, which may switch reset off and clear the state's
        // changed flag. Reading the flag afterwards keeps reset off once a reset has completed,
        // and turns it on for a changed state even when confirm is off.
        if (currentState().Changed()) setButton(m_controls.reset, true);
    });
}

void clsHeaderInstance::setConfirmEnabled(bool bValue) {
    Procedure proc(QStringLiteral("clsHeaderInstance.ConfirmEnabled"));
    proc.inner([&] {
        proc.step();
        clsHeaderState* state = m_owner.headerState();
        const bool stateChanged = state && state->Changed();
        // While values are being filled in, calls are dropped unless the state already counts as
        // changed, so loading a dictation does not make the buttons react to each field.
        if (m_initializingValues && !stateChanged) return;
        m_confirmEnabled = bValue;
        setButton(m_controls.confirm, bValue);
        // Turning confirm off ends here: the reset button and a pending m_resetInProgress wait for
        // the next call with true.
        if (!bValue) return;
        if (m_resetInProgress) {
            // Right after the original header came back: it is the state's new starting point.
            setButton(m_controls.reset, false);
            if (state) state->setChanged(false);
            m_resetInProgress = false;
        } else {
            setButton(m_controls.reset, stateChanged);
        }
    });
}

// Posts the CC list alone, whether or not it is marked as changed, and raises an error if the form
// has no CC list region.
void clsHeaderInstance::UploadCCListXML() {
    Procedure proc(QStringLiteral("clsHeaderInstance.UploadCCListXML"));
    proc.inner([&] {
        proc.step();
        if (!m_ccListRegion) rt::raise(rt::err::ObjectNotSet);
        clsHeaderState& state = currentState();
        const auto doc = UploadValuesDocument();
        AddRegionUploadValue(*doc, dictationElement(*doc), *m_ccListRegion);
        // The record covers every region, not just the CC list, and is made before the post.
        CreateUpdateRecord();
        proc.step();
        m_session.PostUpdateDictFields(state.UtteranceID(), dictationElement(*doc).xml(), false, QString(), false);
        // Cleared only after the post has returned; if the post throws, the CC list is still
        // marked as changed.
        m_ccListRegion->setChanged(false);
        state.Flush();
    });
}

// Takes a full snapshot of all regions, changed or not, and adds it to the state as a posted
// update.
void clsHeaderInstance::CreateUpdateRecord() {
    Procedure proc(QStringLiteral("clsHeaderInstance.CreateUpdateRecord"));
    proc.logged([&] {
        proc.step();
        clsHeaderState& state = currentState();
        const auto doc = UploadValuesDocument();
        const xml::Node dictation = dictationElement(*doc);
        for (const auto& region : m_regions) AddRegionUploadValue(*doc, dictation, *region);
        proc.step();
        state.AddPostedUpdate(dictation);
        state.Flush();
    });
}

// Touches only the regions; the header state keeps its own changed flag, and the buttons are not
// recalculated.
void clsHeaderInstance::ClearChangeFlags() {
    Procedure proc(QStringLiteral("clsHeaderInstance.ClearChangeFlags"));
    proc.logged([&] {
        for (const auto& region : m_regions) region->setChanged(false);
    });
}

void clsHeaderInstance::ResetRegions() {
    Procedure proc(QStringLiteral("clsHeaderInstance.ResetRegions"));
    proc.inner([&] {
        for (const auto& region : m_regions) region->Reset();
    });
}
