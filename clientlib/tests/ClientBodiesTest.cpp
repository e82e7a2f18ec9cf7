// Every numbered request of the servlet has its body on the client's side, whether the request
// server queues it or a tool sends it itself: a row of shared/enums/ServletRequests.h that no
// client code sends would build and pass every other test, and no program could send it.
// What counts is what reached the servlet: the client's tests and the tools' that send their
// own bodies are run first (note_sent_requests.py), their servlets noting each request's
// number in the file QUILLON_SENT_REQUESTS names.
#include "shared/enums/ServletRequests.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

namespace {

TEST(ClientBodies, EveryServletRequestHasItsBody) {
    const QString noted = qEnvironmentVariable("QUILLON_SENT_REQUESTS");
    QFile file(noted);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "no requests noted in \"" << noted.toStdString()
                                                << "\": the test ClientBodies.sent runs the client's tests first";
    QSet<int> sent;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.trimmed().isEmpty()) sent.insert(line.trimmed().toInt());
    ASSERT_FALSE(sent.isEmpty()) << "no servlet of the client's tests received a request";
    for (const ServletRequestRow& row : kServletRequests)
        EXPECT_TRUE(sent.contains(int(row.request)))
            << "ServletRequest::" << row.name << " (" << int(row.request) << ", shared/enums/ServletRequests.h) has no client body: "
            << "no test of clientlib/ or of a tool that sends its own sent it to the servlet (formBody(ServletRequest::" << row.name
            << ", …) in clientlib/requests/, or servletRequestField for a body built by hand, and its test against the servlet "
            << "in clientlib/tests)";
}

}  // namespace
