// The servlet's page says where each request's handler is written: a row of the request table
// whose number its table of handler files lacks fails, naming the row.
#include "shared/enums/ServletRequests.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

TEST(HandlerFilesPage, NamesTheFileOfEveryRequest) {
    QFile page(QStringLiteral(QUILLON_SOURCE_DIR "/docs/architecture/devserver.md"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(page.readAll());
    const qsizetype from = text.indexOf(QStringLiteral("Where the handler of a request's row"));
    ASSERT_GE(from, 0) << "the table of handler files is gone from docs/architecture/devserver.md";
    const qsizetype to = text.indexOf(QStringLiteral("\n\n"), text.indexOf(QStringLiteral("\n|"), from));
    const QString table = text.mid(from, to - from);
    for (const ServletRequestRow& row : kServletRequests)
        EXPECT_TRUE(table.contains(QRegularExpression(QStringLiteral("\\|[^\n]*\\|[^\n|]*\\b%1\\b").arg(int(row.request)))))
            << "ServletRequest::" << row.name << " (" << int(row.request)
            << ") has no line in the table of handler files of docs/architecture/devserver.md";
}

}  // namespace
