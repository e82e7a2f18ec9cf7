// Every numbered request of the servlet has its body on the client's side, whether the request
// server queues it or a tool sends it itself: a row of shared/enums/ServletRequests.h that no
// client code names would build and pass every other test, and no program could send it.
#include "shared/enums/ServletRequests.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Where the bodies are built: the client library's requests, and the tools that send their own
// (the route probe's trace, the log shipper's upload). Not their tests, nor the servlet.
const char* const kClientFolders[] = {"clientlib", "tools"};

QString clientCode() {
    QString code;
    for (const char* folder : kClientFolders) {
        QDirIterator files(QStringLiteral(QUILLON_SOURCE_DIR "/") + QLatin1String(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                           QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            if (path.contains(QStringLiteral("/tests/"))) continue;
            QFile file(path);
            if (file.open(QIODevice::ReadOnly)) code += QString::fromUtf8(file.readAll());
        }
    }
    return code;
}

TEST(ClientBodies, EveryServletRequestHasItsBody) {
    const QString code = clientCode();
    ASSERT_FALSE(code.isEmpty()) << "no client code read under " << QUILLON_SOURCE_DIR;
    for (const ServletRequestRow& row : kServletRequests) {
        const QRegularExpression named(QStringLiteral("ServletRequest::%1\\b").arg(QLatin1String(row.name)));
        EXPECT_TRUE(code.contains(named))
            << "ServletRequest::" << row.name << " (" << int(row.request) << ", shared/enums/ServletRequests.h) has no client body: "
            << "no code of clientlib/ or tools/ builds it (formBody(ServletRequest::" << row.name
            << ", …) in clientlib/requests/, or servletRequestField for a body built by hand)";
    }
}

}  // namespace
