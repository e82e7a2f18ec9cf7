// The login road as the editor runs it: every action is the request server's own and its
// client-library class talks to the servlet on loopback, from the location lookup and the
// secure login to the locked list. The list batch asks for the compressed search lists and
// contacts, as the editor does; none of them may end the road in a box nobody answers.
#include "LoginChainFixture.h"

#include "devserver/store/DataFolder.h"
#include "devserver/seed/DemoInstitution.h"
#include "devserver/seed/DemoSeed.h"
#include "state/settings/clsSettings.h"
#include "tests/support/SessionErrors.h"

#include <QDir>
#include <QDirIterator>

namespace QNMTState::testing {

class RealActions : public LoginChain {
protected:
    RealActions() {
        actionStarts.clear();  // nothing stands in: each action starts as the request server's own
        const QByteArray info = server->informationUrl().toUtf8();
        folder.write(QStringLiteral("QuillonClient.ini"),
                     "[QuillonClientOptions]\r\nProdURL=" + info + "\r\nInfoURL=" + info + "\r\n");
        devserver::DataFolder::writePrivateFile(
            server->data().path(QStringLiteral("contacts/ContactList.xml")),
            "<?xml version=\"1.0\"?><InfoResponse><timestamp>01/01/2026 00:00:00</timestamp>"
            "<Row><contactID>1</contactID><lastName>Adler</lastName><firstName>Ruth</firstName></Row></InfoResponse>");
    }
};

TEST_F(RealActions, ASecureLoginOnTheServletRunsTheChainToQuillonClientInitialized) {
    makeChainState();
    initWithBatchLogin();
    ASSERT_TRUE(runUntil([&] { return count(QStringLiteral("QuillonClientInitialized")) > 0; }, 60000))
        << detailLog().right(4000).toStdString();
    runUntil([&] { return state->DBRCActions()->Count() == 0 && requestsSinceLogin().size() >= 17; });
    runUntil([] { return false; }, 300);  // nothing more follows

    EXPECT_EQ(events, (QStringList{"InitializeHeaders", "InitializeCCList", "QuillonClientInitialized"}));
    EXPECT_TRUE(prompts.shown().empty()) << prompts.shown().front().text.toStdString();
    const QStringList requests = servletRequests();
    ASSERT_FALSE(requests.isEmpty());
    EXPECT_EQ(requests.front(), QStringLiteral("1")) << "the location lookup first";
    // The accepted login stores the institution's directory as the location, which the
    // channel looks up again before the init-info batch.
    EXPECT_EQ(requestsSinceLogin(), (QStringList{"12", "1", "214", "415", "227", "215", "214", "218", "206", "207", "209",
                                                  "402", "9", "231", "215", "215", "215"}));
    // The compressed answers were unpacked where the session reads them.
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("SearchLists_*.xml")}).size(), 1);
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("ContactList_*.xml")}).size(), 1);
    EXPECT_EQ(state->DBRCActions()->Count(), 0);
}

// Without a stored archive, the servlet zips its lists as a real one does; an institution
// whose servlet gives no search lists at all ends the login with the Windows box: without
// the header definitions no dictation can be opened, so none is checked out and the login
// does not go on as if it had worked.
TEST_F(RealActions, SearchListsTheServletCannotGiveEndTheLoginWithTheirBox) {
    refuse(402, QStringLiteral("No lists today"));
    makeChainState();
    prompts.answer(1);
    initWithBatchLogin();
    ASSERT_TRUE(runUntil([&] { return !prompts.shown().empty(); }, 60000)) << detailLog().right(4000).toStdString();
    runUntil([&] { return state->DBRCActions()->Count() == 0; });
    runUntil([] { return false; }, 1000);  // nothing more follows
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown().front().text.startsWith(QStringLiteral("Error retrieving worktype and speaker lists: \r\n")));
    EXPECT_TRUE(prompts.shown().front().text.contains(QStringLiteral("No lists today")));
    EXPECT_EQ(count(QStringLiteral("InitializeHeaders")), 0) << "no header definitions without the lists";
    EXPECT_EQ(count(QStringLiteral("QuillonClientInitialized")), 0);
    EXPECT_FALSE(requestsSinceLogin().contains(QStringLiteral("201"))) << requestsSinceLogin().join(' ').toStdString();
    EXPECT_FALSE(state->Server(DBRQUEUE::qNormal)->LoggedIn());
}

// The demo institution's seeded servlet: its templates and spelling dictionary come down with
// the login, its features are written for the session, and nothing it holds puts a box in
// the way of a login that nobody watches.
TEST_F(RealActions, TheDemoInstitutionsDataComesDownWithTheLoginAndAsksNothing) {
    devserver::seedDemoLists(server->data());
    devserver::seedDemoInstitution(server->data());
    makeChainState();
    // The dictionary comes down after the editor read its folder at the client's start: the
    // editor is told to load it then.
    std::vector<bool> dictionaryLoads;
    const com::Subscription loads = state->DictionarySettingChange.subscribe([&](bool& load) { dictionaryLoads.push_back(load); });
    initWithBatchLogin();
    ASSERT_TRUE(runUntil([&] { return count(QStringLiteral("QuillonClientInitialized")) > 0; }, 60000))
        << detailLog().right(4000).toStdString();
    const auto arrived = [&](const QString& name) {
        QDirIterator files(folder.path(), {name}, QDir::Files, QDirIterator::Subdirectories);
        return files.hasNext() ? files.next() : QString();
    };
    ASSERT_TRUE(runUntil([&] { return !arrived(QStringLiteral("Medical.dic")).isEmpty() && !arrived(QStringLiteral("OperativeReport.doc")).isEmpty(); }))
        << servletRequests().join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(prompts.shown().empty()) << prompts.shown().front().text.toStdString();
    EXPECT_TRUE(arrived(QStringLiteral("ClinicNote.doc")).endsWith(QStringLiteral("/Templates/General/ClinicNote.doc")));
    QFile words(arrived(QStringLiteral("Medical.dic")));
    ASSERT_TRUE(words.open(QIODevice::ReadOnly));
    EXPECT_TRUE(words.readAll().contains("metformin\n"));
    EXPECT_TRUE(runUntil([&] { return !dictionaryLoads.empty(); })) << "the editor was not told of the dictionary";
    EXPECT_EQ(dictionaryLoads, std::vector<bool>({true}));
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("AppConsoleFeatures_*.xml")}).size(), 1);
    EXPECT_EQ(state->NumRetrievedReviews(), 0) << "the demo user has no reviews waiting";
    // The template page is saved from the servlet, its links led back there, and becomes the
    // template location; its fetch logged no error.
    const QByteArray templatePage = folder.read(QStringLiteral("TemplateBrowser.html"));
    EXPECT_TRUE(templatePage.contains("<base href=\"" + runner->servletUrl.section(QLatin1Char('/'), 0, 2).toUtf8() + "/\">"))
        << templatePage.constData();
    EXPECT_TRUE(templatePage.contains("href=\"/cgi-bin/getTemplate/3/OperativeReport.doc\"")) << templatePage.constData();
    EXPECT_EQ(state->Options()->TemplateLocationSpec(), TEMPLATE_LOCATION_SPEC::tlocLocalHTML);
    EXPECT_EQ(state->TemplateLocationRequest(), appFile(QStringLiteral("TemplateBrowser.html")));
    for (const testsupport::LoggedError& error : testsupport::sessionErrors(folder.path()))
        EXPECT_NE(error.member, QStringLiteral("GetTemplateHtml")) << error.told().toStdString();
}

}  // namespace QNMTState::testing
