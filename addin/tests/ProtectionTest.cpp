/*
 * Checks when a save locks the formatting of the document under the site password, and when a load
 * takes that lock off again. Each test loads a document through the connector and sets the review
 * interface or the work mode that decides the matter, then looks at EnforceStyle and at the
 * prompts shown. The password comes from PrivateSettings.ini, which the fixture's constructor
 * writes and the last test rewrites.
 */
#include "AddinFixture.h"

#include "addin/DocumentProtection.h"
#include "platform/word/Range.h"
#include "platform/word/WordErrors.h"

#include <QFile>

struct ProtectionTest : AddinFixture {
    ProtectionTest() { temp.write("PrivateSettings.ini", "[Secrets]\r\nDocumentProtectionPassword=Site-7Secret\r\n"); }
    std::shared_ptr<word::Document> doc;
    void loadDocument(bool withRemark, bool newFile = true) {
        doc = newDocument("Heart sounds [check] normal.");
        // Covers "check", from 14 up to but not including 19, and leaves the brackets at 13 and 19
        // outside.
        if (withRemark) doc->Bookmarks().Add("NorvaneMTRC_1", doc->Range(14, 19));
        ASSERT_EQ(load(doc, newFile), "");
    }
    // Whether the formatting is locked under the password.
    bool lockedWith(const QString& password) {
        // A document whose formatting is not enforced answers false at once, without trying the
        // password. Otherwise the password is tried by really unprotecting, and the lock is put
        // back so that later steps still find the document protected.
        if (!doc->EnforceStyle()) return false;
        doc->Unprotect(password);
        doc->Protect(-1, password, true);
        return true;
    }
    auto& settings() { return *connector->SessionSettings(); }
};

TEST_F(ProtectionTest, TheRtfCopyIsProtectedInTheWorkModesOfTheInterface) {
    struct Case {
        QAReviewInterfaceType review;
        WorkQueueModeType mode;
        // In these cases v10 locks in Normal and PendingListReview, the latter even without a
        // remark, but not in MTReviewOriginal. v9 locks in PendingListReview only when there is a
        // remark, and not in Normal.
        bool remark, locked;
    } const cases[] = {
        {QAReviewInterfaceType::v10Interface, WorkQueueModeType::Normal, true, true},
        {QAReviewInterfaceType::v10Interface, WorkQueueModeType::PendingListReview, false, true},
        {QAReviewInterfaceType::v9Interface, WorkQueueModeType::PendingListReview, true, true},
        {QAReviewInterfaceType::v9Interface, WorkQueueModeType::PendingListReview, false, false},
        {QAReviewInterfaceType::v9Interface, WorkQueueModeType::Normal, true, false},
        {QAReviewInterfaceType::v10Interface, WorkQueueModeType::MTReviewOriginal, true, false},
    };
    for (const Case& c : cases) {
        settings().QAReviewInterface = c.review;
        settings().WorkQueueMode = c.mode;
        loadDocument(c.remark);
        connector->SaveQuillonDoc();
        connector->SaveQuillonDoc();   // protecting again is no failure
        EXPECT_EQ(lockedWith(addin::ProtectionPassword()), c.locked) << int(c.review) << int(c.mode) << c.remark;
        // Ends the round with this document closed, so the next case loads and locks a fresh one.
        connector->CloseQuillonDoc(false);
        doc->Close();
    }
    EXPECT_EQ(addin::ProtectionPassword(), "Site-7Secret");
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(ProtectionTest, AReviewLoadUnprotectsAndANormalLoadLeavesTheDocumentAlone) {
    loadDocument(false, false);
    doc->Protect(-1, addin::ProtectionPassword(), true);
    connector->AdjustBookmarksOnDocumentLoad(false);   // normal mode
    EXPECT_TRUE(doc->EnforceStyle());
    for (WorkQueueModeType mode : {WorkQueueModeType::MTReviewOriginal, WorkQueueModeType::MTReviewCurrent,
                                   WorkQueueModeType::PendingListReview}) {
        settings().WorkQueueMode = mode;
        connector->AdjustBookmarksOnDocumentLoad(false);
        EXPECT_FALSE(doc->EnforceStyle()) << int(mode);
        // Locks it again for the next mode; after the last mode the Unprotect below the loop still
        // has a lock to take off.
        doc->Protect(-1, addin::ProtectionPassword(), true);
    }
    // Not protected at all: only traced.
    doc->Unprotect(addin::ProtectionPassword());
    connector->AdjustBookmarksOnDocumentLoad(false);
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(ProtectionTest, AWrongPasswordIsShownAndTheLoadGoesOnWithTheDocumentStillProtected) {
    settings().WorkQueueMode = WorkQueueModeType::MTReviewOriginal;
    loadDocument(false, false);
    doc->Protect(-1, "another one!", true);
    connector->AdjustBookmarksOnDocumentLoad(false);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.contains("Unable to unprotect the current document " + doc->Name() +
                                                 ". Please contact your administrator."));
    EXPECT_TRUE(doc->EnforceStyle());

    // A document another protection type holds is not locked over it.
    doc->Unprotect("another one!");
    doc->Protect(1, "", false);
    addin::ProtectDoc(*doc);
    // The list keeps growing: the box from the load is still in it, so the new one is at index 1.
    // ASSERT stops the test before an index past the end.
    ASSERT_EQ(prompts.shown().size(), 2u);
    EXPECT_TRUE(prompts.shown()[1].text.contains("Unable to protect this document " + doc->Name() +
                                                 ". Please contact your administrator"));
    EXPECT_EQ(doc->ProtectionType(), 1);
}

TEST_F(ProtectionTest, ThePasswordIsAPrivateSettingAndWithoutItNothingIsLocked) {
    temp.write("PrivateSettings.ini", "[Secrets]\r\nDocumentProtectionPassword=Other-Site-9\r\n");
    // Opened to other users on purpose: after the save their read right, and the group's, must be
    // gone.
    QFile::setPermissions(temp.file("PrivateSettings.ini"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    settings().QAReviewInterface = QAReviewInterfaceType::v10Interface;
    loadDocument(false);
    connector->SaveQuillonDoc();
    EXPECT_TRUE(lockedWith("Other-Site-9"));
    EXPECT_EQ(QFile::permissions(temp.file("PrivateSettings.ini")) & (QFile::ReadOther | QFile::ReadGroup), 0);
    connector->CloseQuillonDoc(false);
    doc->Close();

    temp.write("PrivateSettings.ini", "[Secrets]\r\nOther=1\r\n");
    // The password is empty as soon as the file lacks the key; the value read earlier is not kept.
    EXPECT_EQ(addin::ProtectionPassword(), "");
    loadDocument(false);
    connector->SaveQuillonDoc();
    EXPECT_FALSE(doc->EnforceStyle());
    EXPECT_TRUE(prompts.shown().empty());
}
