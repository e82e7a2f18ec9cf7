// The download cache rebuilt from the record files left in the download folder.
#include "SessionFixture.h"

#include <QDir>
#include <QFileInfo>

namespace QNMTState::testing {

namespace {

QByteArray recordFile(const QString& id, const QString& extra = {}) {
    return ("<Row>\r\n    <utteranceID>" + id + "</utteranceID>\r\n    <documentVersion>1</documentVersion>\r\n" + extra +
            "</Row>\r\n")
        .toUtf8();
}

// A dictation's files as a download leaves them; skip names an extension left out.
void writeDictation(testsupport::TempFolder& folder, const QString& id, const QString& extra = {},
                    const QString& skip = {}) {
    folder.write("Downloads/Local_" + id + ".cfg", recordFile(id, extra));
    for (const char* extension : {"wav", "aux", "off", "doc"})
        if (extension != skip) folder.write("Downloads/Local_" + id + "." + extension, "data");
    if (skip != "hd3") folder.write("Downloads/Local_" + id + ".hd3", "<Header/>");
}

}  // namespace

TEST_F(Session, TheRebuildCachesWhatIsWorkableAndKeepsAsideWhatIsNot) {
    initWithBatchLogin();
    tick(3);
    writeDictation(folder, "101");                                                    // cached
    writeDictation(folder, "102", "    <Login>MT1</Login>\r\n");                      // cached: logins match in any case
    writeDictation(folder, "103", "    <Login>someone</Login>\r\n");                  // another's: kept, not cached
    writeDictation(folder, "104", "    <StatusCode>5</StatusCode>\r\n");              // checked in: deleted
    writeDictation(folder, "105", {}, "aux");                                         // incomplete: to CrashDocs
    writeDictation(folder, "106", "    <WorkQueueMode>2</WorkQueueMode>\r\n");        // another mode: kept, not cached
    folder.write("Downloads/Local_107.cfg", "<NoRow/>");                              // unreadable: to CrashDocs
    folder.write("Downloads/Local_107.doc", "edited");
    // Created with nothing dictated: a wave of its header alone, no alignment, no offsets.
    folder.write("Downloads/Local_108.cfg", recordFile("108"));
    folder.write("Downloads/Local_108.hd3", "<Header/>");
    folder.write("Downloads/Local_108.doc", "typed");
    folder.write("Downloads/Local_108.wav", QByteArray("RIFF$\0\0\0WAVEfmt \x10\0\0\0\x07\0\x01\0@\x1f\0\0@\x1f\0\0\x01\0\x08\0data\0\0\0\0", 44));

    state->ReadConfigFilesToObjectCollection();
    const auto cache = state->CurrentDownloadCollection();
    QStringList cached;
    for (const auto& record : cache->NewEnum()) cached << QString::number(record->UtteranceID());
    EXPECT_EQ(cached, (QStringList{"101", "102", "108"}));

    const auto exists = [&](const QString& name) { return QFileInfo::exists(appFile(name)); };
    EXPECT_TRUE(exists("Downloads/Local_103.doc"));
    EXPECT_TRUE(exists("Downloads/Local_106.doc"));
    EXPECT_FALSE(exists("Downloads/Local_104.doc"));
    EXPECT_FALSE(exists("Downloads/Local_105.doc"));
    EXPECT_EQ(folder.read("CrashDocs/Local_105.doc"), "data");  // the edited document is not lost
    EXPECT_EQ(folder.read("CrashDocs/Local_107.doc"), "edited");
    EXPECT_TRUE(detailLog().contains("reading configuration file to object: "));
    EXPECT_EQ(state->sfnFileRootFromUtteranceID("123"), state->DownloadPath() + "/Local_123");

    // A second rebuild into a fresh cache finds the same, and nothing moved twice.
    writeDictation(folder, "105", {}, "off");
    state->ReadConfigFilesToObjectCollection();
    EXPECT_EQ(folder.read("CrashDocs/Local_105.doc.1"), "data");
    EXPECT_TRUE(detailLog().contains("Utterance 101 is already in the collection. Replacing with latest version."));
}

// Work kept from another server's address stays on disk and out of the cache; the login
// names the user's own such dictations, where they are and what to do, and no one else's.
TEST_F(Session, DictationsOfAnotherServerAddressAreNamedToTheirOwnUserOnly) {
    initWithBatchLogin();
    tick(3);
    const QString other = QStringLiteral("http://elsewhere.example:8642/servlet/PenmanServlet");
    writeDictation(folder, "117", "    <DatabaseURL>" + other + "</DatabaseURL>\r\n    <Login>mt1</Login>\r\n");
    writeDictation(folder, "118", "    <DatabaseURL>" + other + "</DatabaseURL>\r\n    <Login>someone</Login>\r\n");
    state->ReadConfigFilesToObjectCollection();
    EXPECT_EQ(state->CurrentDownloadCollection()->Count(), 0);
    EXPECT_TRUE(QFileInfo::exists(appFile("Downloads/Local_117.doc")));
    state->WarnAboutWorkKeptForOtherServers();
    ASSERT_EQ(prompts.shown().size(), 1u);
    const QString text = prompts.shown()[0].text;
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n117  (") + other + QStringLiteral(")"))) << text.toStdString();
    EXPECT_TRUE(text.contains(state->DownloadPath())) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Log in to that address to finish and upload them"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("118"))) << text.toStdString();

    // Nothing kept elsewhere, nothing said.
    QFile::remove(appFile("Downloads/Local_117.cfg"));
    state->ReadConfigFilesToObjectCollection();
    state->WarnAboutWorkKeptForOtherServers();
    EXPECT_EQ(prompts.shown().size(), 1u);
}

}  // namespace QNMTState::testing
