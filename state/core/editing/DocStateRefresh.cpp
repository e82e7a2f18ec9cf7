// The session's document-state object, the channel of session values to the add-in:
// refreshed from the current sources before each document is handed over.
#include "state/core/clsStateMain.h"
#include "state/core/StateTrace.h"

#include "components/QNMTDocState/clsQNMTDocStateVars.h"
#include "requestserver/record/clsUtteranceObject.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "state/options/clsStateOptions.h"
#include "state/settings/clsSettings.h"

namespace QNMTState {

// Gives an empty text both when no options are loaded and when the port is set to "NONE", so
// callers need only one test for having no port.
QString clsStateMain::ComPort() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.ComPort"));
    return proc.topLevel([&]() -> QString {
        if (!m_objOptions) return {};
        const QString port = m_objOptions->CommPort();
        // Case is ignored: "None" becomes an empty text, while "COM3" is passed on as it stands.
        return port.compare(QLatin1String("NONE"), Qt::CaseInsensitive) == 0 ? QString() : port;
    });
}

// Returns the switch, and as a side effect queues a message box each time it is read while on.
// Callers should not poll it.
bool clsStateMain::ForceCrash() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.ForceCrash"));
    return proc.logged([&] {
        const bool on = m_objOptions && m_objOptions->ForceCrash();
        // Read while a dictation loads: the box comes once the load is done, and holds
        // nothing up, so a more urgent dictation arriving meanwhile is not kept waiting
        // above the load.
        if (on)
            QMetaObject::invokeMethod(
                m_objMessageWindow.get(),
                [context = m_context] {
                    // Runs later from the event loop, when the scope of this call is gone, so it
                    // sets up the trace context anew from its own captured copy.
                    trace::ContextScope scope(*context);
                    modAppTrace::ShowMsgBox(QStringLiteral("ForceCrash switch is on"), 4096, QStringLiteral("Quillon MT"), 3,
                                            context);
                },
                Qt::QueuedConnection);
        return on;
    });
}

// Copies the session's values into the shared document-state object one by one. A failure part way
// leaves the values already set in place, as nothing is rolled back.
void clsStateMain::RefreshDocStateVars() {
    trace::Procedure proc(*m_context, QStringLiteral("clsStateMain.RefreshDocStateVars"));
    proc.logged([&] {
        proc.step();
        qint32 start = 0, end = 0;
        // Fills both offsets through its arguments; they start at zero in case it leaves them
        // alone.
        GetCurrentUtteranceAudioOffsets(start, end);
        const auto vars = m_objDocStateVars;
        // Checked before the first setter, so a missing object ends the refresh with an error and
        // no value is written.
        if (!vars) rt::raise(91, QStringLiteral("Object variable or With block variable not set"));
        clsStateOptions options(*this);
        // The local options object reads from the session's options for the length of this call;
        // it gets a plain pointer and m_objOptions keeps the ownership.
        options.setOptions(m_objOptions.get());
        proc.step();
        vars->setAudioEndOffset(end);
        vars->setAudioStartOffset(start);
        vars->setCommPort(ComPort());
        vars->setCurrentlyEditedUtterance(CurrentlyEditedUtterance());
        vars->setCurrentUtteranceInstitution(CurrentUtteranceInstitution());
        // With the switch on, each refresh also queues the message box of ForceCrash.
        vars->setForceCrash(ForceCrash());
        vars->setPreviousAudioVolume(options.PreviousAudioVolume());
        vars->setPreviousAudioSpeed(options.PreviousAudioSpeed());
        vars->setRangeHighlightType(options.HighlightType());
        vars->setShowRectangle(options.ShowRectangle());
        vars->setWordsInRect(options.WordsInRect());
        vars->setWorkqueueMode(qint16(WorkQueueMode()));
        vars->setTemplateInterface(AppConsoleSettings()->TemplateInterface());
        proc.step();
        // Read straight from the session's options, with 0 standing in when there are none.
        vars->setWordZoom(m_objOptions ? m_objOptions->WordZoom() : qint16(0));
        proc.step();
        // With no dictation being edited the record is not asked for at all. Without a record only
        // a trace is written, and the document version in the object is left untouched.
        const auto record = m_sCurrentlyEditedUtterance.isEmpty() ? nullptr : CurrentUtteranceObject();
        if (!record)
            trace2(QStringLiteral("QNMTStateV10.clsStatemain.RefreshDocStateVars"),
                   QStringLiteral("The current UtteranceObject is nothing cannot retrieve the DocumentVersion"));
        else
            vars->setCurrentDocumentVersion(record->DocumentVersion());
        trace2(proc.source(), QStringLiteral("Retrieving Word zoom = %1").arg(vars->WordZoom()));
    });
}

}  // namespace QNMTState
