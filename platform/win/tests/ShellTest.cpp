/*
 * Checks what the shell calls return and whether they start the configured opener. Each test
 * builds its files in a temporary folder and installs a ShellOpenerOverride before the first call.
 * Success shows in two ways: the returned code, and a marker file written by the opener's own
 * process.
 */
#include "platform/win/Shell.h"
#include "platform/win/tests/Peer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

using namespace win;
using wintest::peerProgram;
using wintest::readFile;
using wintest::waitUntil;

namespace {

TEST(Shell, OpensLocalFilesAndWebAddressesOnlyWithTheOpener) {
    testsupport::TempFolder folder;
    const QString opened = folder.file(QStringLiteral("opened"));
    // The peer stands in for the desktop's opener: it notes that it ran.
    ShellOpenerOverride opener({peerProgram(), QStringLiteral("write=%1:ran").arg(opened)});
    folder.write(QStringLiteral("QuillonMT.chm"), "help");

    // A missing file in an existing folder gives SE_ERR_FNF, while a missing folder on the way
    // gives SE_ERR_PNF.
    const struct {
        QString target;
        HINSTANCE expected;
    } cases[] = {
        {QStringLiteral("https://service.example/feedback?id=1"), 42},
        {QStringLiteral("HTTP://service.example/"), 42},
        {folder.file(QStringLiteral("QuillonMT.chm")), 42},
        {QStringLiteral("file://") + folder.file(QStringLiteral("QuillonMT.chm")), 42},
        {QStringLiteral("javascript:alert(1)"), SE_ERR_NOASSOC},
        {QStringLiteral("ftp://service.example/x"), SE_ERR_NOASSOC},
        {QStringLiteral("quillon-handler://run"), SE_ERR_NOASSOC},
        {folder.file(QStringLiteral("missing.html")), SE_ERR_FNF},
        {folder.file(QStringLiteral("no/such/folder.html")), SE_ERR_PNF},
    };
    for (const auto& c : cases) {
        // Without this, the marker of an earlier case would satisfy the wait below even if the
        // opener had not run.
        QFile::remove(opened);
        EXPECT_EQ(ShellExecute(0, QString(), c.target, QString(), QString(), SW_SHOWNORMAL), c.expected)
            << qPrintable(c.target);
        // Codes above 32 mean success, so 42 waits for the marker and SE_ERR_NOASSOC (31) does
        // not.
        if (c.expected > 32) {
            EXPECT_TRUE(waitUntil([&] { return readFile(opened) == "ran"; })) << qPrintable(c.target);
        }
    }
    // The same file opened above with an empty verb; here the verb alone causes the refusal.
    EXPECT_EQ(ShellExecute(0, QStringLiteral("print"), folder.file(QStringLiteral("QuillonMT.chm")), {}, {}, 1),
              SE_ERR_NOASSOC);
    EXPECT_EQ(HtmlHelp(0, folder.file(QStringLiteral("QuillonMT.chm")), HH_HELP_CONTEXT, 10), 1u);
    EXPECT_EQ(HtmlHelp(0, folder.file(QStringLiteral("none.chm")), HH_HELP_CONTEXT, 10), 0u);

    QString program;
    folder.write(QStringLiteral("TempBrowser.html"), "<HTML> </HTML>");
    // The bare name is found through the directory argument.
    EXPECT_EQ(FindExecutable(QStringLiteral("TempBrowser.html"), folder.path(), program), 42u);
    EXPECT_EQ(program, peerProgram());
    EXPECT_EQ(FindExecutable(folder.file(QStringLiteral("none.html")), QString(), program), SE_ERR_FNF);
    // The earlier success left the peer's path here, so a failed search must clear it.
    EXPECT_EQ(program, QString());
}

TEST(Shell, WithoutAnOpenerNothingIsAssociated) {
    testsupport::TempFolder folder;
    // The page must exist, or the result could be SE_ERR_FNF.
    folder.write(QStringLiteral("page.html"), "x");
    ShellOpenerOverride none({folder.file(QStringLiteral("no-opener"))});
    EXPECT_EQ(ShellExecute(0, QString(), folder.file(QStringLiteral("page.html")), {}, {}, 1), SE_ERR_NOASSOC);
}

}  // namespace
