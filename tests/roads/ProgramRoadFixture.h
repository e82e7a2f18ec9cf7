#pragma once
// The fixture of the Road road tests: scripts/run's servlet and editor under a private X
// server, the audio on the file output, and nothing but key presses and mouse clicks between
// the test and the program. What the person did is then read back where it lands: the
// servlet's stored files and request log, the file output's record, the editor's auto-saved
// copy. Controls are found from what the editor reports it shows (QUILLON_WIDGET_MAP).
#include "ErrorsLeftToMend.h"
#include "FileWait.h"
#include "HeldPorts.h"
#include "tests/support/BesideTheTests.h"
#include "RoadScreen.h"
#include "RoadReadings.h"
#include "RoadTexts.h"
#include "ServletReadings.h"
#include "XSession.h"

#include "tests/support/SessionErrors.h"
#include "tests/support/StartedProcesses.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestTimeout.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QUrlQuery>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <memory>
#include <unistd.h>

namespace roads {

class Road : public ::testing::Test, public ServletReadings {
protected:
    void SetUp() override {
        roads::startScreen(folder, x);
        if (IsSkipped() || HasFatalFailure()) return;
        appdata = folder.file(QStringLiteral("appdata"));
        played = folder.file(QStringLiteral("played"));
        expectedErrors = errorsLeftToMend();
        // Between its looks a wait hears the windows and what the servlet and the editor's
        // downloads keep; the editor's logs, written line by line, would wake it all the time.
        betweenLooks() = [this](int ms) {
            const FolderChanges changes({data(), appFolder() + QStringLiteral("/Downloads")});
            x->waitForAChange(ms, changes.descriptor());
        };
    }
    // A road that did all it meant to still fails on a box it never named, and on an error
    // the session logged that the fault it planted does not bring.
    void TearDown() override {
        if (!HasFailure() && x && run && run->running()) {
            const QStringList boxes = unexpectedBoxes();
            EXPECT_TRUE(boxes.isEmpty()) << "a box the road never named: " << boxes.join(QStringLiteral("; ")).toStdString();
        }
        if (!HasFailure() && !appdata.isEmpty()) {
            const QString errors = testsupport::unplantedErrors(appFolder(), expectedErrors);
            EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
        }
        if (HasFailure() && x) keepEvidence();
        run.reset();
        betweenLooks() = nullptr;
    }

    // The servlet's data folder: the demo's, or the road's `servletData` (another server).
    QString data() const override { return servletData.isEmpty() ? appdata + QStringLiteral("/devserver") : servletData; }
    QString appFolder() const { return appdata + QStringLiteral("/Norvane/QuillonMTV10"); }
    // The next requests of one number answered as the plan says ("request=203&kind=none&
    // delay=45000&times=1"), through the servlet's fault control.
    void planFault(const QString& plan) { ASSERT_NO_FATAL_FAILURE(control(QStringLiteral("fault"), plan)); }
    // Every planned fault lifted; the servlet's request log starts again with it.
    void liftTheFaults() { ASSERT_NO_FATAL_FAILURE(control(QStringLiteral("clear"), {})); }
    void control(const QString& path, const QString& plan) {
        const QByteArray token = readAll(data() + QStringLiteral(".control-token")).trimmed();
        ASSERT_FALSE(token.isEmpty()) << "the servlet wrote no control token";
        QNetworkAccessManager network;
        QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/control/").arg(servletPort()) + path));
        request.setRawHeader("X-Control-Token", token);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
        std::unique_ptr<QNetworkReply> reply(network.post(request, plan.toUtf8()));
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        ASSERT_EQ(reply->readAll().trimmed(), "ok") << plan.toStdString();
    }
    // What the servlet keeps of a transcriptionist's upload of a dictation not heard to its
    // end (`heard` "any" or "all" of the audio): the document itself, not the markup of a QA
    // review, sent in the normal work-queue mode, and the dictation then checked in held
    // pending with the note that says so, and ungraded.
    void expectAnUploadNotHeardToItsEnd(const QString& id, const char* heard) const {
        const QString queue = data() + QStringLiteral("/queue/") + id + QStringLiteral("/");
        ASSERT_TRUE(waitFor([&] { return readAll(queue + QStringLiteral("status.txt")) == "Pending"; }, 30000))
            << "not checked in pending: " << readAll(queue + QStringLiteral("status.txt")).toStdString();
        EXPECT_TRUE(readAll(queue + QStringLiteral("holdNote.txt"))
                        .contains("The transcriptionist (login: demo) uploaded the dictation without listening to " +
                                  QByteArray(heard) + " of the audio."))
            << readAll(queue + QStringLiteral("holdNote.txt")).toStdString();
        EXPECT_FALSE(QFile::exists(queue + QStringLiteral("qaScore.txt")));
        // Kept under its arrival's number: "0002_Local_101.rtf".
        const QStringList stored = uploadedRtf(id);
        ASSERT_EQ(stored.size(), 1);
        EXPECT_TRUE(stored[0].endsWith(QStringLiteral("_Local_") + id + QStringLiteral(".rtf"))) << stored[0].toStdString();
        const QList<QUrlQuery> documents =
            logged(203, id, 1, [](const QUrlQuery& upload) { return upload.hasQueryItem(QStringLiteral("rtf")); });
        ASSERT_EQ(documents.size(), 1);
        EXPECT_EQ(documents[0].queryItemValue(QStringLiteral("rtf")), QStringLiteral("Y"));
        EXPECT_FALSE(documents[0].hasQueryItem(QStringLiteral("QAReview")));
        EXPECT_EQ(documents[0].queryItemValue(QStringLiteral("mode")), QStringLiteral("0"));
    }
    // The institution's stored option profile, the demo's own with one option's value
    // changed, in place before the run seeds it.
    // The servlet binary run on the road's data folder before the program starts, with those
    // arguments (a seed, a feature switched), and seen to its end.
    void prepareTheServlet(const QStringList& arguments) {
        QProcess servlet;
        servlet.start(testsupport::binaryFolder() + QStringLiteral("/QuillonDevServer"),
                      QStringList{QStringLiteral("--data"), data()} + arguments);
        ASSERT_TRUE(servlet.waitForFinished(120000)) << arguments.join(' ').toStdString();
        ASSERT_EQ(servlet.exitCode(), 0) << servlet.readAllStandardError().toStdString();
    }
    // The demo institution seeded as scripts/run seeds it, then its lists (request 402)
    // changed: the first match of the pattern replaced.
    void changeTheDemoLists(const QRegularExpression& pattern, const QString& replacement) {
        ASSERT_NO_FATAL_FAILURE(prepareTheServlet(
            {QStringLiteral("--seed-demo"), QStringLiteral("--demo-login"), QStringLiteral("demo")}));
        QFile lists(data() + QStringLiteral("/lists/Lists.xml"));
        QString text = QString::fromUtf8(readAll(lists.fileName()));
        const QRegularExpressionMatch found = pattern.match(text);
        ASSERT_TRUE(found.hasMatch()) << pattern.pattern().toStdString();
        text.replace(found.capturedStart(), found.capturedLength(), replacement);
        ASSERT_TRUE(lists.open(QIODevice::WriteOnly | QIODevice::Truncate));
        lists.write(text.toUtf8());
    }
    void setInstitutionOption(const QString& name, const QString& from, const QString& to) {
        QString options = QString::fromUtf8(readAll(testsupport::besideTheTests(QStringLiteral(QUILLON_SOURCE_FROM_THE_TESTS "/devserver/demo/options.xml"))));
        const QRegularExpression option(QStringLiteral("(<name>%1</name>[\\s\\S]*?<value>)%2(</value>)")
                                            .arg(QRegularExpression::escape(name), from));
        ASSERT_TRUE(option.match(options).hasMatch()) << name.toStdString();
        options.replace(option, QStringLiteral("\\1") + to + QStringLiteral("\\2"));
        QDir().mkpath(data());
        QFile stored(data() + QStringLiteral("/options.xml"));
        ASSERT_TRUE(stored.open(QIODevice::WriteOnly));
        stored.write(options.toUtf8());
    }

    // The developer's test file of the application folder (LabTest.ini), written before the start.
    void writeLabTest(const QByteArray& ini) const {
        ASSERT_TRUE(QDir().mkpath(appFolder()));
        QFile lab(appFolder() + QStringLiteral("/LabTest.ini"));
        ASSERT_TRUE(lab.open(QIODevice::WriteOnly));
        lab.write(ini);
    }

    QString runOutput() const {
        return QString::fromUtf8(readAll(folder.file(QStringLiteral("run.out"))).right(3000));
    }

    // scripts/run as a person starts it, as the demo user of `role`, with a sample set
    // ("tiny": 101 and 107; "states": the dictations of every state) and the file output, up
    // to its main window; the first run's notice is closed with Return, its default button,
    // and so is the start-up message of the `extras` login, which may come after the main
    // window shows.
    void startTheProgram(const QString& role = QStringLiteral("transcriptionist"),
                         const QString& samples = QStringLiteral("tiny")) {
        const bool welcomed = role == QLatin1String("extras");
        if (welcomed) alsoAtLogin.push_back({QRegularExpression(QStringLiteral("^Quillon MT$")), QRegularExpression(kWelcome)});
        launchTheProgram(role, samples);
        ASSERT_NO_FATAL_FAILURE(reachTheMainWindow(180000));
        if (!welcomed) return;
        if (!answeredAtLogin.contains(kWelcome)) {
            ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), kWelcome, QStringLiteral("Return")));
        }
        ASSERT_TRUE(closed(QStringLiteral("^Quillon MT$"))) << "the start-up message stayed";
    }
    // The same start, left at the first window it shows.
    void launchTheProgram(const QString& role = QStringLiteral("transcriptionist"),
                          const QString& samples = QStringLiteral("tiny")) {
        QProcessEnvironment environment = x->environment(QProcessEnvironment::systemEnvironment());
        environment.insert(QStringLiteral("QUILLON_DEMO_ROLE"), role);
        environment.insert(QStringLiteral("QUILLON_WIDGET_MAP"), widgetMap());
        environment.insert(QStringLiteral("QUILLON_APPDATA"), appdata);
        environment.insert(QStringLiteral("QUILLON_DEMO_PORT"), QString::number(servletPort()));
        environment.insert(QStringLiteral("QUILLON_DEMO_DATA"), data());
        environment.insert(QStringLiteral("QUILLON_BUILD"), QFileInfo(testsupport::binaryFolder()).path());
        environment.insert(QStringLiteral("QUILLON_RUN_BUILT"), QStringLiteral("1"));
        environment.insert(QStringLiteral("QUILLON_DEMO_SAMPLES"), samples);
        environment.insert(QStringLiteral("QUILLON_AUDIO_OUTPUT"), QStringLiteral("file:") + played);
        run = std::make_unique<roads::GroupProcess>(
            QStringLiteral("bash"), QStringList{testsupport::besideTheTests(QStringLiteral(QUILLON_SOURCE_FROM_THE_TESTS "/scripts/run"))}, environment,
            folder.path(), folder.file(QStringLiteral("run.out")));
    }
    // The port the road's servlet listens on, held for the road from its first run on (or
    // from the first after a road set `port` to 0, for another address).
    int servletPort() {
        if (port == 0) port = heldPorts.hold();
        return port;
    }

    // The login's own windows, each named by its title and what it reads, answered by Return
    // as they come up (the first run's notice; a reviewer's work-queue mode, the one
    // offered; the road's `alsoAtLogin`), up to the main window. Any other box fails the
    // start with what it reads.
    void reachTheMainWindow(int ms) {
        // The splash and the login form the start shows while it loads and logs in, and the
        // crash recovery's window, which a restarted editor closes: answered by nothing.
        const QRegularExpression passing(
            QStringLiteral("^Norvane Quillon Initializing$|^Quillon MT - Login$|^Quillon MT Crash Recovery$"));
        std::vector<std::pair<QRegularExpression, QRegularExpression>> asks = {
            {QRegularExpression(QStringLiteral("^Quillon MT$")), QRegularExpression(kFirstRunNotice)},
            {QRegularExpression(QStringLiteral("^Quillon MT - Workqueue  Mode Specification$")), QRegularExpression(kModeQuestion)}};
        asks.insert(asks.end(), alsoAtLogin.begin(), alsoAtLogin.end());
        window.clear();
        QStringList answered;
        QString unexpected;
        bool ended = false;
        for (QDeadlineTimer deadline(ms); !deadline.hasExpired() && window.isEmpty() && unexpected.isEmpty() && !ended;
             QThread::msleep(200)) {
            // A run that ended (its servlet could not start, the editor ended at its start)
            // shows no window ever: its own output says why.
            ended = run && run->ended();
            QString main = mainWindowShown();
            for (const QString& shown : x->shownWindows()) {
                const QString title = x->windowName(shown);
                if (answered.contains(shown) || passing.match(title).hasMatch()) continue;  // closing, or passing
                // The main window may have mapped since the program last listed what it shows.
                if (shown != main && main.isEmpty()) main = mainWindowShown();
                if (shown == main) {
                    window = shown;
                    break;
                }
                const auto titled = [&](const auto& named) { return named.first.match(title).hasMatch(); };
                const auto ask = std::find_if(asks.begin(), asks.end(),
                                              [&](const auto& named) { return titled(named) && reads(shown, named.second); });
                if (ask != asks.end()) {
                    answered << shown;
                    answeredAtLogin << ask->second.pattern();
                    if (x->activate(shown)) {
                        x->readBeforeHerNextKey();
                        x->key({QStringLiteral("Return")});
                    }
                } else if (std::none_of(asks.begin(), asks.end(), titled) || !textsIn(shown).isEmpty()) {
                    // A box of an ask's title is read again until its texts are in.
                    unexpected = windowText(shown);
                    break;
                }
            }
        }
        ASSERT_TRUE(unexpected.isEmpty()) << "a box the start does not show: " << unexpected.toStdString();
        ASSERT_FALSE(window.isEmpty() && ended) << "the run ended (exit " << run->exitCode() << ") before its main window showed:\n"
                                                << runOutput().toStdString();
        ASSERT_FALSE(window.isEmpty()) << "no main window: " << whatShows() << "\n" << runOutput().toStdString();
        // It has the keyboard, or a box that came over it has.
        ASSERT_TRUE(waitFor([&] {
            const QString focused = x->focusedWindow();
            return focused == window || (!focused.isEmpty() && x->shownWindows().contains(focused));
        }, 5000)) << "no window of the program has the keyboard: " << whatShows();
    }
    // The editor's main window, by the class the widget map gives it (its title changes with
    // what it holds); empty while it does not show.
    // The editor killed outright, its main window gone from the screen before the road goes on
    // (a loaded X server lists a dead client's window a while): the restarted editor's start
    // is read without it. The killed editor's process id.
    pid_t killTheEditor() {
        const pid_t editor = editorProcess();
        EXPECT_NE(editor, 0) << "no editor to kill";
        if (editor == 0 || ::kill(editor, SIGKILL) != 0) return 0;
        const QString killed = std::exchange(window, QString());
        EXPECT_TRUE(waitFor([&] { return !x->shownWindows().contains(killed); }, 30000)) << "the killed editor's window stayed";
        return editor;
    }

    QString mainWindowShown() const {
        for (const Shown& widget : shown())
            if (widget.type == QLatin1String("editor::frmContainer")) return widget.window;
        return {};
    }

    // True once the main window holds no document and shows no progress: the log-in, or the
    // last upload, has ended.
    bool waitUntilReadyForGetNext() const {
        return waitFor([&] {
            if (x->windowName(window).contains(QStringLiteral("Local_"))) return false;
            const std::vector<Shown> widgets = shown();
            return !widgets.empty() && std::none_of(widgets.begin(), widgets.end(), [&](const Shown& w) {
                return w.window == window && (w.type == QLatin1String("forms::ProgressBar") || w.caption.contains(QStringLiteral("Please wait")));
            });
        }, 60000);
    }
    // The dictation a key opens (Get Next's, the create's), pressed once the program is
    // ready for it: the id the window's caption names.
    QString openedByKey(const QString& key) {
        QString id;
        EXPECT_TRUE(waitUntilReadyForGetNext()) << "the program never got ready for " << key.toStdString() << ": " << whatShows();
        EXPECT_TRUE(x->key({key}));
        EXPECT_TRUE(waitFor([&] { return !(id = idInCaption()).isEmpty(); }, 30000))
            << key.toStdString() << " opened nothing: " << whatShows();
        return id;
    }
    // The id of the dictation the main window's caption names, if any.
    QString idInCaption() const {
        static const QRegularExpression opened(QStringLiteral("Local_(\\d+)\\.doc"));
        return opened.match(x->windowName(window)).captured(1);
    }
    // Get Next by its key, and the load it starts seen to its end.
    QString getNext() {
        const QDateTime pressed = QDateTime::currentDateTime().addSecs(-1);
        const QString id = openedByKey(QStringLiteral("alt+n"));
        if (!id.isEmpty()) { EXPECT_TRUE(loadEnds(id, pressed)) << "the load never ended: " << whatShows(); }
        return id;
    }
    // True once the load of `id`, begun after `since`, has ended (see `loaded`); she sees the
    // dictation come in before her next key.
    bool loadEnds(const QString& id, const QDateTime& since) const {
        const bool ended =
            waitFor([&] { return loaded(id, since) || !shownAt(QStringLiteral("^Loaded: Local_") + id, {}, 0).isNull(); }, 30000);
        if (ended) x->seesWhatCameNow();
        return ended;
    }

    // The caption names the document as soon as it opens, before its text and header are
    // in; the load ends by putting the focus in the header, the first entry of the
    // dictation's own log, or, where the header is read-only (a review), by the status
    // bar's "Loaded:".
    bool loaded(const QString& id, const QDateTime& since) const { return dictationLogHolds(id, since, "\t70\t"); }
    // True when a log of dictation `id` written after `since` holds `entry`.
    bool dictationLogHolds(const QString& id, const QDateTime& since, const QByteArray& entry) const {
        const QDir logs(appFolder() + QStringLiteral("/Logs"));
        for (const QFileInfo& log : logs.entryInfoList({QStringLiteral("*_") + id + QStringLiteral(".log")}, QDir::Files))
            if (log.lastModified() >= since && readAll(log.filePath()).contains(entry)) return true;
        return false;
    }

    // The box of that title the program raises, which reads `text` (a pattern), answered by
    // its key. None within 20 s fails the road with what the program shows instead; one of
    // that title that reads otherwise fails it with what it reads.
    // The box must have taken the keyboard itself; the key comes once she has read it, and
    // any keys after it at a typist's pace.
    void answer(const QString& title, const QString& text, const QStringList& keys) {
        ASSERT_NO_FATAL_FAILURE(readTheBox(title, text));
        ASSERT_TRUE(x->key(keys));
    }
    // The box, waited for and read as answer() reads it before its key.
    void readTheBox(const QString& title, const QString& text) {
        const QString box = boxReading(title, text);
        ASSERT_FALSE(box.isEmpty());
        ASSERT_TRUE(x->activate(box)) << "the box did not take the keyboard: " << whatShows();
        x->readBeforeHerNextKey();
    }
    void answer(const QString& title, const QString& text, const QString& key) { answer(title, text, QStringList{key}); }
    // The box of that title the program raises, which reads `text` (a pattern), waited for as
    // answer() waits; empty, with the road failed, when none comes or it reads otherwise.
    QString boxReading(const QString& title, const QString& text) {
        const QRegularExpression expected(text);
        QString box;
        const bool found = waitFor([&] {
            box = x->waitForWindow(title, 0, {window});
            return !box.isEmpty() && reads(box, expected);
        }, 20000);
        EXPECT_FALSE(box.isEmpty()) << "no box " << title.toStdString() << ": " << whatShows();
        EXPECT_TRUE(box.isEmpty() || found) << "the box reads " << windowText(box).toStdString() << ", not " << text.toStdString();
        return found ? box : QString();
    }

    // The texts a window's controls show a person, as the widget map lists them.
    QStringList textsIn(const QString& shown) const {
        QStringList texts;
        for (const Shown& widget : this->shown())
            if (widget.window == shown && !widget.caption.isEmpty() && !texts.contains(widget.caption)) texts << widget.caption;
        return texts;
    }
    // True when one of them matches the pattern.
    bool reads(const QString& shown, const QRegularExpression& text) const {
        const QStringList texts = textsIn(shown);
        return std::any_of(texts.begin(), texts.end(), [&](const QString& one) { return text.match(one).hasMatch(); });
    }
    // A window as it reads, for a failure: its title, then its texts.
    QString windowText(const QString& shown) const {
        return (QStringList{x->windowName(shown)} + textsIn(shown)).join(QStringLiteral(" | "));
    }
    // The windows on the screen besides the main one that the road never named, each as it
    // reads.
    QStringList unexpectedBoxes() const {
        QStringList boxes;
        for (const QString& shown : x->shownWindows())
            if (shown != window && !x->named(shown)) boxes << windowText(shown);
        return boxes;
    }
    // What the program shows, for a failure: the main window's title and every other window
    // as it reads.
    std::string whatShows() const {
        QStringList shown{QStringLiteral("the main window \"%1\"").arg(x->windowName(window))};
        for (const QString& other : x->shownWindows())
            if (other != window) shown << QStringLiteral("\"%1\"").arg(windowText(other));
        return shown.join(QStringLiteral("; ")).toStdString();
    }

    // What the status bar's notice of keys not taken says, waited for; empty when it says
    // nothing within `ms`.
    QString notTakenNotice(int ms = 10000) const {
        QString notice;
        waitFor([&] {
            for (const Shown& widget : shown())
                if (widget.name == QLatin1String("lblNotTaken")) notice = widget.caption;
            return !notice.isEmpty();
        }, ms);
        return notice;
    }

    // True once no window of that name but the main one shows, within `ms`.
    bool closed(const QString& namePattern, int ms = 10000) const {
        return waitFor([&] { return x->waitForWindow(namePattern, 100, {window}).isEmpty(); }, ms);
    }

    // True when the file output's record ends with the output stopped (paused, reset or
    // closed) after the last samples it played: nothing more plays until it resumes.
    bool outputStopped() const {
        const QList<QByteArray> last = readAll(played + QStringLiteral(".txt")).trimmed().split('\n').last().split(' ');
        return last.size() == 2 && (last[1] == "pause" || last[1] == "reset" || last[1] == "close");
    }

    // A click into the document, and its play key until the third word has been heard; then
    // the pause key, which stops the audio there.
    void listenToTheThirdWord(const QString& id) {
        const double third =
            endOfWord(data() + QStringLiteral("/queue/") + id + QStringLiteral("/Local_") + id + QStringLiteral(".wal"), 3);
        ASSERT_GT(third, 0);
        const QString wave = played + QStringLiteral(".wav");
        ASSERT_NO_FATAL_FAILURE(clickIntoTheDocument());
        ASSERT_TRUE(x->key({QStringLiteral("F4")}));
        ASSERT_TRUE(waitFor([&] { return playedSeconds(wave) > third + 0.2; }, 30000))
            << "the play key played " << playedSeconds(wave) << " s: " << whatShows();
        ASSERT_TRUE(x->key({QStringLiteral("F5")}));
        EXPECT_TRUE(waitFor([&] { return outputStopped(); }, 10000)) << "the pause key did not stop the audio";
        EXPECT_LT(playedSeconds(wave), third + 5) << "the pause came long after the key";
        EXPECT_TRUE(readAll(played + QStringLiteral(".txt")).contains("open ")) << "the file output's record of the play";
    }

    // Alt+F4 and Yes to leaving (and to closing the dictation, when one is open).
    void pressExit() {
        ASSERT_TRUE(x->activate(window));
        ASSERT_TRUE(x->key({QStringLiteral("alt+F4")}));
        ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), kExitQuestion + QLatin1Char('|') + kCloseDocumentQuestion,
                                       QStringLiteral("alt+y")));
    }
    // The session's end the system asks for, as a logout does (SIGTERM to the editor), and her
    // answer to the editor's question whether to restart, by its key.
    void endTheSessionAndAnswer(pid_t editor, const QString& key) {
        ASSERT_NE(editor, 0);
        ASSERT_EQ(::kill(editor, SIGTERM), 0);
        ASSERT_NO_FATAL_FAILURE(
            answer(QStringLiteral("^Quillon MT$"), QStringLiteral("^Do you want to restart Quillon now\\?$"), key));
    }
    void expectTheProgramEnded() {
        ASSERT_TRUE(run->waitForExit(60000)) << "the program did not end: " << whatShows() << "\n" << runOutput().toStdString();
        run.reset();
    }

    // A click into the document, in the middle of the page, below the few lines of text a
    // sample dictation has.
    void clickIntoTheDocument() { ASSERT_NO_FATAL_FAILURE(clickOn(QString(), QStringLiteral("word::StoryView"))); }

    // A click into the document near the lower left corner of its page, away from the
    // middle where dialogs come up, so the pointer rests beside them; the text cursor then at
    // the end of the text.
    void clickIntoThePageAwayFromItsMiddle() {
        const QRect page = shownAt(QString(), QStringLiteral("word::StoryView"));
        ASSERT_FALSE(page.isNull()) << "no document shows";
        ASSERT_TRUE(x->click(page.bottomLeft() + QPoint(40, -40)));
        ASSERT_TRUE(x->key({QStringLiteral("ctrl+End")}));
    }

    // The click into the document's text and the typing at its end.
    void typeAtTheEnd(const QString& text) {
        ASSERT_NO_FATAL_FAILURE(clickIntoTheDocument());
        ASSERT_TRUE(x->key({QStringLiteral("ctrl+End")}));
        ASSERT_TRUE(x->type(text));
    }

    // The criteria picker the in-text error key opens at the text cursor, answered by the
    // criterion's name typed and Enter; the grid then shows its row.
    void gradeTheSelectionAs(const QString& criterion) {
        ASSERT_TRUE(x->key({QStringLiteral("alt+backslash")}));
        ASSERT_FALSE(shownAt(QStringLiteral("^SmartCombobox$")).isNull()) << "no criteria picker";
        ASSERT_TRUE(x->type(criterion));
        ASSERT_TRUE(x->key({QStringLiteral("Return")}));
        EXPECT_TRUE(waitFor([&] { return shownAt(QStringLiteral("^SmartCombobox$"), {}, 0).isNull(); }, 10000))
            << "the pick left the picker open";
    }
    // Upload by its key, pressed in a header field; the question of a dictation not heard
    // to its end is answered Yes.
    void uploadFrom(const QString& field) {
        ASSERT_NO_FATAL_FAILURE(clickOn(field));
        ASSERT_NO_FATAL_FAILURE(pressUploadAndAnswerYes());
    }
    // Upload by its key in the main window, the question that follows (`question`, what it
    // reads) answered Yes.
    void uploadByKey(const QString& question = kNotHeardQuestion) {
        ASSERT_TRUE(x->activate(window));
        ASSERT_NO_FATAL_FAILURE(pressUploadAndAnswerYes(question));
    }
    void pressUploadAndAnswerYes(const QString& question = kNotHeardQuestion) {
        ASSERT_TRUE(x->key({QStringLiteral("alt+shift+u")}));
        ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), question, QStringLiteral("alt+y")));
    }
    // Upload by its key of a dictation whose header she changed: Yes to confirming the fields
    // the box names (its list begins with `named`) and to uploading audio not heard; `sent`
    // is the header update the servlet then keeps.
    void uploadTheChangedHeader(const QString& id, QByteArray& sent, const QString& named = {}) {
        ASSERT_TRUE(x->key({QStringLiteral("alt+shift+u")}));
        ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon[_ ]MT$"),
                                       QStringLiteral("^You must either confirm or reset the following before uploading this dictation\\.") + named,
                                       QStringLiteral("alt+y")));
        ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), kNotHeardQuestion, QStringLiteral("alt+y")));
        const QString update = queueFile(id, QStringLiteral("headerUpdate.xml"));
        ASSERT_TRUE(waitFor([&] { return QFile::exists(update); }, 60000)) << "no header update";
        sent = readAll(update);
    }

    // A window other than the main one, waited for and given the focus.
    QString focusWindow(const QString& namePattern) {
        const QString shownWindow = x->waitForWindow(namePattern, 30000, {window});
        EXPECT_FALSE(shownWindow.isEmpty()) << "no window " << namePattern.toStdString();
        if (!shownWindow.isEmpty()) { EXPECT_TRUE(x->activate(shownWindow)); }
        return shownWindow;
    }

    // The text the document view shows; empty while none shows.
    QString documentText() const {
        const std::vector<Shown> widgets = shown();
        const auto view = std::find_if(widgets.begin(), widgets.end(), [](const Shown& w) { return w.type == "word::StoryView"; });
        return view == widgets.end() ? QString() : view->caption;
    }
    // Every log of the session, oldest first: what the programs that are no editor (the
    // process monitor, the crash recovery) showed and did is read there.
    QByteArray sessionLogs() const {
        QByteArray logs;
        for (const QFileInfo& log :
             QDir(appFolder() + QStringLiteral("/Logs")).entryInfoList(QDir::Files, QDir::Time | QDir::Reversed))
            logs += readAll(log.filePath());
        return logs;
    }

    // True once the editor's trace holds `text`, within `ms`: what a page the editor shows
    // did is seen nowhere else.
    bool traced(const QString& text, int ms = 30000) const {
        const QDir logs(appFolder() + QStringLiteral("/Logs"));
        return waitFor([&] {
            for (const QFileInfo& log : logs.entryInfoList({QStringLiteral("*.log")}, QDir::Files))
                if (readAll(log.filePath()).contains(text.toUtf8())) return true;
            return false;
        }, ms);
    }

    // A click into the margin at the top of the page a browser window shows, so that Tab
    // moves through the page from its start; then Tab `tabs` times to its control and Return
    // on it, as a person moves through a page by keys.
    void pressThePagesControl(int tabs) {
        const QRect page = shownAt(QStringLiteral(".*"), QStringLiteral("QWebEngineView"), 30000);
        ASSERT_FALSE(page.isNull()) << "no page shows";
        ASSERT_TRUE(x->click(page.topLeft() + QPoint(3, 3)));
        for (int i = 0; i < tabs; ++i) ASSERT_TRUE(x->key({QStringLiteral("Tab")}));
        ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    }

    // Insert Template (Alt+M) with the template page feature on: the institution's template
    // page, served over HTTPS by a certificate authority that only the demo's editor trusts;
    // the first row's Insert button, after the short-tag box, inserts its template.
    void insertTheFirstTemplateFromTheTemplatePage() {
        ASSERT_TRUE(x->key({QStringLiteral("alt+m")}));
        ASSERT_FALSE(focusWindow(QStringLiteral("^Choose Template for Insertion$")).isEmpty());
        ASSERT_TRUE(traced(QStringLiteral("ClearShortTagSearch: Found shortTagSearch"), 60000)) << "the template page never came";
        ASSERT_NO_FATAL_FAILURE(pressThePagesControl(2));
        ASSERT_TRUE(closed(QStringLiteral("^Choose Template for Insertion$"), 20000)) << "the template page stayed open";
    }

    // Upload by its key in the main window, the question of a dictation not heard answered
    // Yes; the servlet then holds the document, whose text is returned.
    QString uploadAndReadTheStoredDocument(const QString& id) {
        uploadByKey();
        return storedDocument(id);
    }
    // The text of the document the servlet holds from the upload of `id`, waited for.
    QString storedDocument(const QString& id) {
        EXPECT_TRUE(waitFor([&] { return !uploadedRtf(id).isEmpty(); }, 30000)) << "nothing uploaded";
        const QStringList stored = uploadedRtf(id);
        return stored.isEmpty() ? QString() : plainText(readAll(uploadsOf(id) + QLatin1Char('/') + stored.last()));
    }

    // A pended dictation released asks, once it has gone up, for any distribution besides the
    // document's own rules: none, and OK.
    void answerTheDistributionWithNone() {
        const QString form = QStringLiteral("^Quillon MT - Additional Distribution Preferences$");
        ASSERT_NO_FATAL_FAILURE(answer(form, QStringLiteral("^Check any of  the boxes below if you want to specify distribution methods"),
                                       QStringLiteral("alt+o")));
        ASSERT_TRUE(closed(form)) << "OK left the distribution form open";
    }

    // Once the main window holds no document, Alt+F4 and Yes to leaving; the program's end
    // waited for.
    void leaveTheProgram() {
        ASSERT_TRUE(waitFor([&] { return !x->windowName(window).contains(QStringLiteral("Local_")); }, 20000)) << "the document stayed open";
        ASSERT_TRUE(x->activate(window));
        ASSERT_TRUE(x->key({QStringLiteral("alt+F4")}));
        ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), kExitQuestion, QStringLiteral("alt+y")));
        ASSERT_TRUE(run->waitForExit(60000)) << "the program did not end: " << runOutput().toStdString();
        // The run's end walks the processes, some of them gone as it looks: no step failed.
        EXPECT_FALSE(runOutput().contains(QStringLiteral("run: line"))) << runOutput().toStdString();
        run.reset();
        window.clear();
    }

    // The pending-note dialog's owner list ("Send To:") opened by a click, the owner's name
    // typed and Return: the note goes to that owner (the check-in names it).
    void sendThePendTo(const QString& owner) {
        EXPECT_FALSE(shownAt(QStringLiteral("^&Send To:$"), QStringLiteral("QLabel")).isNull()) << "the note offers no owners";
        ASSERT_NO_FATAL_FAILURE(clickOn(QString(), QStringLiteral("ComboBoxExtension")));
        ASSERT_TRUE(x->type(owner));
        ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    }
    // Alt+Y's pending note of the dictation open, sent to the owner with the text typed, and OK.
    void writeAPendingNote(const QString& id, const QString& owner, const QString& text) {
        ASSERT_TRUE(x->key({QStringLiteral("alt+y")}));
        const QString note = x->waitForWindow(QStringLiteral("^Pending note for dictation ") + id + QLatin1Char('$'), 20000, {window});
        ASSERT_FALSE(note.isEmpty()) << "no pending-note dialog";
        ASSERT_TRUE(x->activate(note));
        ASSERT_NO_FATAL_FAILURE(sendThePendTo(owner));
        ASSERT_NO_FATAL_FAILURE(clickOn(QString(), QStringLiteral("QPlainTextEdit")));
        ASSERT_TRUE(x->type(text));
        ASSERT_TRUE(x->key({QStringLiteral("alt+o")}));
    }

    // The pending-list reviewer's version 10 pending reasons: the grid's rows, the picker and
    // the grid's resolve key.
    static constexpr const char* kReasonPicker = "^Pending Reasons$";

    // The pending-reason grid's rows as it shows them, entry and comment (its empty row left
    // out).
    QStringList reasonRows() const {
        const std::vector<Shown> widgets = shown();
        QRect grid;
        for (const Shown& widget : widgets)
            if (widget.name == QLatin1String("v10PendingReasonGridVBCtl")) grid = widget.rect;
        QStringList rows;
        for (const Shown& widget : widgets)
            if (widget.type == QLatin1String("row") && grid.contains(widget.rect.center()) &&
                !widget.caption.split(QLatin1Char('|')).join(QString()).trimmed().isEmpty())
                rows << widget.caption;
        return rows;
    }
    bool showsReasons(const QStringList& expected) const {
        return waitFor([&] { return reasonRows() == expected; }, 20000);
    }
    // The picker by its key at the text cursor; the reason typed and Enter add its row, and
    // Escape (an empty `reason`) closes it with nothing added.
    void pickAReason(const QString& reason) {
        const qsizetype before = reasonRows().size();
        ASSERT_TRUE(x->key({QStringLiteral("alt+shift+v")}));
        ASSERT_FALSE(x->waitForWindow(QLatin1String(kReasonPicker), 10000, {window}).isEmpty()) << "the key showed no pending-reason picker";
        ASSERT_FALSE(shownAt(QStringLiteral("^SmartCombobox$")).isNull()) << "the picker's window shows no picker";
        if (!reason.isEmpty()) { ASSERT_TRUE(x->type(reason)); }
        ASSERT_TRUE(x->key({reason.isEmpty() ? QStringLiteral("Escape") : QStringLiteral("Return")}));
        ASSERT_TRUE(closed(QLatin1String(kReasonPicker))) << "the picker stayed open";
        const qsizetype added = reason.isEmpty() ? 0 : 1;
        EXPECT_TRUE(waitFor([&] { return reasonRows().size() == before + added; }, 10000)) << reasonRows().join(", ").toStdString();
    }
    // The grid's key, then the resolve key on each of its rows from the first, each seen
    // resolved before the cursor moves on.
    void resolveEveryReason() {
        const qsizetype count = reasonRows().size();
        ASSERT_TRUE(x->key({QStringLiteral("alt+shift+p")}));
        for (qsizetype i = 0; i < count; ++i) {
            if (i > 0) { ASSERT_TRUE(x->key({QStringLiteral("Down")})); }
            ASSERT_TRUE(x->key({QStringLiteral("alt+shift+g")}));
            EXPECT_TRUE(waitFor([&] { return reasonRows().value(i).endsWith(QStringLiteral(" | Resolved")); }, 10000))
                << "the resolve key left " << reasonRows().join(", ").toStdString();
        }
    }

    QString widgetMap() const { return folder.file(QStringLiteral("shown.txt")); }

    // What the editor shows now: its visible widgets, each with its object name, class,
    // caption, place on the screen and window, as it writes them when asked (the map removed).
    struct Shown {
        QString name, type, caption;
        QRect rect;
        QString window;  // the X id of the window it is in
    };
    std::vector<Shown> shown() const {
        QFile::remove(widgetMap());
        std::vector<Shown> widgets;
        if (!waitForFile(widgetMap(), 5000)) return widgets;
        for (const QString& line : QString::fromUtf8(readAll(widgetMap())).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList fields = line.split(QLatin1Char('\t'));
            const QStringList r = fields.value(3).split(QLatin1Char(' '));
            if (fields.size() == 5 && r.size() == 4)
                widgets.push_back(
                    {fields[0], fields[1], fields[2], QRect(r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt()), fields[4]});
        }
        return widgets;
    }
    // Where the review's grading grid shows: the version 10 MT-review grid or the version 9
    // control, by its widget (the list of windows names the control too, as a panel, with no place).
    static QRect gradingGridOf(const std::vector<Shown>& widgets) {
        QRect grid;
        for (const Shown& widget : widgets)
            if ((widget.name == QLatin1String("v10MTReviewGridVBCtl") || widget.name == QLatin1String("ctlV9QAReview")) &&
                widget.type != QLatin1String("shownpanel"))
                grid = widget.rect;
        return grid;
    }
    // The first visible widget of that class (or a class derived from it, when `type` is
    // empty: any) whose caption or object name matches, waited for; a null rectangle when
    // none shows within `ms`.
    QRect shownAt(const QString& pattern, const QString& type = {}, int ms = 20000) const {
        const QRegularExpression match(pattern);
        QRect found;
        waitFor([&] {
            for (const Shown& widget : shown())
                if ((type.isEmpty() || widget.type == type) && !widget.rect.isEmpty() &&
                    (match.match(widget.caption).hasMatch() || match.match(widget.name).hasMatch())) {
                    found = widget.rect;
                    return true;
                }
            return false;
        }, ms);
        return found;
    }
    // The RTF of the document the editor's text view shows, as it would be saved, which the
    // editor writes beside the map whenever it is missing: asked for before a map, it is
    // written in the same moment as the map.
    QString shownDocumentFile() const { return widgetMap() + QStringLiteral(".rtf"); }
    struct ShownWithTheDocument {
        std::vector<Shown> widgets;
        QByteArray rtf;
    };
    ShownWithTheDocument shownWithTheDocument() const {
        QFile::remove(shownDocumentFile());
        ShownWithTheDocument now{shown(), {}};
        if (waitForFile(shownDocumentFile(), 5000)) now.rtf = readAll(shownDocumentFile());
        return now;
    }
    // A click in the middle of that widget (the right button's opens its own menu).
    void clickOn(const QString& pattern, const QString& type = {}, XSession::Button button = XSession::Button::Left) {
        const QRect at = shownAt(pattern, type);
        ASSERT_FALSE(at.isNull()) << "nothing shown matches " << pattern.toStdString();
        ASSERT_TRUE(x->click(at.center(), button));
    }

    void keepEvidence() {
        const QString kept = roads::keepScreen(*x);
        QFile::copy(folder.file(QStringLiteral("run.out")), kept + QStringLiteral("/run.out"));
        QFile::copy(widgetMap(), kept + QStringLiteral("/shown.txt"));
        QFile::copy(data() + QStringLiteral("/log/requests.log"), kept + QStringLiteral("/requests.log"));
        for (const char* folder : {"/Logs", "/Errors"}) {
            const QDir logs(appFolder() + QLatin1String(folder));
            for (const QString& name : logs.entryList(QDir::Files)) QFile::copy(logs.filePath(name), kept + QStringLiteral("/") + name);
        }
        std::cerr << "roads: kept the screen, the servlet's requests and the editor's logs in " << kept.toStdString() << "\n";
    }

    // The errors log's entries the fault a road plants brings, by severity and description.
    void expectError(int severity, const QString& description) {
        expectedErrors.push_back({severity, QRegularExpression(description)});
    }
    // A word alignment the road damaged: the player logs its reason and its deletion.
    void expectDamagedAlignment() {
        expectError(2, QStringLiteral("^Error Processing WAL File: "));
        expectError(2, QStringLiteral("^Deleted Wl file is"));
    }
    std::vector<testsupport::ExpectedError> expectedErrors;

    // Boxes a road's login shows besides the start's own, by title and text; and the text
    // pattern of each box the start answered.
    std::vector<std::pair<QRegularExpression, QRegularExpression>> alsoAtLogin;
    QStringList answeredAtLogin;

    testsupport::TempFolder folder;
    std::unique_ptr<roads::XSession> x;
    QString appdata, played, window, servletData;
    roads::HeldPorts heldPorts;
    // The servlet's port; see servletPort().
    int port = 0;
    std::unique_ptr<roads::GroupProcess> run;
};

}  // namespace roads
