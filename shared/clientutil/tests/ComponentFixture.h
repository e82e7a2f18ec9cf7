#pragma once
// A component of its own for each test: the application folder in a temporary folder, and
// every trace line (heavy debug included) in a detail log the test can read back.
#include "shared/trace/Context.h"
#include "tests/support/TempFolder.h"

#include <QFile>
#include <QString>
#include <optional>

namespace clientutiltest {

class ComponentFixture {
public:
    ComponentFixture() : m_context("QNMTStateExeV10", "QNMTStateExe") {
        auto& state = m_context.appTrace();
        state.appPath = m_folder.path();
        state.modulePath = m_folder.path();
        state.detailLogPath = m_folder.file("detail.log");
        state.traceLevel = 4;
        m_scope.emplace(m_context);
    }
    const testsupport::TempFolder& folder() const { return m_folder; }
    QString path() const { return m_folder.path(); }
    trace::Context& context() { return m_context; }
    // Everything traced so far.
    QString log() const { return QString::fromUtf8(m_folder.read("detail.log")); }
    void clearLog() const { QFile::remove(m_folder.file("detail.log")); }

private:
    testsupport::TempFolder m_folder;
    trace::Context m_context;
    std::optional<trace::ContextScope> m_scope;
};

}  // namespace clientutiltest
