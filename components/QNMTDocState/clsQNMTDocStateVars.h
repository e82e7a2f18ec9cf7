#pragma once
// The values of one dictation document that the state program hands the word-processor
// add-in, and the event by which the add-in reports a changed foot-pedal device. Every
// value is stored exactly as written; nothing is checked or converted.
#include "components/enums/InterfaceEnums.h"
#include "platform/com/Events.h"
#include "platform/com/Object.h"
#include "shared/trace/Context.h"

#include <QString>

#define DOCSTATE_GET(type, name) \
    type name() const { return m_##name; }
#define DOCSTATE_LET(type, name) \
    void set##name(const type& value) { m_##name = value; }
#define DOCSTATE_VALUE(type, name) \
    DOCSTATE_GET(type, name)       \
    DOCSTATE_LET(type, name)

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
    // These two take their let before their get.
    DOCSTATE_LET(qint16, WorkqueueMode)
    DOCSTATE_GET(qint16, WorkqueueMode)
    DOCSTATE_LET(TemplateInterfaceType, TemplateInterface)
    DOCSTATE_GET(TemplateInterfaceType, TemplateInterface)
    DOCSTATE_VALUE(qint16, WordZoom)
    DOCSTATE_VALUE(QString, PreviousUploaderName)
    DOCSTATE_VALUE(QString, CurrentTranscriptionistName)
    DOCSTATE_VALUE(QString, CurrentDocumentVersion)

private:
    QString m_CommPort;
    QString m_CurrentlyEditedUtterance;
    QString m_CurrentUtteranceInstitution;
    App_RangeHighlightType m_RangeHighlightType{};
    qint16 m_WordsInRect = 0;
    qint32 m_AudioStartOffset = 0;
    qint32 m_AudioEndOffset = 0;
    qint16 m_PreviousAudioVolume = 0;
    qint16 m_PreviousAudioSpeed = 0;
    bool m_ShowRectangle = false;
    bool m_ForceCrash = false;
    qint16 m_WorkqueueMode = 0;
    TemplateInterfaceType m_TemplateInterface{};
    qint16 m_WordZoom = 0;
    QString m_PreviousUploaderName;
    QString m_CurrentTranscriptionistName;
    QString m_CurrentDocumentVersion;

    // No operation configures it: its reports go where an unconfigured component's go.
    trace::Context m_context;
};

#undef DOCSTATE_VALUE
#undef DOCSTATE_LET
#undef DOCSTATE_GET
