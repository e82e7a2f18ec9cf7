#pragma once
// clsTraceRouteXML: reads a route tracer's trace log (the time of the communications
// error, the error message, then the route in tracert's form) and builds the route-trace
// document "TraceRt" sent as the tracertData of request 8. A failure is reported through
// FatalError, never raised; the document is then not to be sent.
#include "shared/editorutil/clsXMLDocument.h"

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

class clsTraceRouteXML {
public:
    clsTraceRouteXML();
    ~clsTraceRouteXML();

    // Builds the document from the file; false when FatalError was raised.
    bool SetupFromLog(const QString& sLogPath);
    // The document laid out with four blanks per level, without declaration.
    QString XML() const;

    // The one event: the message of a failure that ended the building.
    std::function<void(const QString& message)> FatalError;

private:
    enum class LineType : qint32 { Time = 0, Reason = 1, RouteStart = 2, Hop = 3 };

    void Fire_FatalError(const QString& message);
    void ParseLine(const QString& line);
    void AddTimeNode(const QString& line);
    void AddReasonNode(const QString& line);
    void AddTraceRtStart(const QString& line);
    void AddTraceRtHop(const QString& line);
    void AddHopNodes(xml::Node hop, const QString& line, qint32 position);
    QString NextRoundTripNode(const QString& line, qint32& position);
    QString CurDestIP(const QString& line, qint32 position);

    std::unique_ptr<clsXMLDocument> m_document;
    xml::Node m_root;
    xml::Node m_hops;
    qint32 m_lineType = 0;
    bool m_done = false;
    bool m_failed = false;
};
