/*
 * Checks the XML that clsTraceRouteXML makes of a trace log by comparing its whole text, line
 * breaks and indents included, with one put together by hand. build writes a log with a fixed
 * header and the route under test, runs the builder on it and hands back its XML; hop and document
 * compose the expected text. The last test first turns traceroute output into tracert's lines and
 * sends them down the same path.
 */
#include "tools/routeprobe/TracertOutput.h"
#include "tools/routeprobe/clsTraceRouteXML.h"

#include "shared/trace/Context.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <iostream>

namespace {

// The folder is declared first because the constructor takes the trace paths from it. The scope
// comes last, so it is gone before the component it was made from.
class TraceRouteXml : public ::testing::Test {
protected:
    TraceRouteXml() : m_component("RouteProbe", "RouteProbe") {
        auto& state = m_component.appTrace();
        state.appPath = m_folder.path();
        state.logFolder = m_folder.file("Logs");
        state.detailLogPath = m_folder.file("Logs/test.log");
        m_scope.emplace(m_component);
    }
    // The document built from a trace log whose route part is `route`.
    QString build(const QString& route, QStringList* fatal = nullptr) {
        // The header and document() belong together: 1:05:09 PM must come out as 13:05:09, the
        // ampersand escaped, and of the two message lines the first alone as the reason. Change
        // one and the other has to follow.
        const QString log = "\r\n***  Communications Error Occurred At 12/19/2026 1:05:09 PM  ***\r\n\r\n"
                            "Server time-out & retry\r\nsecond line\r\n\r\n" + route;
        m_folder.write("trace.log", log.toUtf8());
        clsTraceRouteXML builder;
        QStringList messages;
        builder.FatalError = [&](const QString& message) { messages << message; };
        builder.SetupFromLog(m_folder.file("trace.log"));
        if (fatal) *fatal = messages;
        // A caller that passes no list expects no fatal error, so a message fails the test here;
        // one that passes a list judges the messages itself.
        EXPECT_TRUE(fatal || messages.isEmpty()) << messages.join("|").toStdString();
        return builder.XML();
    }
    // An empty value gives the closed form, such as <roundtrip1/>, instead of a pair of tags with
    // nothing between.
    static QString hop(const QString& number, const QString& r1, const QString& r2, const QString& r3, const QString& address) {
        const auto element = [](const char* name, const QString& value) {
            return QStringLiteral("\r\n            ") +
                   (value.isEmpty() ? QStringLiteral("<%1/>").arg(name) : QStringLiteral("<%1>%2</%1>").arg(name, value));
        };
        return "\r\n        <hop>" + element("sequenceNumber", number) + element("roundtrip1", r1) + element("roundtrip2", r2) +
               element("roundtrip3", r3) + element("destinationAddress", address) + "\r\n        </hop>";
    }
    // The two empty cases differ: without hops a closed Hops element stays, while an empty
    // destination leaves its element out altogether.
    static QString document(const QString& hops, const QString& destination) {
        const QString hopsElement = hops.isEmpty() ? QStringLiteral("\r\n    <Hops/>")
                                                   : "\r\n    <Hops>" + hops + "\r\n    </Hops>";
        return "<TraceRt>" + hopsElement +
               "\r\n    <traceRtStart>12/19/2026 13:05:09</traceRtStart>\r\n    <reason>Server time-out &amp; retry</reason>" +
               (destination.isEmpty() ? QString() : "\r\n    <destinationIPAddress>" + destination + "</destinationIPAddress>") +
               "\r\n</TraceRt>";
    }

    testsupport::TempFolder m_folder;
    trace::Context m_component;
    std::optional<trace::ContextScope> m_scope;
};

// A time of "<1 ms" counts as 1 and a star as -2, so hop 3 reads -2, 12, 13. Where no host
// answered, the text of the line stands as the address. Hop 5 comes after "Trace complete." and
// must not appear.
TEST_F(TraceRouteXml, HopLinesOfEveryKindBecomeHopElements) {
    const QString route =
        "Tracing route to quillon.example [10.1.2.3]\r\nover a maximum of 30 hops:\r\n\r\n"
        "  1    <1 ms    <1 ms    <1 ms  192.168.1.1\r\n"
        "  2     *        *        *     Request timed out.\r\n"
        "  3     *       12 ms    13 ms  10.0.0.1\r\n"
        "  4    14 ms    15 ms     *     10.0.0.2\r\n"
        "\r\nTrace complete.\r\n"
        "  5    1 ms    1 ms    1 ms  10.9.9.9\r\n";
    EXPECT_EQ(build(route), document(hop("1", "1", "1", "1", "192.168.1.1") + hop("2", "-2", "-2", "-2", "Request timed out.") +
                                         hop("3", "-2", "12", "13", "10.0.0.1") + hop("4", "14", "15", "-2", "10.0.0.2"),
                                     "10.1.2.3"));
}

TEST_F(TraceRouteXml, AnUnresolvedHostLeavesTheHopsEmpty) {
    EXPECT_EQ(build("Unable to resolve target system name quillon.example.\r\n"), document({}, {}));
}

// "abc ms" is no number and gives -2, like a star, without losing the rest of the hop. The absent
// bracket goes to the error log and is not fatal, since build is called without a list.
TEST_F(TraceRouteXml, ARouteStartWithoutBracketIsUnknownAndLinesNotBeginningWithANumberAreIgnored) {
    const QString route = "Tracing route to 10.1.2.3 over a maximum of 30 hops\r\n  over a maximum of 30 hops\r\n"
                          "  1    20 ms  abc ms    <1 ms  10.0.0.7\r\n";
    EXPECT_EQ(build(route), document(hop("1", "20", "-2", "1", "10.0.0.7"), "Unknown"));
    EXPECT_TRUE(QString::fromUtf8(m_folder.read("Errors/testErrors.log")).contains("Expected left bracket but didn&apos;t find one"));
}

TEST_F(TraceRouteXml, AMissingLogIsAFatalErrorWithItsLocation) {
    QStringList fatal;
    clsTraceRouteXML builder;
    builder.FatalError = [&](const QString& message) { fatal << message; };
    EXPECT_FALSE(builder.SetupFromLog(m_folder.file("none.log")));
    ASSERT_EQ(fatal.size(), 1);
    EXPECT_TRUE(fatal[0].contains("Raised at line ")) << fatal[0].toStdString();
    EXPECT_TRUE(fatal[0].contains("clsTraceRouteXML.SetupFromLog")) << fatal[0].toStdString();
}

TEST_F(TraceRouteXml, TracerouteOutputIsReadInTracertsForm) {
    const QString output = "traceroute to 10.1.2.3 (10.1.2.3), 30 hops max, 60 byte packets\n"
                           " 1  192.168.1.1  0.512 ms  0.480 ms  0.470 ms\n"
                           " 2  * * *\n"
                           " 3  10.0.0.1  12.345 ms * 13.1 ms\n"
                           " 4  10.0.0.2  1.6 ms 10.0.0.3  2.2 ms !H  3.0 ms\n";
    const QStringList lines = tracert::TracertLines("10.1.2.3", output);
    EXPECT_EQ(lines.value(1), "Tracing route to 10.1.2.3 [10.1.2.3]");
    EXPECT_EQ(lines.last(), "Trace complete.");
    EXPECT_EQ(build(lines.join("\r\n")),
              document(hop("1", "1", "1", "1", "192.168.1.1") + hop("2", "-2", "-2", "-2", "Request timed out.") +
                           hop("3", "12", "-2", "13", "10.0.0.1") + hop("4", "2", "2", "3", "10.0.0.3"),
                       "10.1.2.3"));
    // Empty output stands for a host that was not found, and gives the one line tracert would
    // print.
    EXPECT_EQ(tracert::TracertLines("nowhere.invalid", ""), QStringList{"Unable to resolve target system name nowhere.invalid."});
}

}  // namespace
