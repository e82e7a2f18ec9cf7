#pragma once
// The values of one dictation document that the state program hands the word-processor
// add-in, and the event by which the add-in reports a changed foot-pedal device. Every
// value is stored exactly as written; nothing is checked or converted.
#include "components/enums/InterfaceEnums.h"
#include "platform/com/Events.h"
#include "platform/com/Object.h"
#include "shared/trace/Context.h"

#include <QString>

#define DOCSTATE_VALUE(type, name)                                 \
public:                                                            \
    type name() const { return m_##name; }                         \
    void set##name(const type& value) { m_##name = value; }        \
                                                                   \
private:                                                           \
    type m_##name{};

class clsQNMTDocStateVars : public com::Object {
public:
    clsQNMTDocStateVars();

    // Raises NewCommPort with the caller's own string; a listener's change reaches the
    // caller. CommPort is not touched.
    void Fire_NewCommPort(QString& sNewCommPort);

    com::Event<QString&> NewCommPort;

    DOCSTATE_VALUE(QString, CommPort)
    DOCSTATE_VALUE(QString, CurrentlyEditedUtterance)
    DOCSTATE_VALUE(QString, CurrentUtteranceInstitution)
    DOCSTATE_VALUE(App_RangeHighlightType, RangeHighlightType)
    DOCSTATE_VALUE(qint16, WordsInRect)
    DOCSTATE_VALUE(qint32, AudioStartOffset)
    DOCSTATE_VALUE(qint32, AudioEndOffset)
    DOCSTATE_VALUE(qint16, PreviousAudioVolume)
    DOCSTATE_VALUE(qint16, PreviousAudioSpeed)
    DOCSTATE_VALUE(bool, ShowRectangle)
    DOCSTATE_VALUE(bool, ForceCrash)
    DOCSTATE_VALUE(qint16, WorkqueueMode)
    DOCSTATE_VALUE(TemplateInterfaceType, TemplateInterface)
    DOCSTATE_VALUE(qint16, WordZoom)
    DOCSTATE_VALUE(QString, PreviousUploaderName)
    DOCSTATE_VALUE(QString, CurrentTranscriptionistName)
    DOCSTATE_VALUE(QString, CurrentDocumentVersion)

private:
    // No operation configures it: its reports go where an unconfigured component's go.
    trace::Context m_context;
};

#undef DOCSTATE_VALUE
