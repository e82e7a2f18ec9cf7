// The request server's handles on the library: trace identity and log settings, the
// rebuilt form, shutdown, and one library per loading server.
#include "ChannelFixture.h"

#include "platform/com/Factory.h"
#include "shared/trace/modAppTrace.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <gtest/gtest.h>

using clientlib::testing::Channel;
using clientlib::testing::kLogin;
using clientlib::testing::kPassword;

TEST(FormHandler, InstanceAndFoldersSetTheLibrarysIdentity) {
    Channel c;
    c.handler->SetInstance("2");
    EXPECT_EQ(c.handler->Instance(), "2");
    {
        trace::ContextScope scope(c.library());
        EXPECT_EQ(modAppTrace::ComponentName(), "QuillonClientDLL2");
        EXPECT_EQ(modAppTrace::AppPath(), c.temp.path());
    }
    EXPECT_EQ(c.handler->LogFilePath(), c.temp.file("Logs"));
    EXPECT_EQ(c.handler->GlobalLogFile(), c.temp.file("Logs/detail.log"));

    clientlib::logInfo info;
    info.SetLogFilePath("/elsewhere/Logs");
    EXPECT_EQ(c.library().appTrace().logFolder, "/elsewhere/Logs");
    EXPECT_EQ(*c.library().appTrace().appPath, c.temp.path()) << "logInfo leaves the application folder";
    c.handler->TurnOffTruncateFlag();
    EXPECT_TRUE(c.detailLog().contains("QuillonClientDLL2")) << "trace lines carry the component name";
}

TEST(FormHandler, EachLoadingServerHasItsOwnLibraryAndForm) {
    Channel c;
    trace::Context other(QStringLiteral("RequestBroker"), QStringLiteral("RequestBroker"));
    std::unique_ptr<clientlib::clsFormHandler> second;
    {
        trace::ContextScope scope(other);
        second = std::make_unique<clientlib::clsFormHandler>();
        second->SetInstance("3");
    }
    EXPECT_NE(&second->library(), &c.handler->library());
    EXPECT_NE(&second->quillonForm(), &c.form());
    EXPECT_EQ(c.handler->Instance(), "1");
    c.form().TruncateRequest();
    second->quillonForm().pingServlet(c.url(), kLogin, kPassword);
    QStringList completes;
    auto subscription = second->quillonForm().RequestComplete.subscribe([&](QString& text) { completes << text; });
    QDeadlineTimer deadline(5000);
    while (completes.isEmpty() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(completes.size(), 1) << "one server's truncation is not the other's";

    // The library a server's handler and log settings share.
    clientlib::logInfo info;
    EXPECT_EQ(&*clientlib::ClientLibrary::loadedIntoCurrent(), &c.handler->library());
}

TEST(FormHandler, TheRequestServerMakesBothClassesByTheirIdentifiers) {
    clientlib::RegisterClasses();
    Channel c;
    auto handler = com::create<ReqServer::IFormHandler>(ReqServer::kFormHandlerProgId);
    auto info = com::create<ReqServer::ILogInfo>(ReqServer::kLogInfoProgId);
    EXPECT_FALSE(handler->Reinitialize());
    info->SetGlobalLogFile(c.temp.file("Logs/other.log"));
    EXPECT_EQ(c.library().appTrace().detailLogPath, c.temp.file("Logs/other.log"));
}

TEST(FormHandler, AfterShutdownPreparationErrorsAreLoggedNotShown) {
    Channel c;
    c.server->data().setLock("12", kLogin);  // what it uploads is checked out to it
    QDir().mkpath(c.temp.file("Up"));
    c.temp.write("Up/Local_12.xrn", "");
    const auto upload = [&] {
        c.form().putFile(c.url(), 3, 12, "", c.temp.file("Up"), kLogin, kPassword, "10", "1", "1", 12, "1", 0);
        c.settle();
    };
    upload();
    ASSERT_EQ(c.prompts.shown().size(), 1u) << "an empty part is reported";
    EXPECT_TRUE(c.prompts.shown()[0].text.contains("Input past end of file"));
    EXPECT_EQ(c.last().field("fileContent"), "");
    EXPECT_TRUE(c.last().fieldNames().contains("fileContent")) << "and sent with an empty content";
    c.handler->PrepareForShutDown();
    upload();
    EXPECT_EQ(c.prompts.shown().size(), 1u);
    EXPECT_EQ(c.completes.size(), 2);
}

// The form a handler was set up with may go while the handler lives (a handler made new
// waits for its old one, whose end unloads the form): the form made next gets the same set-up.
TEST(FormHandler, AFormMadeNewWhileTheHandlerLivesHasTheHandlersSetUp) {
    Channel c(0.75);
    c.handler->SetUseCustomDateFormat(true);
    c.handler->library().discardForm();
    ASSERT_FALSE(c.handler->library().formLoaded());
    clientlib::quillonPenmanTalker& renewed = c.form();
    EXPECT_EQ(renewed.GetuseCustomDateFormating(), "&useCustomDateFormatting=Y");
    EXPECT_EQ(renewed.transferControl().RequestTimeout(), 15);
    c.listen();
    renewed.pingServlet(c.url(), kLogin, kPassword);
    EXPECT_TRUE(c.watch.timerEnabled()) << "the request runs under the monitor";
    c.settle();
    EXPECT_EQ(c.completes.size(), 1);
    EXPECT_FALSE(c.detailLog().contains("IdleWatch is Nothing."));
}
