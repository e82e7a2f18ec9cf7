// The institution's date, date-and-time and time formats for the whole client: the editor
// sets them at login and applies them to its date fields; the request servers send dates
// in the date-and-time format.
#include "state/core/clsStateMain.h"

#include "shared/clientutil/clsDateTimeReformatter.h"
#include "shared/enums/HeaderFieldEnums.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace QNMTState {

namespace {

constexpr qint32 kDateTime = qint32(GUITYPEID::DateTime);

}  // namespace

// Never hands out a null object. If InitDateFormats has not run, the gap is logged under the
// caller's name and a reformatter without any formats set is created and kept. The reference is
// good only until InitDateFormats replaces the object.
clsDateTimeReformatter& clsStateMain::DateTimeReformatter(const QString& sSource) {
    if (!m_objDateTimeReformatter) {
        modAppTrace::GlobalErrorsLog(sSource, QStringLiteral("objDateTimeReformatter is not initialized"), 2);
        m_objDateTimeReformatter = std::make_unique<clsDateTimeReformatter>();
    }
    return *m_objDateTimeReformatter;
}

void clsStateMain::InitDateFormats(const QString& sDateFormat, const QString& sDateAndTimeFormat,
                                   const QString& sFallbackFormat, const QString& sTimeFormat) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.initDateFormats"));
    proc.logged([&] {
        // The new reformatter is completely set up before it replaces the old one, so an error in
        // Init leaves the previous formats in force.
        auto reformatter = std::make_unique<clsDateTimeReformatter>();
        // The argument order changes here: this method takes the fallback format before the time
        // format, while the reformatter takes it last.
        reformatter->Init(sDateFormat, sDateAndTimeFormat, sTimeFormat, sFallbackFormat);
        m_objDateTimeReformatter = std::move(reformatter);
        proc.step();
        // Must follow the assignment above, because GetDateCustomFormat reads the member; earlier,
        // the servers would be given the previous format.
        const QString format = GetDateCustomFormat(kDateTime, false);
        const auto settings = AppConsoleSettings();
        // Without settings the servers are told not to use a custom format. In both loops a queue
        // that has no server is skipped.
        const bool bCustom = settings && settings->UseCustomDateFormat();
        for (const DBRQUEUE queue : {DBRQUEUE::qHighPriority, DBRQUEUE::qNormal, DBRQUEUE::qUploadPriority})
            if (auto* server = Server(queue)) server->SetDBRDateAndTimeFormat(format);
        for (const DBRQUEUE queue : {DBRQUEUE::qHighPriority, DBRQUEUE::qNormal, DBRQUEUE::qUploadPriority})
            if (auto* server = Server(queue)) server->SetDBRUseCustomDateFormat(bCustom);
    });
}

void clsStateMain::ApplyDateFormat(QObject* DTPickerControl, qint32 eGuiType) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.ApplyDateFormat"));
    proc.logged([&] { DateTimeReformatter(proc.source()).ApplyDateFormat(DTPickerControl, eGuiType); });
}

QString clsStateMain::GetDateCustomFormat(qint32 eGuiType, bool bForDTPicker) {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.GetDateCustomFormat"));
    return proc.logged([&] { return DateTimeReformatter(proc.source()).GetDateCustomFormat(eGuiType, bForDTPicker); });
}

}  // namespace QNMTState
