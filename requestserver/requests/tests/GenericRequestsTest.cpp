/*
 * Pins how the request collection hands out work and what state a request keeps. NextAction takes
 * the first request of a type whose asked flag is still clear, sets that flag and returns the
 * request, so repeating the call walks through the collection. Clear makes a request available
 * again. The remaining tests cover the trace lines, the message box for a bad index, the
 * collections a request makes for itself and the parallel lists built from its files.
 */
#include "requestserver/requests/clsGenericRequests.h"
#include "requestserver/testsupport/ServerTestContext.h"

#include <gtest/gtest.h>

using namespace ReqServer;

namespace {
constexpr auto kList = DBR_REQUEST_TYPE::DBR_TEMPLATELIST;
constexpr auto kDocs = DBR_REQUEST_TYPE::DBR_GETTEMPLATEDOCS;
}  // namespace

TEST(GenericRequests, NextActionClaimsEachStepInTurnByTypeAndOrder) {
    fixture::ServerTestContext server;
    clsGenericRequests requests;
    // Added first but of another type, so a search that ignored the type would return it to the
    // first call below.
    const auto docs = requests.Add(kDocs);
    const auto first = requests.Add(kList);
    const auto second = requests.Add(kList);

    // Each call marks the request it returns as transmitted. That is why the same arguments give
    // first, then second, then null.
    EXPECT_EQ(requests.NextAction(kList, REQUEST_STATE::NotTransmitted), first);
    EXPECT_EQ(requests.NextAction(kList, REQUEST_STATE::NotTransmitted), second);
    EXPECT_EQ(requests.NextAction(kList, REQUEST_STATE::NotTransmitted), nullptr);
    // GetFirst claims nothing: it returns first although that is already transmitted, and does so
    // again on the next call.
    EXPECT_EQ(requests.GetFirst(kList), first);
    EXPECT_EQ(requests.GetFirst(kList), first);

    // Only the asked flag is tested and set: a never-sent request can be completed.
    EXPECT_EQ(requests.NextAction(kDocs, REQUEST_STATE::NotCompleted), docs);
    EXPECT_FALSE(docs->Transmitted());
    EXPECT_TRUE(docs->Completed());
    EXPECT_FALSE(docs->Retrieved());

    // A state value outside the three named ones matches no flag, so null comes back and no flag
    // is set.
    EXPECT_EQ(requests.NextAction(kDocs, REQUEST_STATE(3)), nullptr);
    EXPECT_FALSE(docs->Transmitted() || docs->Retrieved());
    EXPECT_EQ(requests.NextAction(DBR_REQUEST_TYPE::DBR_LOCKEDLIST, REQUEST_STATE::NotRetrieved), nullptr);

    // A retry clears the flags and the answer; the request is taken again with its parameters.
    first->Parameters()->Add(QStringLiteral("2024"), QStringLiteral("lastModifiedDate"));
    first->ErrorMessages()->Add(QStringLiteral("timed out"));
    // Held across Clear to show that the request gets a new collection and the old one is not
    // emptied. Code still holding the earlier messages can go on reading them.
    const auto oldErrors = first->ErrorMessages();
    first->Clear();
    EXPECT_EQ(first->ErrorMessages()->Count(), 0);
    EXPECT_EQ(oldErrors->Item(1), QStringLiteral("timed out"));
    EXPECT_EQ(first->Parameters()->Item(QStringLiteral("lastModifiedDate"))->ParmValue(), "2024");
    // Clear has reset the transmitted flag, so first is claimed again, while second is still
    // marked and would be passed over.
    EXPECT_EQ(requests.NextAction(kList, REQUEST_STATE::NotTransmitted), first);
}

TEST(GenericRequests, NextActionTracesTheLookupAndEachRequestExamined) {
    fixture::ServerTestContext server;
    clsGenericRequests requests;
    requests.Add(kDocs);
    requests.Add(kList);
    requests.NextAction(DBR_REQUEST_TYPE::DBR_LOCKEDLIST, REQUEST_STATE::NotTransmitted);
    // One line for the lookup and one for each of the two requests examined make three, although
    // neither request has the wanted type.
    EXPECT_EQ(server.traceLinesWith(QStringLiteral("clsGenericRequests.NextAction")).size(), 3);
}

TEST(GenericRequests, LogErrorsWritesOneLinePerRequestInItsForm) {
    fixture::ServerTestContext server;
    clsGenericRequests requests;
    requests.LogErrors(QStringLiteral("Empty"));
    // An empty collection writes no line, not even one with the caller's text.
    EXPECT_TRUE(server.traceLinesWith(QStringLiteral("Empty:")).isEmpty());

    requests.Add(DBR_REQUEST_TYPE::DBR_SECURELOGIN);
    requests.Add(DBR_REQUEST_TYPE::DBR_SECURELOGIN)->ErrorMessages()->Add(QStringLiteral("Bad password"));
    const auto blank = requests.Add(DBR_REQUEST_TYPE::DBR_PINGSERVLET)->ErrorMessages();
    // The first message decides the form of the line: when it is empty, the text of the second is
    // not shown.
    blank->Add(QString());
    blank->Add(QStringLiteral("second"));
    // The caller's text is just a prefix and is repeated on the ping request's line too. The
    // number in brackets tells the requests apart: 41 for the login type, 10 for the ping type.
    requests.LogErrors(QStringLiteral("Running DBR_SECURELOGIN"));
    const QStringList lines = server.traceLinesWith(QStringLiteral("clsGenericRequests.LogErrors"));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("Running DBR_SECURELOGIN: No errors found in (41)")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("Running DBR_SECURELOGIN: Error found in (41): Bad password")));
    EXPECT_TRUE(lines[2].endsWith(
        QStringLiteral("Running DBR_SECURELOGIN: Count of errors = 1, but no message string in (10)")));
}

TEST(GenericRequests, ItemOutsideTheCollectionShowsTheBoxAndGivesNone) {
    fixture::ServerTestContext server;
    clsGenericRequests requests;
    // A bad index does not raise to the caller. It gives null and shows a box naming the method,
    // so callers have to test the result.
    EXPECT_EQ(requests.Item(1), nullptr);
    ASSERT_EQ(server.prompts().shown().size(), 1u);
    EXPECT_TRUE(server.prompts().shown()[0].text.contains(QStringLiteral("in ReqServer.clsGenericRequests.Item.")));
}

TEST(GenericRequest, NewRequestAndItsCollectionsMadeOnFirstRead) {
    fixture::ServerTestContext server;
    clsGenericRequest request;
    EXPECT_FALSE(request.Transmitted() || request.Completed() || request.Retrieved());
    EXPECT_EQ(request.RequestType(), DBR_REQUEST_TYPE::DBR_UPLOAD);
    EXPECT_FALSE(request.ID().isValid());
    EXPECT_TRUE(request.Tag().isEmpty());
    // The file list starts as unset, which is a different state from a list that is set but empty.
    EXPECT_FALSE(request.DictionaryFiles().has_value());
    // Each collection is made on the first read and kept: what goes in through one read is
    // in the next.
    ASSERT_TRUE(request.ErrorMessages() && request.ResponseStrings());
    request.ErrorMessages()->Add(QStringLiteral("timed out"));
    request.ResponseStrings()->Add(QStringLiteral("ok"), QStringLiteral("1"));
    EXPECT_EQ(request.ErrorMessages()->Count(), 1);
    EXPECT_EQ(request.ResponseStrings()->Count(), 1);
    // An explicit null is kept: the next read returns null and does not make a collection.
    request.SetGenericFiles(nullptr);
    EXPECT_EQ(request.GenericFiles(), nullptr);
}

TEST(GenericFiles, ListsAreParallelInTheOrderAdded) {
    fixture::ServerTestContext server;
    clsGenericFiles files;
    // With no files added the lists stay unset, so a reader must test them before dereferencing.
    files.CreateFileLists();
    EXPECT_FALSE(files.FileNames().has_value());
    for (const char* name : {"a.doc", "b.doc", "c.doc"}) {
        const auto file = files.Add();
        file->SetFileName(QLatin1String(name));
        // The ID is the first letter of the name, so the three lists hold different but matching
        // values and a shift in one of them would show.
        file->SetFileID(QLatin1String(name).left(1));
        file->SetFilePath(QStringLiteral("T/") + QLatin1String(name));
    }
    files.CreateFileLists();
    EXPECT_EQ(*files.FileNames(), QStringList({"a.doc", "b.doc", "c.doc"}));
    EXPECT_EQ(*files.FileIDs(), QStringList({"a", "b", "c"}));
    EXPECT_EQ(*files.FilePaths(), QStringList({"T/a.doc", "T/b.doc", "T/c.doc"}));
    // One trace line per file name. The count covers both runs so far, so the run without files
    // wrote none.
    EXPECT_EQ(server.traceLinesWith(QStringLiteral("clsGenericFiles.CreateTemplateFileLists: m_sarrFileNames(")).size(), 3);

    // Positions count from 1, so this takes out b.doc. The next run builds the lists anew, leaving
    // no gap and no old entry.
    files.Remove(2);
    files.CreateFileLists();
    EXPECT_EQ(*files.FileNames(), QStringList({"a.doc", "c.doc"}));

    // An unsupported file type raises error -1 before the lists are touched; the two names from
    // the previous run are still there afterwards.
    files.SetFileType(GenericRequestFileType(1));
    try {
        files.CreateFileLists();
        FAIL() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), -1);
        EXPECT_EQ(e.description(), QStringLiteral("Unexpected clsGenericFiles.FileType: 1"));
    }
    EXPECT_EQ(files.FileNames()->size(), 2);
}
