#include "recorder/events/clsPlayBackEvents.h"

#include "platform/runtime/Error.h"
#include "platform/win/IniFiles.h"
#include "platform/win/PrivateFiles.h"
#include "platform/word/rtf/Cp1252.h"
#include "recorder/RecorderContext.h"
#include "recorder/events/KeyNames.h"
#include "recorder/journal/modJournalRecorder.h"

#include <QFile>
#include <cmath>

namespace recorder {
namespace {
const QString kSection = QStringLiteral("Script Variables");
constexpr qint32 kGrowth = 300;

QString iniOf(const QString& scriptFile) { return scriptFile + QStringLiteral(".ini"); }

QString readScriptText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) rt::raise(rt::err::FileNotFound);
    const QByteArray bytes = file.readAll();
    QString text;
    text.reserve(bytes.size());
    for (const char b : bytes) text += word::cp1252::decode(uchar(b));
    return text;
}

void writeFileOrRaise(const QString& path, const QByteArray& content) {
    if (path.isEmpty() || !win::replaceFileAtomically(path, content)) rt::raise(rt::err::PathFileAccessError);
}
}  // namespace

clsPlayBackEvents::clsPlayBackEvents() : m_keyNames(buildKeyNameTable()) {}

clsPlayBackEvents::~clsPlayBackEvents() { trace(QStringLiteral("clsPlayBackEvents.Class_Terminate"), QStringLiteral("Terminating clsPlayBackEvents")); }

EventPtr clsPlayBackEvents::Add() {
    if (m_count % kGrowth == 0) m_events.resize(size_t((m_count / kGrowth + 1) * kGrowth + 1));
    auto event = std::make_shared<clsPlaybackEvent>();
    m_events[size_t(m_count)] = event;
    ++m_count;
    return event;
}

EventPtr clsPlayBackEvents::Item(qint32 index) const {
    if (index < 0 || index >= qint32(m_events.size())) rt::raise(rt::err::SubscriptOutOfRange);
    return m_events[size_t(index)];
}

void clsPlayBackEvents::FlushAll() {
    trace::Procedure proc(context(), QStringLiteral("clsPlayBackEvents.FlushAll"));
    originally(proc, [&] {
        proc.step();
        if (m_scriptFileName.isEmpty())
            logError(QStringLiteral("clsPlayBackEvents.FlushAll"), QStringLiteral("Script File Name is Uninitialized"));
        QString script;
        for (qint32 i = 0; i < m_count; ++i) script += m_events[size_t(i)]->WriteObjectToScriptFile();
        proc.step();
        writeFileOrRaise(m_scriptFileName, word::cp1252::fromUnicode(script));
        proc.step();
        const QString ini = iniOf(m_scriptFileName);
        writeFileOrRaise(ini, QByteArray("[Script Variables]\r\n"));
        win::WritePrivateProfileString(kSection, QStringLiteral("RecordingStarted"),
                                       QString::number(qint64(m_recordingStartTime)), ini);
        win::WritePrivateProfileString(kSection, QStringLiteral("NumberOfEventRecords"), QString::number(m_count), ini);
    });
}

void clsPlayBackEvents::RetrieveScriptINI(const QString& sScriptFile) {
    trace::Procedure proc(context(), QStringLiteral("clsPlayBackEvents.RetrieveScriptINI"));
    originally(proc, [&] {
        const QString ini = iniOf(sScriptFile);
        for (const QString& key : {QStringLiteral("NumberOfEventRecords"), QStringLiteral("RecordingStarted")}) {
            proc.step();
            QString value;
            if (win::GetPrivateProfileString(kSection, key, QStringLiteral("***"), value, 100, ini) == 0) {
                EsErrorReport(kErrEmptyScriptValue, QStringLiteral("No value for ") + key + QStringLiteral(" in ") + ini);
                continue;
            }
            bool ok = false;
            if (key == QLatin1String("NumberOfEventRecords")) {
                const qint32 records = value.trimmed().toInt(&ok);
                if (!ok) rt::raise(rt::err::TypeMismatch);
                m_recordsRead = records;
            } else {
                const qint64 start = value.trimmed().toLongLong(&ok);
                if (!ok || start < 0 || start > 4294967295LL) rt::raise(ok ? rt::err::Overflow : rt::err::TypeMismatch);
                m_recordingStartTime = double(start);
            }
        }
    });
}

void clsPlayBackEvents::RetrieveScript(const QString& sScriptFile) {
    trace::Procedure proc(context(), QStringLiteral("clsPlayBackEvents.RetrieveScript"));
    originally(proc, [&] {
        proc.step();
        RetrieveScriptINI(sScriptFile);
        const qint32 wanted = m_recordsRead;
        m_recordsRead = 0;
        m_count = 0;
        if (wanted >= 1) {
            proc.step();
            m_events.clear();
            ScriptReader file(readScriptText(sScriptFile));
            // The list holds what was read: a count in the variables file larger than the
            // script leaves no empty slots behind.
            for (qint32 i = 0; i < wanted; ++i) {
                auto event = std::make_shared<clsPlaybackEvent>();
                event->ReadObjectFromScriptFile(file);
                m_events.push_back(event);
                m_recordsRead = i + 1;
                trace(proc.source(), QStringLiteral("Retrieved event: %1. Type: %2.  Msg: %3. ParamH: %4")
                                         .arg(i).arg(event->EventType).arg(event->message).arg(event->ParamH));
            }
        }
        trace(proc.source(), QStringLiteral("Total Events Retrieved: ") + QString::number(m_recordsRead));
    });
}

EventPtr clsPlayBackEvents::NextEvent() {
    if (m_count >= m_recordsRead || m_count >= qint32(m_events.size())) return nullptr;
    EventPtr event = m_events[size_t(m_count)];
    ++m_count;
    trace(QStringLiteral("clsPlayBackEvents.NextEvent"),
          QStringLiteral("Retrieving event number %1. ").arg(m_count - 1) + CurrentEventDescription(),
          TRACE_LEVEL::tlHEAVYDEBUG);
    return event;
}

QString clsPlayBackEvents::CurrentEventDescription() const {
    trace::Procedure proc(context(), QStringLiteral("clsPlayBackEvents.CurrentEventDescription"));
    return proc.topLevel([&]() -> QString {
        proc.step();
        if (m_count == 0) return QStringLiteral("UNKNOWN");
        const EventPtr event = Item(m_count - 1);
        if (!event) return QStringLiteral("UNKNOWN");
        switch (RECORDER_EVENT(event->EventType)) {
        case RECORDER_EVENT::KEYBOARD_EVENT: {
            QString text;
            switch (event->message) {
            case 256: text = QStringLiteral("WM_KEYDOWN"); break;
            case 257: text = QStringLiteral("WM_KEYUP"); break;
            case 260: text = QStringLiteral("WM_SYSKEYDOWN"); break;
            case 261: text = QStringLiteral("WM_SYSKEYUP"); break;
            default: text = QStringLiteral("UNKNOWN KEY (%1)").arg(event->message);
            }
            if (event->ParamH >= 0 && event->ParamH <= 255)
                text += QLatin1Char(' ') + m_keyNames[event->ParamH];
            else
                trace(proc.source(), QStringLiteral("Unexpected value in ParamH: ") + QString::number(event->ParamH));
            return text;
        }
        case RECORDER_EVENT::MOUSE_EVENT:
            if (event->message == 513) return QStringLiteral("WM_LBUTTONDOWN");
            if (event->message == 514) return QStringLiteral("WM_LBUTTONUP");
            return QStringLiteral("UNIDENTIFIED MOUSE MSG (%1)").arg(event->message);
        case RECORDER_EVENT::PROCEDURE_EVENT: return QStringLiteral("PROCEDURE ") + QString::number(event->ProcedureID);
        default: return QStringLiteral("UNKNOWN");
        }
    });
}

void clsPlayBackEvents::AddKeyStrokes(qint32 lVirtualKey, qint16 nNumStrokes, qint32 lType) {
    trace::Procedure proc(context(), QStringLiteral("clsPlayBackEvents.AddKeyStrokes"));
    originally(proc, [&] {
        proc.step();
        modJournalRecorder::AddKeyStrokes(lVirtualKey, nNumStrokes, lType);
    });
}

qint32 clsPlayBackEvents::TimeFromStartOfEvents() const {
    return qint32(std::nearbyint(modJournalRecorder::dfnTimeFromStart(m_recordingStartTime)));
}

}  // namespace recorder
