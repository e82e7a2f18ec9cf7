#include "clsTraceRouteXML.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QFile>
#include <QTextStream>

using trace::Procedure;

namespace {

QString removeAll(QString text, const QString& sought) {
    return rt::Replace(text, sought, QString(), 1, -1, rt::Compare::Text);
}

}  // namespace

clsTraceRouteXML::clsTraceRouteXML() = default;
clsTraceRouteXML::~clsTraceRouteXML() = default;

void clsTraceRouteXML::Fire_FatalError(const QString& message) {
    m_failed = true;
    if (FatalError) FatalError(message);
}

bool clsTraceRouteXML::SetupFromLog(const QString& sLogPath) {
    Procedure proc("clsTraceRouteXML.SetupFromLog");
    m_failed = false;
    try {
        proc.inner([&] {
            proc.step();
            QFile log(sLogPath);
            if (!log.open(QIODevice::ReadOnly | QIODevice::Text))
                rt::raise(53, QStringLiteral("File not found: ") + sLogPath);
            m_document = std::make_unique<clsXMLDocument>();
            m_document->setTraceFlushes(true);
            m_document->LoadXMLFromMemory(QStringLiteral("<TraceRt><Hops></Hops></TraceRt>"));
            m_root = m_document->RetrieveNode(QStringLiteral("TraceRt"));
            if (m_root.isNull()) return Fire_FatalError(QStringLiteral("Unable to retrieve root node of TraceRt xml"));
            m_hops = m_document->RetrieveNode(QStringLiteral("TraceRt/Hops"));
            if (m_hops.isNull()) return Fire_FatalError(QStringLiteral("Unable to retrieve HopsTreeRoot node of TraceRt xml"));
            m_lineType = qint32(LineType::Time);
            m_done = false;
            QTextStream lines(&log);
            proc.step();
            while (!lines.atEnd() && !m_done && !m_failed) ParseLine(lines.readLine());
        });
    } catch (const rt::Error& error) {
        Fire_FatalError(error.description());
    }
    return !m_failed;
}

QString clsTraceRouteXML::XML() const {
    return m_document ? m_document->sfnFormattedDocument(0, true, false) : QString();
}

void clsTraceRouteXML::ParseLine(const QString& line) {
    Procedure proc("clsTraceRouteXML.ParseLine");
    proc.inner([&] {
        proc.step();
        if (rt::Trim(line).isEmpty()) return;
        switch (m_lineType) {
        case qint32(LineType::Time):
            AddTimeNode(line);
            m_lineType = qint32(LineType::Reason);
            break;
        case qint32(LineType::Reason):
            AddReasonNode(line);
            m_lineType = qint32(LineType::RouteStart);
            break;
        case qint32(LineType::RouteStart):
            if (line.contains(QStringLiteral("Tracing route to"), Qt::CaseInsensitive)) {
                AddTraceRtStart(line);
                m_lineType = qint32(LineType::Hop);
            }
            break;
        case qint32(LineType::Hop):
            if (line.contains(QStringLiteral("Trace Complete"), Qt::CaseInsensitive))
                m_done = true;
            else
                AddTraceRtHop(line);
            break;
        default:
            Fire_FatalError(QStringLiteral("Unexpected line type: ") + QString::number(m_lineType));
        }
    });
}

void clsTraceRouteXML::AddTimeNode(const QString& line) {
    Procedure proc("clsTraceRouteXML.AddTimeNode");
    proc.inner([&] {
        proc.step();
        QString text = removeAll(line, QStringLiteral("***  Communications Error Occurred At "));
        text = rt::Replace(text, QStringLiteral(" on "), QStringLiteral(" "), 1, -1, rt::Compare::Text);
        text = rt::Trim(removeAll(text, QStringLiteral(" ***")));
        if (rt::IsDate(text)) text = rt::Format(rt::CDate(text), QStringLiteral("MM/DD/YYYY hh:nn:ss"));
        m_document->AppendChildFromParent(m_root, QStringLiteral("traceRtStart"), text);
    });
}

void clsTraceRouteXML::AddReasonNode(const QString& line) {
    Procedure proc("clsTraceRouteXML.AddReasonNode");
    proc.inner([&] {
        proc.step();
        m_document->AppendChildFromParent(m_root, QStringLiteral("reason"), rt::Trim(line));
    });
}

void clsTraceRouteXML::AddTraceRtStart(const QString& line) {
    Procedure proc("clsTraceRouteXML.AddTraceRtStart");
    proc.inner([&] {
        proc.step();
        const qint32 bracket = rt::InStr(line, QStringLiteral("["));
        QString address;
        if (bracket == 0) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Expected left bracket but didn't find one: ") + line);
            address = QStringLiteral("Unknown");
        } else {
            address = removeAll(rt::Mid(line, bracket + 1), QStringLiteral("]"));
        }
        m_document->AppendChildFromParent(m_root, QStringLiteral("destinationIPAddress"), address);
    });
}

void clsTraceRouteXML::AddTraceRtHop(const QString& line) {
    Procedure proc("clsTraceRouteXML.AddTraceRtHop");
    proc.inner([&] {
        proc.step();
        const QString trimmed = rt::Trim(line);
        const qint32 blank = rt::InStr(trimmed, QStringLiteral(" "));
        if (blank > 0 && rt::IsNumeric(rt::Left(trimmed, blank - 1))) {
            xml::Node hop = m_document->AppendChildFromParent(m_hops, QStringLiteral("hop"));
            AddHopNodes(hop, trimmed, blank);
        }
    });
}

void clsTraceRouteXML::AddHopNodes(xml::Node hop, const QString& line, qint32 position) {
    Procedure proc("clsTraceRouteXML.AddHopNodes");
    proc.inner([&] {
        proc.step();
        m_document->AppendChildFromParent(hop, QStringLiteral("sequenceNumber"), rt::Left(line, position - 1));
        qint32 delimiter = position;
        for (const char* name : {"roundtrip1", "roundtrip2", "roundtrip3"})
            m_document->AppendChildFromParent(hop, QLatin1String(name), NextRoundTripNode(line, delimiter));
        delimiter += 2;
        m_document->AppendChildFromParent(hop, QStringLiteral("destinationAddress"), CurDestIP(line, delimiter));
    });
}

QString clsTraceRouteXML::NextRoundTripNode(const QString& line, qint32& position) {
    Procedure proc("clsTraceRouteXML.NextRoundTripNode");
    return proc.inner([&]() -> QString {
        proc.step();
        if (rt::Mid(line, position, 2) == QLatin1String("ms")) position += 2;
        qint32 ms = rt::InStr(position, line, QStringLiteral("ms"), rt::Compare::Text);
        qint32 star = rt::InStr(position, line, QStringLiteral("*"), rt::Compare::Text);
        if (ms == 0 && star == 0) {
            modAppTrace::GlobalErrorsLog(proc.source(), QStringLiteral("Unexpected format in roundtrip node. lDelim = ") +
                                                            QString::number(position) + QStringLiteral(".  Record = ") + line);
            return QString();
        }
        if (star == 0) star = ms + 1;
        if (ms == 0) ms = star + 1;
        if (star < ms) {
            position = star + 1;
            return QStringLiteral("-2");
        }
        const QString value = rt::Trim(removeAll(rt::Mid(line, position, ms - position - 1), QStringLiteral("<")));
        position = ms;
        return rt::IsNumeric(value) ? value : QStringLiteral("-2");
    });
}

QString clsTraceRouteXML::CurDestIP(const QString& line, qint32 position) {
    Procedure proc("clsTraceRouteXML.CurDestIP");
    return proc.inner([&] {
        proc.step();
        const qint32 bracket = rt::InStr(position, line, QStringLiteral("["));
        if (bracket == 0) return rt::Trim(rt::Mid(line, position + 1));
        return rt::Trim(removeAll(rt::Mid(line, bracket + 1), QStringLiteral("]")));
    });
}
