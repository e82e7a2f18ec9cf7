/*
 * Checks the file that describes a priority upload: the config object opens or creates it and
 * hands out its root element, and the node object reads the children from there. The tests write
 * small XML files, read them through nodeOf, and check that deleting a detail log changes the disk
 * and the node but not the XML file.
 */
#include "UploaderFixture.h"
#include "tools/LogShipper/clsPriorityUpload.h"

#include <gtest/gtest.h>

namespace {
using logshipper::clsPriorityUploadConfig;
using logshipper::clsPriorityUploadNode;

// Returns the node after the config object is gone, so the node must not depend on it.
clsPriorityUploadNode nodeOf(const QString& file) {
    clsPriorityUploadConfig config;
    config.Init(file);
    clsPriorityUploadNode node;
    node.Init(config.PriorityUploadNode());
    return node;
}

TEST(PriorityUploadConfig, AMissingFileIsCreatedEmptyAndAnotherRootGivesNoNode) {
    logshippertest::UploaderFixture fixture;
    const QString missing = fixture.app() + "/PriorityUploads/P_Mar07_1405_1.xml";
    QDir().mkpath(fixture.app() + "/PriorityUploads");
    const clsPriorityUploadNode empty = nodeOf(missing);
    EXPECT_TRUE(QFile::exists(missing));
    EXPECT_TRUE(fixture.folder().read("appdata/Norvane/QuillonMTV10/PriorityUploads/P_Mar07_1405_1.xml").contains("<PriorityUpload"));
    EXPECT_EQ(empty.DetailLog(), "");
    EXPECT_FALSE(empty.HasAttachments());

    clsPriorityUploadConfig other;
    // The file is well formed and has a detailLog, but its root is not PriorityUpload, so there is
    // no node to read from.
    other.Init(fixture.write(fixture.app() + "/other.xml", "<Upload><detailLog>x</detailLog></Upload>"));
    EXPECT_FALSE(other.PriorityUploadNode());
}

TEST(PriorityUploadNode, ReadsTheFirstOfEachChildAndHasAttachmentsByTheRuntimesRule) {
    logshippertest::UploaderFixture fixture;
    const QString detail = fixture.write(fixture.logs() + "/Mar07_1405.log");
    const auto configWith = [&](const QString& attachments) {
        return nodeOf(fixture.write(fixture.app() + "/c.xml",
                                    ("<PriorityUpload><hasAttachments>" + attachments + "</hasAttachments><detailLog>" + detail +
                                     "</detailLog><detailLog>second</detailLog><eMailAddress>a@b</eMailAddress></PriorityUpload>")
                                        .toUtf8()));
    };
    // Text that does not convert, "perhaps" or nothing at all, counts as false and raises no
    // error.
    for (const char* no : {"False", "0", "", "perhaps"}) EXPECT_FALSE(configWith(no).HasAttachments()) << no;
    for (const char* yes : {"True", "1", "true"}) EXPECT_TRUE(configWith(yes).HasAttachments()) << yes;

    clsPriorityUploadNode node = configWith("True");
    EXPECT_EQ(node.DetailLog(), detail);
    EXPECT_EQ(node.eMailAddress(), "a@b");
    EXPECT_EQ(node.PhoneNumber(), "");
    // Deletes the file and takes the first detailLog child off the node, so the next read finds
    // the one behind it, "second".
    node.DeleteDetailLog();
    EXPECT_FALSE(QFile::exists(detail));
    EXPECT_EQ(node.DetailLog(), "second");
    // The copy is the node's own: the file keeps its children.
    EXPECT_TRUE(fixture.folder().read("appdata/Norvane/QuillonMTV10/c.xml").contains(detail.toUtf8()));
}

TEST(PriorityUploadNode, DeletesADetailLogOnlyInsideTheApplicationFolder) {
    logshippertest::UploaderFixture fixture;
    const QString outside = fixture.write(fixture.folder().file("elsewhere/keep.log"));
    clsPriorityUploadNode node =
        nodeOf(fixture.write(fixture.app() + "/c.xml", ("<PriorityUpload><detailLog>" + fixture.app() + "/../elsewhere/keep.log" +
                                                        "</detailLog></PriorityUpload>").toUtf8()));
    node.DeleteDetailLog();
    EXPECT_TRUE(QFile::exists(outside));
    // The entry leaves the node although its path climbs out of the application folder, so the
    // same path is not offered again.
    EXPECT_EQ(node.DetailLog(), "");
}

}  // namespace
