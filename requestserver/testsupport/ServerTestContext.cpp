/*
 * Points a new server context at a temporary folder, makes it current for the test and reads its
 * detail log back as lines.
 */
#include "ServerTestContext.h"

#include <QFile>

namespace ReqServer::fixture {

ServerTestContext::ServerTestContext() : m_context(NewServerContext()) {
    auto& log = m_context->appTrace();
    log.appPath = m_folder.path();
    log.logFolder = m_folder.path();
    log.detailLogPath = m_folder.file(QStringLiteral("detail.log"));
    log.summaryLogPath = m_folder.file(QStringLiteral("summary.log"));
    log.traceLevel = 4;
    // Done last, so the context becomes current with its paths and trace level already set.
    m_scope.emplace(*m_context);
}

QStringList ServerTestContext::traceLines() const {
    QFile file(m_context->appTrace().detailLogPath);
    // A log that cannot be opened counts as empty, so a check that no line was written also passes
    // when there is no file.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

QStringList ServerTestContext::traceLinesWith(const QString& text) const { return traceLines().filter(text); }

QStringList ServerTestContext::errorsLogged(const QString& text) const {
    return traceLinesWith(QStringLiteral("GlobalErrorsLog >>> ")).filter(text);
}

}  // namespace ReqServer::fixture
