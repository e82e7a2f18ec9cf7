#pragma once
// The main window on the road as a person meets it: logged in against the servlet, a
// dictation with its header loaded, the audio panel opened and the window active, on a
// 1280 x 800 offscreen screen; the session ended by File > Exit's key.
#include "HeaderRoad.h"
#include "PersonActions.h"
#include "addin/QuillonConnector.h"
#include "devserver/seed/DemoUsers.h"
#include "editor/framer/DSOFramer.h"
#include "dialogarea/header/HeaderControlWrapper.h"
#include "editor/panels/ctlAudioProgress.h"
#include "platform/keyboard/KeysWhereAimed.h"
#include "platform/windowsshown/WindowsShown.h"
#include "platform/win/Windows.h"
#include "templates/shortcuts/ShortCutMacros.h"
#include "transcription/session/cQuillon.h"

#include <QTest>
#include <QTextEdit>
#include <algorithm>

namespace roadtest {

// The offscreen screen is 1280 x 800; a run on another platform (an X server) keeps its own.
inline const bool kScreen = [] {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" QUILLON_SOURCE_DIR "/editor/app/tests/screen-1280x800.json");
    return true;
}();

// One frame of three fields on a line, a second frame below it.
inline const QByteArray kLayoutDefinitions =
    "<InfoResponse><header><institutionHeaderID>5</institutionHeaderID><searchTypeID>1</searchTypeID>"
    "<frame><layoutTypeID>0</layoutTypeID>" + field("10", "Patient Name:", "1", "<isSummary>Y</isSummary>") +
    field("11", "MRN:") +
    field("30", "Work Type:", "3", "<treeNodeName>WorkTypes</treeNodeName><rowNodeName>WorkType</rowNodeName>"
          "<keyFieldName>code</keyFieldName><descriptionFieldName>desc</descriptionFieldName>") + "</frame>"
    "<frame><layoutTypeID>0</layoutTypeID>" + field("20", "Speaker:") + "</frame></header>"
    "<usageElement><institutionHeaderID>5</institutionHeaderID></usageElement>"
    "<WorkTypes><WorkType><code>CN</code><desc>Consultation</desc></WorkType></WorkTypes></InfoResponse>";

// The program's own list of the windows shown holds the panel of that name.
inline bool shownAsAPanel(const char* name) {
    const auto& shown = forms::windowsShown();
    return std::any_of(shown.begin(), shown.end(), [&](const forms::ShownWindow& one) { return one.panel && one.name == QLatin1String(name); });
}

class MainWindowRoad : public HeaderRoad {
protected:
    // The keyboard's rule, as the program installs it before its first window.
    MainWindowRoad() { forms::installKeysWhereAimed(); }

    // Logged in, the dictation with its header loaded by Get Next's key (its keys bound by
    // the shortcut template) and the audio panel opened by Show Audio Progress's key; the
    // window shown as the login shows it. What a person does while the dictation loads runs
    // as soon as it has been asked for, in the active window.
    void openDictation(const std::function<void()>& whileLoading = {}) {
        const auto* dictation = enginetest::generatedDictation();
        if (!dictation) GTEST_SKIP() << "the sample dictation generator cannot run here";
        audio::setOutputBackendName("null");
        transcription::ServeAddinSessions();
        shortcuts::RegisterShortCutTemplate();
        serveLists(definitions);
        serveDictation(*dictation, headerValues);
        if (!role.isEmpty()) {
            ASSERT_NO_FATAL_FAILURE(serveForTheRole(*dictation));
        }
        logIn();
        closedSink = container->SessionClosed.subscribe([this] { ++sessionsClosed; });
        ASSERT_TRUE(waitFor([&] { return QFile::exists(appFile("QNMTMessageHwnd.txt")); }, 60000))
            << boxTexts().join("\n").toStdString() << detailLog().right(3000).toStdString();
        ASSERT_NO_FATAL_FAILURE(pressToolKey("Alt+N"));
        if (whileLoading) whileLoading();
        ASSERT_TRUE(waitFor([&] { return document().QuillonDocumentLoaded() && area().CurrentForm(); }, 60000))
            << servlet() << "\n" << boxTexts().join("\n").toStdString() << detailLog().right(4000).toStdString();
        // What was typed meanwhile reaches the window before the panel opens.
        if (whileLoading) QCoreApplication::processEvents();
        ASSERT_NO_FATAL_FAILURE(pressToolKey("Alt+1"));
        ASSERT_TRUE(waitFor([&] { return container->AudioProgressControl().isVisible(); }));
        ASSERT_TRUE(person::bringToFront(*container));
        QCoreApplication::processEvents();
    }
    // The dictation served to the demo role that logs in (devserver/seed/DemoUsers.h): the
    // reviewer's with its own profile, the dictation transcribed by another, checked in and
    // waiting in the pending list and every review queue.
    void serveForTheRole(const enginetest::Dictation& dictation) {
        devserver::seedDemoUsers(server->data(), QStringLiteral("demo"));
        const QList<devserver::DemoRole> roles = devserver::demoRoles();
        const auto demo = std::find_if(roles.begin(), roles.end(), [&](const devserver::DemoRole& one) { return one.name == role; });
        ASSERT_NE(demo, roles.end()) << "no demo role " << role.toStdString();
        server->data().addUser(demo->login, QString::fromLatin1(kPassword));
        logInAs(demo->login);
        server->data().setDictationValues("4711", {{"documentUploadLogin", "mtone"}});
        server->data().setDictationText("4711", "modes.txt", "1 2 3 4 5");
        server->data().setDictationText("4711", "status.txt", demo->mode == QLatin1String("Pending List Management") ? "Pending" : "CheckedIn");
        server->data().addDictationFile("4711", ".doc", dictation.document);
    }
    QWidget& headerControl() { return *area().CurrentForm()->ControlWrapper()->Extender()->widget(); }
    QWidget& documentView() { return *container->Framer().DocumentView(); }
    // The grab of the window, for a look at a failing run: kept in QUILLON_SHOT_DIR when
    // that names a folder, else in the test's application folder.
    QString grab(const QString& name) {
        const QString folder = qEnvironmentVariable("QUILLON_SHOT_DIR");
        const QString file = folder.isEmpty() ? appFile(name) : folder + QLatin1Char('/') + name;
        container->grab().save(file);
        return file;
    }
    // The user ends the session by File > Exit's key, answering Yes: the dictation is closed
    // first, then the window. The session's requests are over when the window has gone.
    void endSession() {
        for (int exits = 0; exits < 2 && !sessionsClosed; ++exits) {
            prompts.answer(prompt::answer::Yes);
            QWidget* view = container->Framer().DocumentView();
            QTest::keyClick(view ? view : &container->Framer(), Qt::Key_F4, Qt::AltModifier);
            waitFor([&] { return sessionsClosed > 0 || !document().QuillonDocumentLoaded(); });
        }
        ASSERT_TRUE(waitFor([&] { return sessionsClosed == 1; }, 20000)) << boxTexts().join("\n").toStdString();
    }

    com::Subscription closedSink;
    int sessionsClosed = 0;
    // The institution's header definitions, which the login brings.
    QByteArray definitions = kLayoutDefinitions;
    // The dictation's header values besides its patient's name and work type.
    QByteArray headerValues;
    // The demo role whose session opens the dictation; empty: the transcriptionist's, "demo".
    QString role;
};

}  // namespace roadtest
