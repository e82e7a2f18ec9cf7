#pragma once
// A request server's context for a test: its own temporary application folder, a detail
// log the test can read, scripted message boxes, and the context made current.
#include "platform/prompt/Prompt.h"
#include "requestserver/process/ServerContext.h"
#include "tests/support/TempFolder.h"

#include <QStringList>
#include <memory>
#include <optional>

namespace ReqServer::fixture {

class ServerTestContext {
public:
    ServerTestContext();

    trace::Context& context() { return *m_context; }
    const std::shared_ptr<trace::Context>& shared() const { return m_context; }
    testsupport::TempFolder& folder() { return m_folder; }
    const testsupport::TempFolder& folder() const { return m_folder; }
    prompt::Scripted& prompts() { return m_prompts; }

    // The detail log's lines so far, and those holding a text.
    QStringList traceLines() const;
    QStringList traceLinesWith(const QString& text) const;
    // The lines the errors-log routine traced for a message holding text.
    QStringList errorsLogged(const QString& text) const;

private:
    testsupport::TempFolder m_folder;
    std::shared_ptr<trace::Context> m_context;
    prompt::Scripted m_prompts;
    prompt::ServiceOverride m_promptOverride{m_prompts};
    std::optional<trace::ContextScope> m_scope;
};

}  // namespace ReqServer::fixture
