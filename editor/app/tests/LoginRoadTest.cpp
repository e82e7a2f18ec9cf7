// The editor's road against the development servlet on loopback: the start-up chain, the
// state object's batch login through the request servers, and the main window shown with
// the command window's handle file written after the client was initialised.
#include "clientlib/clsFormHandler.h"
#include "devserver/DevServer.h"
#include "editor/links/StateMainLink.h"
#include "editor/mainwindow/tests/MainWindowFixture.h"

#include <sys/stat.h>

namespace {

class LoginRoad : public editortest::MainWindow {
protected:
    LoginRoad() {
        // The servlet's folder set the data home aside; every component of the editor's
        // process looks for the application folder in the test's own.
        qputenv("QUILLON_APPDATA", folder.file("appdata").toUtf8());
        server = std::make_unique<devserver::DevServer>(devserver::ServerOptions{serverData.path()});
        server->data().addUser("demo", "s3cret&pass");
        // The demo institution of scripts/run: its option profile and contact list.
        for (const auto& [demo, stored] : {std::pair{"options.xml", "options.xml"}, {"ContactList.xml", "contacts/ContactList.xml"}}) {
            QFile source(QStringLiteral(QUILLON_SOURCE_DIR "/devserver/demo/") + QLatin1String(demo));
            if (!source.open(QIODevice::ReadOnly)) ADD_FAILURE() << demo;
            devserver::DataFolder::writePrivateFile(server->data().path(QLatin1String(stored)), source.readAll());
        }
        server->start();
        clientlib::RegisterClasses();
        writeApp("QuillonClient.ini", "[QuillonClientOptions]\r\nProdURL=" + server->informationUrl().toUtf8() + "\r\nInfoURL=" + server->informationUrl().toUtf8() + "\r\n");
        writeApp("QNBatch.ini", "[BatchEntries]\r\nLogin=demo\r\nPassword=s3cret&pass\r\nInst=DevInstitution\r\n");
        ::chmod(QFile::encodeName(appFile("QNBatch.ini")).constData(), 0600);
    }
    ~LoginRoad() override {
        container.reset();
        link.reset();
        QCoreApplication::sendPostedEvents();
        server->stop();
    }
    editor::EditorParts realParts() {
        editor::EditorParts p = parts();
        p.makeState = [this] {
            link = std::make_shared<editor::StateMainLink>();
            initializedSink = link->QuillonClientInitialized.subscribe([this] {
                handleFileAtInitialization = QFile::exists(appFile("QNMTMessageHwnd.txt"));
                ++initialized;
            });
            return link;
        };
        return p;
    }
    testsupport::TempFolder serverData;
    std::unique_ptr<devserver::DevServer> server;
    std::shared_ptr<editor::StateMainLink> link;
    com::Subscription initializedSink;
    int initialized = 0;
    bool handleFileAtInitialization = true;
};

TEST_F(LoginRoad, TheEditorLogsInAndShowsItsWindowAndThenTheHandleFile) {
    container = std::make_unique<editor::frmContainer>(realParts());
    container->freeDiskSpace = [](const QString&, double) { return 100000.0; };
    container->showFormModally = [](QDialog&) {};
    container->Init(0, "10.0.7.1", "Dec19_0511");
    ASSERT_TRUE(waitFor([&] { return QFile::exists(appFile("QNMTMessageHwnd.txt")); }, 60000))
        << boxTexts().join("\n").toStdString() << detailLog().right(3000).toStdString();
    EXPECT_EQ(initialized, 1);
    EXPECT_FALSE(handleFileAtInitialization) << "the handle file comes after the client's initialisation";
    EXPECT_TRUE(container->isVisible());
    EXPECT_TRUE(container->Initialized());
    EXPECT_EQ(readApp("QNMTMessageHwnd.txt"), QByteArray::number(qint64(container->CommandWindow())) + "\r\n");
    EXPECT_EQ(link->Transcriptionist(), "demo");
    QStringList requests;
    for (const auto& entry : server->log().entries()) requests << QString::number(entry.requestNumber);
    EXPECT_EQ(requests.mid(0, 2), (QStringList{"1", "12"})) << "the location lookup, then the secure login";
    const QString log = detailLog();
    const qsizetype running = log.indexOf("frmContainer.CheckWhetherQNMTIsRunning: Try 0");
    const qsizetype login = log.indexOf("clsStateMain.Init");
    ASSERT_GE(running, 0);
    EXPECT_LT(running, login) << "the state program starts after the checks";
    EXPECT_TRUE(prompts.shown().empty()) << boxTexts().join("\n").toStdString();
}

}  // namespace
