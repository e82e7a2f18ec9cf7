// "Search for Dictation/Transcriptions" hands the servlet's transcription-search page to the
// desktop's opener of addresses, by the Utilities menu and by its key: a stand-in the road puts
// first on the path records each address it is given and fetches it as a browser would, and the
// page it reached says what it is.
#include "ProgramRoadFixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace roads;

class TranscriptionSearch : public Road {
protected:
    void SetUp() override {
        Road::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const QString desktop = folder.file(QStringLiteral("desktop"));
        ASSERT_TRUE(QDir().mkpath(desktop));
        QFile opener(desktop + QStringLiteral("/xdg-open"));
        ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
        // The page first, then the address: once the address is there, so is what it reached.
        opener.write(QStringLiteral("#!/bin/sh\ncurl -s --max-time 30 -o '%1.part' \"$1\" && mv '%1.part' '%1'\n"
                                    "printf '%s\\n' \"$1\" >> '%2'\n")
                         .arg(page(), opened())
                         .toUtf8());
        opener.close();
        ASSERT_TRUE(opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(desktop) + ':' + path);
    }
    void TearDown() override {
        Road::TearDown();
        qputenv("PATH", path);
    }
    QString opened() const { return folder.file(QStringLiteral("opened.txt")); }
    QString page() const { return folder.file(QStringLiteral("page.html")); }
    QByteArray path;
};

TEST_F(TranscriptionSearch, TheMenuAndItsKeyOpenTheServletsSearchPageInTheDesktopsBrowser) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    const QByteArray address = QStringLiteral("http://127.0.0.1:%1/mtsearch-findwell.shtml\n").arg(servletPort()).toUtf8();

    ASSERT_NO_FATAL_FAILURE(clickOn(QStringLiteral("^Utilities$"), QStringLiteral("QToolButton")));
    ASSERT_NO_FATAL_FAILURE(clickOn(QStringLiteral("^Search for Dictation/Transcriptions"), QStringLiteral("menuitem")));
    ASSERT_TRUE(waitFor([&] { return !readAll(opened()).isEmpty(); }, 30000)) << "no address reached the desktop: " << whatShows();
    EXPECT_EQ(readAll(opened()), address);
    EXPECT_TRUE(readAll(page()).contains("<title>Search For Transcription</title>")) << readAll(page()).toStdString();

    ASSERT_TRUE(x->activate(window));
    ASSERT_TRUE(x->key({QStringLiteral("alt+greater")}));
    ASSERT_TRUE(waitFor([&] { return readAll(opened()).count('\n') == 2; }, 30000)) << "the key opened nothing: " << whatShows();
    EXPECT_EQ(readAll(opened()), address + address);
    ASSERT_NO_FATAL_FAILURE(pressExit());
    ASSERT_NO_FATAL_FAILURE(expectTheProgramEnded());
}

}  // namespace
