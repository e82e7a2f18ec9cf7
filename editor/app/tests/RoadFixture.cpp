#include "RoadFixture.h"
#include "PersonActions.h"
#include "tests/roads/ErrorsLeftToMend.h"

#include "clientlib/clsFormHandler.h"
#include "devserver/seed/DemoInstitution.h"
#include "devserver/seed/DemoSeed.h"
#include "devserver/tests/LoginQueues.h"
#include "editor/framer/DSOFramer.h"
#include "platform/runtime/Clock.h"
#include "platform/win/Registry.h"
#include "platform/word/Application.h"
#include "platform/win/Timers.h"
#include "shared/trace/Context.h"
#include "shared/trace/modAppTrace.h"
#include "editor/crashhandler/CrashHandlerContext.h"
#include "native/cbthook/CBTHookLibrary.h"
#include "transcription/windows/TranscriptionContext.h"

#include <QAbstractScrollArea>
#include <algorithm>
#include <QStringList>
#include <QThread>

#include <sys/stat.h>

namespace roadtest {

QByteArray sphereAudio(const QByteArray& samples) {
    quint32 sum = 0;
    for (const char sample : samples) sum += quint8(sample);
    const QByteArray head = "NIST_1A\n   1024\nsample_count -i " + QByteArray::number(samples.size()) +
                            "\nsample_rate -i 8000\nsample_checksum -i " + QByteArray::number(sum & 0xFFFF) + "\nend_head\n";
    return head.leftJustified(1024, ' ') + samples;
}

namespace {
void registerInstalledWord() {
    win::AdministratorOverride administrator(true);
    for (const auto& [key, value] : {std::pair{"Word.Application\\CLSID", "{000209FF-0000-0000-C000-000000000046}"},
                                     {"CLSID\\{000209FF-0000-0000-C000-000000000046}\\ProgID", "Word.Application.12"}}) {
        win::HKEY opened = 0;
        ASSERT_EQ(win::RegCreateKeyEx(win::HKEY_CLASSES_ROOT, QLatin1String(key), win::KEY_ALL_ACCESS, &opened), 0);
        ASSERT_EQ(win::RegSetValueEx(opened, QString(), win::REG_SZ, QByteArray(value) + '\0'), 0);
        win::RegCloseKey(opened);
    }
}
}  // namespace

RoadFixture::RoadFixture() {
    // A road names every form it expects; any other fails it.
    forms.setStrict(true);
    // The servlet's folder set the data home aside; every component of the editor's process
    // looks for the application folder in the test's own.
    qputenv("QUILLON_APPDATA", folder.file("appdata").toUtf8());
    // The process keeps one application folder for life; each test has its own. Code outside
    // every component traces in the process's context, which keeps the folder it found
    // first; the crash handler, the transcription session and the window hook keep the errors
    // log, the session statistics and the folder of their logs they found first.
    for (trace::Context* context : {&trace::processContext(), &QNMTCrashHandler::libraryContext(),
                                    &transcription::libraryContext(), &QNMTCBTHook::component(),
                                    &QNMTCBTHook::threadWindowsComponent()})
        context->appTrace() = modAppTrace::ModuleState{};
    // An installed editor's module folder is the folder of its programs, which holds the
    // process monitor it starts at login; its start names that folder in the application
    // folder for every other component, beside the release the installation wrote.
    const QString programs = testsupport::binaryFolder();
    writeApp(QStringLiteral("ModulePath.txt"), programs.toUtf8() + "\r\n");
    editor::editorContext().appTrace().modulePath = programs;
    QFile::copy(programs + QStringLiteral("/version.txt"), appFile(QStringLiteral("version.txt")));
    // The user's own dictionary, which a word processor always has.
    if (word->CustomDictionaries().Count() == 0) {
        writeApp(QStringLiteral("CUSTOM.DIC"), {});
        word->CustomDictionaries().Add(appFile(QStringLiteral("CUSTOM.DIC")));
    }
    server = std::make_unique<devserver::DevServer>(devserver::ServerOptions{.dataFolder = serverData.path()});
    // The institution's lists and data, which a server always has: without them the login's
    // institution file lacks the switches it reads, each an error line.
    devserver::seedDemoLists(server->data());
    devserver::seedDemoInstitution(server->data());
    server->data().addUser("demo", QString::fromLatin1(kPassword));
    devserver::testing::worksEveryQueue(server->data(), "demo");
    for (const auto& [demo, stored] : {std::pair{"options.xml", "options.xml"},
                                       {"ContactList.xml", "contacts/ContactList.xml"},
                                       {"ContactDeltas.xml", "contacts/ContactDeltas.xml"}}) {
        QFile source(QStringLiteral(QUILLON_SOURCE_DIR "/devserver/demo/") + QLatin1String(demo));
        if (!source.open(QIODevice::ReadOnly)) ADD_FAILURE() << demo;
        devserver::DataFolder::writePrivateFile(server->data().path(QLatin1String(stored)), source.readAll());
    }
}

RoadFixture::~RoadFixture() { server->stop(); }

void RoadFixture::TearDown() {
    if (HasFailure()) return;
    std::vector<testsupport::ExpectedError> expected = roads::errorsLeftToMend();
    expected.insert(expected.end(), expectedErrors.begin(), expectedErrors.end());
    const QString errors = testsupport::unplantedErrors(appPath(), expected);
    EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
}

void RoadFixture::expectError(int severity, const QString& description) {
    expectedErrors.push_back({severity, QRegularExpression(description)});
}

QString RoadFixture::sessionLogRoot() {
    // The session's start sets the crash handler before it writes its root down: on a first
    // start the handler finds none, logs so in an errors log of the minute it reads, and the
    // session's errors log of that root then begins afresh. A start in a minute's last
    // seconds waits for the next minute, so that both read one.
    const QTime now = rt::now().time();
    if (now.second() >= 58) QThread::msleep(quint64((60 - now.second()) * 1000 - now.msec()));
    return modAppTrace::sfnLogRootAt(rt::now());
}

void RoadFixture::startServlet() {
    server->start();
    joinServlet(server->informationUrl());
}

void RoadFixture::joinServlet(const QString& informationUrl) {
    clientlib::RegisterClasses();
    writeApp("QuillonClient.ini", "[QuillonClientOptions]\r\nProdURL=" + informationUrl.toUtf8() +
                                      "\r\nInfoURL=" + informationUrl.toUtf8() + "\r\n");
    logInAs(QStringLiteral("demo"));
    // The password the installations that exchange dictations share to lock a review's copy.
    writeApp("PrivateSettings.ini", "[Secrets]\r\nDocumentProtectionPassword=road-protection\r\n");
    ::chmod(QFile::encodeName(appFile("PrivateSettings.ini")).constData(), 0600);
    registerInstalledWord();
}

void RoadFixture::logInAs(const QString& login) {
    writeApp("QNBatch.ini", "[BatchEntries]\r\nLogin=" + login.toUtf8() + "\r\nPassword=" + kPassword + "\r\nInst=DevInstitution\r\n");
    ::chmod(QFile::encodeName(appFile("QNBatch.ini")).constData(), 0600);
}

void RoadFixture::makeServedWhole(const QString& id) {
    QList<std::pair<QString, QString>> missing;
    for (const auto& [name, value] : {std::pair{QStringLiteral("locationID"), QStringLiteral("1")}, {QStringLiteral("documentVersion"), QStringLiteral("1")}}) {
        const auto values = server->data().dictationValues(id);
        if (std::none_of(values.begin(), values.end(), [&](const auto& kept) { return kept.first == name; })) missing.append({name, value});
    }
    server->data().setDictationValues(id, missing);
    server->data().addDictationFile(id, ".off", "<InfoResponse><audioStart>0</audioStart><audioEnd>0</audioEnd></InfoResponse>");
    server->data().addDictationFile(id, ".aux", "-1\n");
}

void RoadFixture::serveLists(const QByteArray& lists) {
    QByteArray served = lists;
    if (const qsizetype end = served.lastIndexOf("</InfoResponse>"); end >= 0 && !served.contains("<institution>")) {
        const QByteArray demo = devserver::demoLists();
        const qsizetype from = demo.indexOf("<institution>"), to = demo.indexOf("</institution>") + qsizetype(qstrlen("</institution>"));
        served.insert(end, demo.mid(from, to - from));
    }
    devserver::DataFolder::writePrivateFile(server->data().path(QStringLiteral("lists/Lists.xml")), served);
}

std::string RoadFixture::servlet() const {
    QStringList requests;
    for (const auto& entry : server->log().entries()) requests << QString::number(entry.requestNumber);
    return requests.join(' ').toStdString();
}

void RoadFixture::pressToolKey(const char* keys) {
    ASSERT_TRUE(person::bringToFront(*container));
    ASSERT_TRUE(person::press(QKeySequence(QString::fromLatin1(keys)))) << keys;
}

void RoadFixture::clickIntoDocument(std::optional<QPoint> at) {
    auto* view = qobject_cast<QAbstractScrollArea*>(container->Framer().DocumentView());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(person::bringToFront(*container));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at.value_or(view->viewport()->rect().center()));
    ASSERT_EQ(QApplication::focusWidget(), view);
}

bool RoadFixture::waitOnTheClock(const std::function<bool()>& done, int ms) {
    win::TimerOverride clock;
    for (int passed = 0; passed < ms && !done(); passed += 100) {
        clock.advance(100);
        person::settle();
    }
    return done();
}

void RoadFixture::getNextByKey(const std::function<bool()>& loaded) {
    ASSERT_NO_FATAL_FAILURE(pressToolKey("Alt+N"));
    ASSERT_TRUE(waitFor(loaded, 60000))
        << servlet() << "\n" << boxTexts().join("\n").toStdString() << detailLog().right(4000).toStdString();
    // The window gives the keys it held during the load (the release of Alt+N's) once the
    // step that ended the load has run; a person's next key comes after that.
    for (int i = 0; i < 3; ++i) person::settle();
}

}  // namespace roadtest
