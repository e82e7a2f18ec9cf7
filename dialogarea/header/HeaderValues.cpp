// A header form filled from the dictation's header state: every field takes the values the
// state holds for it, the others are emptied, and the grid is filled from the state's rows.
// The same form serves dictation after dictation, so each pass wipes what the last one left;
// the initialisation counter tells the fields given a value in this pass.
#include "clsFieldValue.h"
#include "clsHeaderInstance.h"
#include "clsHeaderState.h"
#include "shared/editorutil/modXMLUtilities.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace {
constexpr qint32 kRed = 255, kBlack = 0;
}

void clsHeaderInstance::InitializeValues(clsHeaderState& objHeaderState) {
    Procedure proc(QStringLiteral("clsHeaderInstance.InitializeValues"));
    proc.inner([&] {
        proc.step();
        m_regionControlsShown = false;
        m_focus.setSetFocusOnGrid(false);
        m_initializingValues = true;
        m_focus.setCurrentFocusRegion(-1);
        IncrementInitCounter();
        setButton(m_controls.reset, false);
        setConfirmEnabled(false);
        GlobalTrace(proc.source(), QStringLiteral("Initializing header ") + m_headerID);
        // The state holds the patient's values.
        GlobalTrace(proc.source(),
                    QStringLiteral("Initializing header ") + m_headerID + QStringLiteral(" with the following XML\r\n") +
                        objHeaderState.FormattedXML(),
                    TRACE_LEVEL::tlHEAVYDEBUG);
        proc.step();
        InitializeHeaderRegionValues(objHeaderState);
        ClearUninitializedRegions();
        proc.step();
        if (m_headerRequiresGrid && m_headerGrid) {
            if (objHeaderState.SearchResults().isNull()) objHeaderState.AddEmptySearchResults();
            if (m_headerGrid->HasTempVisitRow()) objHeaderState.AddTemporaryVisitRow(m_headerGrid->TemporaryVisitRow(), true);
            m_headerGrid->Populate(objHeaderState, false, false);
        }
        proc.step();
        try {
            m_focus.setCurrentFocusRegion(m_firstVisibleFieldTypeID);
            m_focus.setCurrentInputControl(m_regions.Item(QString::number(m_firstVisibleFieldTypeID))->InputControlImpl());
        } catch (const rt::Error& error) {
            modAppTrace::GlobalErrorsLog(proc.source(),
                                         QStringLiteral("Error %1 setting current input control: ").arg(error.number()) +
                                             error.description(),
                                         2);
        }
        proc.step();
        RecalculateConfirmState();
        m_initializingValues = false;
    });
}

void clsHeaderInstance::InitializeHeaderRegionValues(clsHeaderState& objHeaderState) {
    Procedure proc(QStringLiteral("clsHeaderInstance.InitializeHeaderRegionValues"));
    try {
        proc.step();
        const xml::NodeList pairs = objHeaderState.FieldValuePairNodes();
        // One write for the whole pass.
        objHeaderState.setDoFlush(false);
        for (const xml::Node& pair : pairs) InitRegionValue(pair);
        objHeaderState.setDoFlush(true);
        proc.step();
        objHeaderState.Flush();
    } catch (...) {
        objHeaderState.setDoFlush(true);
        proc.reraise();
    }
}

void clsHeaderInstance::ClearUninitializedRegions() {
    Procedure proc(QStringLiteral("clsHeaderInstance.ClearUninitializedRegions"));
    proc.logged([&] {
        for (const auto& region : m_regions) {
            proc.step();
            if (region->CurInit() != m_curInitCounter) region->Clear();
        }
    });
}

void clsHeaderInstance::InitRegionValue(const xml::Node& objFieldValuePair) {
    Procedure proc(QStringLiteral("clsHeaderInstance.InitRegionValue"));
    const QString fieldTypeID = modXMLUtilities::ChildNodeValue(objFieldValuePair, QStringLiteral("fieldTypeID"));
    if (!m_regions.Contains(fieldTypeID)) {
        GlobalTrace(proc.source(), QStringLiteral("Received data for fieldTypeID ") + fieldTypeID +
                                       QStringLiteral(" but there is no header field for it."));
        return;
    }
    header::Region& region = *m_regions.Item(fieldTypeID);
    // The first pair of a field in this pass replaces the last dictation's values; the
    // further pairs of the same field add to it.
    proc.ignoring([&] {
        if (region.CurInit() == m_curInitCounter) return;
        region.setCurInit(m_curInitCounter);
        region.FieldValueObject().Clear();
    });
    proc.ignoring([&] { region.InitValue(objFieldValuePair); });
    proc.ignoring([&] { region.setChangeInProcess(false); });
    if (region.fieldTypeID() == fieldtype::Priority) proc.ignoring([&] { ApplyPriorityFont(region); });
    if (region.fieldTypeID() == fieldtype::GMT_DUE_DATE)
        proc.ignoring([&] {
            region.UpdateValue(m_session.GMTToLocalTime(region.FieldValueObject().DisplayValue()), FieldValueType::Default);
            // The local time is no change of the user's.
            region.setChanged(false);
        });
}

void clsHeaderInstance::ApplyPriorityFont(header::Region& objRegion) {
    inputcontrols::IInputControlImpl* hub = objRegion.InputControlImpl();
    if (!hub) return;
    // A priority that cannot be read counts as high.
    bool high = true;
    Procedure proc(QStringLiteral("clsHeaderInstance.ApplyPriorityFont"));
    proc.ignoring([&] {
        bool isNumber = false;
        const double priority = m_session.CurrentlyEditedUtterancePriority().trimmed().toDouble(&isNumber);
        if (isNumber) high = priority <= double(m_session.HighPriorityLevel());
    });
    if (high)
        hub->ChangeFont(true, kRed);
    else
        hub->ChangeFont(false, kBlack);
}
