#pragma once
// The private X screen a road runs on, the same for the roads of the editor and of the
// support programs: started in the test's folder, and photographed when the road fails.
#include "XSession.h"

#include "tests/support/TempFolder.h"

#include <QDir>
#include <gtest/gtest.h>
#include <memory>

namespace roads {

// Skips the test without Xvfb and xdotool, and fails it fatally when the server does not
// start; the caller's SetUp returns when either happened (IsSkipped, HasFatalFailure).
inline void startScreen(const testsupport::TempFolder& folder, std::unique_ptr<XSession>& x) {
    if (!XSession::available()) GTEST_SKIP() << "Xvfb and xdotool are needed (scripts/setup installs them)";
    x = std::make_unique<XSession>(folder.path());
    ASSERT_TRUE(x->started()) << folder.read(QStringLiteral("xvfb.out")).toStdString();
}

// The failed road's evidence folder, "roads-<test>" in the working folder, made afresh with
// the screen in it.
inline QString keepScreen(const XSession& x) {
    const QString kept = QDir::currentPath() + QStringLiteral("/roads-") +
                         QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
    QDir(kept).removeRecursively();
    QDir().mkpath(kept);
    x.screenshot(kept + QStringLiteral("/screen.png"));
    return kept;
}

}  // namespace roads
