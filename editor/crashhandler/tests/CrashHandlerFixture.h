#pragma once
// The crash handler library tracing into a private application folder.
#include "editor/crashhandler/CrashHandlerContext.h"
#include "tests/support/TempFolder.h"

#include <QString>
#include <gtest/gtest.h>

namespace crashtest {

class CrashHandlerFixture : public ::testing::Test {
protected:
    CrashHandlerFixture();
    ~CrashHandlerFixture() override;

    QString app(const QString& name) const { return temp.file(name); }
    // The errors log and detail log of the library, empty when not written.
    QString errors() const;
    QString detailLog() const;

    testsupport::TempFolder temp;
};

}  // namespace crashtest
