// The roads of a server that is slow, refuses or has nothing left, by hand: the servlet's
// fault control holds or fails one request while a person works, and the road checks what
// the window tells them, that the editor still does what they ask after it, and what the
// servlet holds.
#include "ProgramRoadFixture.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using namespace roads;

const QString kNotAnswering = QStringLiteral("^The server is not answering");

class ServerWaits : public Road {
protected:
    // The box that names `text`, closed by Return; none within `ms` fails the road.
    void expectBox(const QString& title, const QString& text, int ms) {
        const QString box = x->waitForWindow(title, ms, {window});
        ASSERT_FALSE(box.isEmpty()) << "no box " << title.toStdString() << " within " << ms << " ms";
        EXPECT_FALSE(shownAt(text, QStringLiteral("QLabel"), 5000).isNull()) << "the box does not say " << text.toStdString();
        ASSERT_TRUE(x->activate(box));
        ASSERT_TRUE(x->key({QStringLiteral("Return")}));
        ASSERT_TRUE(closed(title)) << "Return left the box open";
    }
    // "Create New Document With No Dictated Audio" from the toolbar's overflow.
    void createANewDocument() {
        ASSERT_TRUE(x->activate(window));
        ASSERT_NO_FATAL_FAILURE(clickOn(QStringLiteral("^qt_toolbar_ext_button$")));
        ASSERT_NO_FATAL_FAILURE(clickOn(QStringLiteral("^Create New Document With No Dictated Audio"), QStringLiteral("menuitem")));
    }
    // The dictation the servlet made last (its identifiers start at 1000), empty when none.
    QString createdDictation() const {
        QStringList made = QDir(data() + QStringLiteral("/queue")).entryList({QStringLiteral("1???")}, QDir::Dirs, QDir::Name);
        return made.isEmpty() ? QString() : made.last();
    }
};

// An upload the servlet holds longer than the client's time-out (a minute: 30 s without a
// sign of the server): the status bar says the server is not answering while the client
// waits, the communications warning comes at the time-out, the retry goes through, a box
// says the connection is back, and the status bar no longer speaks of the server. The servlet holds the dictation checked in
// (held pending, as its audio was not heard), and Get Next opens the next one.
TEST_F(ServerWaits, AnUploadTheServerHoldsIsToldInTheStatusBarAndRetried) {
    ASSERT_NO_FATAL_FAILURE(setInstitutionOption(QStringLiteral("Minutes Before Comm Time Out"), QStringLiteral("5"), QStringLiteral("1")));
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    const QString id = getNext();
    ASSERT_EQ(id, QStringLiteral("101"));
    ASSERT_NO_FATAL_FAILURE(typeAtTheEnd(QStringLiteral(" Held once.")));
    ASSERT_NO_FATAL_FAILURE(planFault(QStringLiteral("request=203&kind=none&delay=45000&times=1")));
    const QDateTime pressed = QDateTime::currentDateTime();
    ASSERT_NO_FATAL_FAILURE(uploadByKey());

    ASSERT_FALSE(shownAt(kNotAnswering, QStringLiteral("QLabel"), 25000).isNull()) << "the status bar never said so";
    EXPECT_LT(pressed.secsTo(QDateTime::currentDateTime()), 25);
    ASSERT_NO_FATAL_FAILURE(expectBox(QStringLiteral("^Quillon MT Communications Warning$"),
                                      QStringLiteral("communications problems while"), 40000));
    EXPECT_LT(pressed.secsTo(QDateTime::currentDateTime()), 55) << "the warning came long after the time-out";
    // Get Next's key, pressed at the box that says the connection is back, answers it and
    // opens the next.
    const QString online = x->waitForWindow(kOnlineTitle, 30000, {window});
    ASSERT_FALSE(online.isEmpty()) << "no box " << kOnlineTitle.toStdString();
    EXPECT_FALSE(shownAt(kReconnected, QStringLiteral("QLabel"), 5000).isNull()) << "the box does not say " << kReconnected.toStdString();
    ASSERT_TRUE(x->activate(online));
    QThread::msleep(XSession::kReadingMs);
    ASSERT_TRUE(x->key({QStringLiteral("alt+n")}));
    ASSERT_TRUE(closed(kOnlineTitle)) << "Alt+N left the box up: " << whatShows();
    // Checked in, held pending for the audio not heard.
    ASSERT_TRUE(waitFor([&] { return status(id) == QLatin1String("Pending"); }, 30000)) << status(id).toStdString();
    EXPECT_TRUE(shownAt(kNotAnswering, QStringLiteral("QLabel"), 0).isNull()) << "the notice outlived the answer";
    EXPECT_TRUE(waitFor([&] { return x->windowName(window).contains(QStringLiteral("Local_107")); }, 30000))
        << "Alt+N at the box opened nothing: " << whatShows();
}

// The servlet holds the login's first request (the institution's information) and, later,
// Get Next's first audio download, each a while past the time the client waits before it
// says the server is silent: the login window says the server is not answering while the
// login waits, and the login ends; the status bar says so while Get Next waits, and 101
// opens, the notice gone with the answer. The hold of the login is planned while the first
// run's notice is up, before the login asks anything.
TEST_F(ServerWaits, AHeldLoginAndAHeldDownloadAreTold) {
    ASSERT_NO_FATAL_FAILURE(launchTheProgram());
    const QString notice = boxReading(QStringLiteral("^Quillon MT$"), kFirstRunNotice);
    ASSERT_FALSE(notice.isEmpty());
    ASSERT_NO_FATAL_FAILURE(planFault(QStringLiteral("request=1&kind=none&delay=20000&times=1")));
    ASSERT_TRUE(x->activate(notice));
    ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    const QRegularExpression notAnswering(kNotAnswering), login(QStringLiteral("^Quillon MT - Login$"));
    ASSERT_TRUE(waitFor([&] {
        const std::vector<Shown> widgets = shown();
        return std::any_of(widgets.begin(), widgets.end(), [&](const Shown& w) {
            return notAnswering.match(w.caption).hasMatch() && login.match(x->windowName(w.window)).hasMatch();
        });
    }, 30000)) << "the login window never said so: " << whatShows();
    ASSERT_NO_FATAL_FAILURE(reachTheMainWindow(180000));

    ASSERT_TRUE(waitUntilReadyForGetNext()) << whatShows();
    ASSERT_NO_FATAL_FAILURE(planFault(QStringLiteral("request=202&kind=none&delay=20000&times=1")));
    ASSERT_TRUE(x->key({QStringLiteral("alt+n")}));
    ASSERT_FALSE(shownAt(kNotAnswering, QStringLiteral("QLabel"), 30000).isNull()) << "the status bar never said so";
    ASSERT_TRUE(waitFor([&] { return x->windowName(window).contains(QStringLiteral("Local_101.doc")); }, 60000))
        << "Get Next opened nothing: " << whatShows();
    EXPECT_TRUE(waitFor([&] { return shownAt(kNotAnswering, QStringLiteral("QLabel"), 0).isNull(); }, 10000))
        << "the notice outlived the answer";
}

// The pending-list reviewer pends 110 again and releases 114, its reasons resolved;
// Get Next then finds the pending list empty. That box stays up a while before OK, as a person reads it: the
// editor is usable after it (Get Next asks again and says so again), and 110 is not left
// locked to the reviewer once the program has ended.
TEST_F(ServerWaits, AnEmptyPendingListLeavesTheEditorUsable) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QStringLiteral("pending"), QStringLiteral("states")));
    // 110's open reason pends it again; 114's reasons, resolved, release it.
    const auto reviewAndUpload = [&](const QString& id, bool resolve) {
        ASSERT_TRUE(x->activate(window));
        ASSERT_EQ(getNext(), id);
        ASSERT_TRUE(waitFor([&] { return !reasonRows().isEmpty(); }, 20000)) << id.toStdString() << " opened without its reasons";
        if (resolve) { ASSERT_NO_FATAL_FAILURE(resolveEveryReason()); }
        ASSERT_TRUE(x->activate(window));
        ASSERT_TRUE(x->key({QStringLiteral("alt+shift+u")}));
    };
    ASSERT_NO_FATAL_FAILURE(reviewAndUpload(QStringLiteral("110"), false));
    ASSERT_TRUE(waitFor([&] { return status(QStringLiteral("110")) == QLatin1String("Pending"); }, 30000));
    ASSERT_NO_FATAL_FAILURE(reviewAndUpload(QStringLiteral("114"), true));
    ASSERT_TRUE(waitFor([&] { return status(QStringLiteral("114")) == QLatin1String("CheckedIn"); }, 30000));

    const QString empty = QStringLiteral("There currently are no dictations in the DevInstitution workqueue for transcriptionist: pending");
    ASSERT_TRUE(x->activate(window));
    ASSERT_TRUE(x->key({QStringLiteral("alt+n")}));
    const QString box = x->waitForWindow(QStringLiteral("^QuillonClient$"), 60000, {window});
    ASSERT_FALSE(box.isEmpty()) << "the empty pending list was not told";
    EXPECT_FALSE(shownAt(QRegularExpression::escape(empty), QStringLiteral("QLabel"), 5000).isNull());
    QThread::msleep(6000);
    ASSERT_TRUE(x->activate(box));
    ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    ASSERT_TRUE(closed(QStringLiteral("^QuillonClient$")));
    EXPECT_TRUE(shownAt(QStringLiteral("^Downloading your next dictation"), QStringLiteral("QLabel"), 3000).isNull())
        << "the status bar still waits for a download";

    ASSERT_TRUE(x->activate(window));
    ASSERT_TRUE(x->key({QStringLiteral("alt+n")}));
    ASSERT_NO_FATAL_FAILURE(expectBox(QStringLiteral("^QuillonClient$"), QRegularExpression::escape(empty), 60000));
    EXPECT_TRUE(x->waitForWindow(QStringLiteral("^Quillon MT$"), 2000, {window}).isEmpty()) << "the editor said it is busy";

    ASSERT_TRUE(x->activate(window));
    ASSERT_TRUE(x->key({QStringLiteral("alt+F4")}));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), kExitQuestion, QStringLiteral("alt+y")));
    ASSERT_TRUE(run->waitForExit(60000)) << "the program did not end: " << runOutput().toStdString();
    EXPECT_NE(status(QStringLiteral("110")), QStringLiteral("CheckedOut"));
    EXPECT_TRUE(lockOf(QStringLiteral("110")).isEmpty()) << "110 stays locked to " << lockOf(QStringLiteral("110")).toStdString();
}

// A new document with no dictated audio, from the toolbar's overflow: the servlet makes the
// dictation checked out to the transcriptionist, the editor opens its document, and the
// upload checks it in with what was typed.
TEST_F(ServerWaits, ANewDocumentWithNoDictatedAudioOpensAndGoesUp) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_NO_FATAL_FAILURE(createANewDocument());
    const QRegularExpression opened(QStringLiteral("Local_(1\\d\\d\\d)\\.doc"));
    QString id;
    ASSERT_TRUE(waitFor([&] { return !(id = opened.match(x->windowName(window)).captured(1)).isEmpty(); }, 60000))
        << "no new document opened: " << x->windowName(window).toStdString();
    EXPECT_EQ(id, createdDictation());
    EXPECT_EQ(status(id), QStringLiteral("CheckedOut"));
    EXPECT_EQ(lockOf(id), QStringLiteral("demo"));
    EXPECT_TRUE(shownAt(QStringLiteral("^Creating new dictation"), QStringLiteral("QLabel"), 3000).isNull());

    ASSERT_TRUE(waitFor([&] { return loaded(id, QDateTime::currentDateTime().addSecs(-120)); }, 30000)) << "the load never ended";
    ASSERT_NO_FATAL_FAILURE(typeAtTheEnd(QStringLiteral("Typed without audio.")));
    ASSERT_TRUE(x->activate(window));
    ASSERT_TRUE(x->key({QStringLiteral("alt+shift+u")}));
    ASSERT_TRUE(waitFor([&] { return status(id) == QLatin1String("CheckedIn"); }, 30000)) << status(id).toStdString();
    const QStringList rtf = uploadedRtf(id);
    ASSERT_EQ(rtf.size(), 1);
    EXPECT_TRUE(plainText(readAll(uploadsOf(id) + QLatin1Char('/') + rtf[0])).contains(QStringLiteral("Typed without audio.")));
}

// The same create whose audio download the servlet answers with an error: a box tells it,
// and after OK the status bar no longer says a dictation is being made, Get Next opens the
// first dictation of the queue, and the servlet holds the made dictation locked to nobody.
TEST_F(ServerWaits, ANewDocumentWhoseDownloadFailsLeavesTheEditorUsable) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_NO_FATAL_FAILURE(
        planFault(QStringLiteral("request=202&kind=status&status=500&message=Database record not found in request 0202.&times=1")));
    ASSERT_NO_FATAL_FAILURE(createANewDocument());
    const QString box = x->waitForWindow(QStringLiteral(".+"), 60000, {window});
    ASSERT_FALSE(box.isEmpty()) << "the failure was not told";
    const QString id = createdDictation();
    ASSERT_FALSE(id.isEmpty()) << "the servlet made no dictation";
    EXPECT_FALSE(shownAt(QStringLiteral("Error downloading utterance ") + id, QStringLiteral("QLabel"), 5000).isNull())
        << x->windowName(box).toStdString();
    ASSERT_TRUE(x->activate(box));
    ASSERT_TRUE(x->key({QStringLiteral("Return")}));
    EXPECT_TRUE(shownAt(QStringLiteral("^Creating new dictation"), QStringLiteral("QLabel"), 3000).isNull())
        << "the status bar still says a dictation is being made";
    ASSERT_TRUE(x->activate(window));
    EXPECT_EQ(getNext(), QStringLiteral("101"));
    EXPECT_TRUE(waitFor([&] { return lockOf(id).isEmpty(); }, 20000)) << id.toStdString() << " stays locked to " << lockOf(id).toStdString();
    EXPECT_NE(status(id), QStringLiteral("CheckedOut"));
}

class RefusedDownload : public ServerWaits, public ::testing::WithParamInterface<const char*> {};

// The first audio download of Get Next is refused (a 401, an error document or nothing
// sent as a success): the box names 101's failed download, the refusal is never kept as 101's sound,
// and Get Next then opens the next dictation.
TEST_P(RefusedDownload, IsToldAndGetNextGoesOn) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_NO_FATAL_FAILURE(planFault(QStringLiteral("request=202&times=1&") + QLatin1String(GetParam())));
    ASSERT_TRUE(waitUntilReadyForGetNext()) << whatShows();
    ASSERT_TRUE(x->key({QStringLiteral("alt+n")}));
    ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^QuillonClient$"), QStringLiteral("Error downloading utterance 101 .pcm file"),
                                   QStringLiteral("Return")));
    const QString audio = appFolder() + QStringLiteral("/Downloads/Local_101.pcm");
    EXPECT_TRUE(!QFile::exists(audio) || readAll(audio).startsWith("NIST_1A")) << "the refusal stands as the sound file";
    ASSERT_TRUE(x->activate(window));
    // 107 opens by itself when the cache had it ready as the box was answered, else at the
    // next Alt+N.
    const auto opened107 = [&] { return x->windowName(window).contains(QStringLiteral("Local_107.doc")); };
    if (!waitFor(opened107, 3000)) { EXPECT_EQ(getNext(), QStringLiteral("107")) << whatShows(); }
    EXPECT_TRUE(unexpectedBoxes().isEmpty()) << unexpectedBoxes().join(QStringLiteral("; ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(ServerWaits, RefusedDownload,
                         ::testing::Values("kind=unauthorized", "kind=status&status=200&message=Dictation is not available.",
                                           "kind=empty&status=200"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return info.index == 0 ? "Unauthorized" : info.index == 1 ? "ErrorDocumentAsSuccess" : "EmptySuccess";
                         });

}  // namespace
