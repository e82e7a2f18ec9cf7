#pragma once
// The ordered events of one regression test, with its script file and variables file.
// While recording the count grows with each Add; after RetrieveScript it is the cursor
// of NextEvent.
#include "recorder/events/clsPlaybackEvent.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace recorder {

using EventPtr = std::shared_ptr<clsPlaybackEvent>;

class clsPlayBackEvents {
public:
    clsPlayBackEvents();
    ~clsPlayBackEvents();
    clsPlayBackEvents(const clsPlayBackEvents&) = delete;
    clsPlayBackEvents& operator=(const clsPlayBackEvents&) = delete;

    EventPtr Add();
    void FlushAll();
    void RetrieveScript(const QString& sScriptFile);
    double RecordingStartTime() const { return m_recordingStartTime; }
    void setRecordingStartTime(double value) { m_recordingStartTime = value; }
    const QString& ScriptFileName() const { return m_scriptFileName; }
    void setScriptFileName(const QString& value) { m_scriptFileName = value; }
    // Null after the last record.
    EventPtr NextEvent();
    QString CurrentEventDescription() const;
    qint32 ForeGroundWindowHandle() const { return m_foreGroundWindowHandle; }
    void setForeGroundWindowHandle(qint32 value) { m_foreGroundWindowHandle = value; }
    void UpdateForeGroundWindowHandle(qint32 hNewHandle) { m_foreGroundWindowHandle = hNewHandle; }
    // Adds synthesized keystrokes to the recording in progress.
    void AddKeyStrokes(qint32 lVirtualKey, qint16 nNumStrokes, qint32 lType = 0);
    qint32 TimeFromStartOfEvents() const;

    // The events held (the count while recording, the records read after loading), the
    // slots the array has, and an event by index.
    qint32 Count() const { return m_count; }
    qint32 RecordsRead() const { return m_recordsRead; }
    qint32 Slots() const { return qint32(m_events.size()); }
    EventPtr Item(qint32 index) const;
    const QStringList& KeyNames() const { return m_keyNames; }

private:
    void RetrieveScriptINI(const QString& sScriptFile);

    double m_recordingStartTime = 0;
    std::vector<EventPtr> m_events;
    qint32 m_count = 0;
    qint32 m_recordsRead = 0;
    QString m_scriptFileName;
    qint32 m_foreGroundWindowHandle = 0;
    QStringList m_keyNames;
};

}  // namespace recorder
