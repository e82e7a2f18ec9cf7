/*
 * Drives the whole editor in one process, as a test fixture, by the keys a user would press. The
 * part factories tie the state object, the document object and the queue to the fixture's
 * container and link. A dictation is put on the development servlet and the editor logs in, then
 * helpers press the keys and judge the outcome from the servlet's request log or its stored
 * uploads. A test therefore needs openRoad, or serving and logging in by hand, before any helper
 * that touches the document.
 */
#include "EditorRoad.h"
#include "PersonActions.h"

#include "addin/QuillonConnector.h"
#include "editor/links/QueueObjectLink.h"
#include "platform/audio/OutputBackend.h"
#include "platform/win/Windows.h"
#include "platform/word/Application.h"
#include "platform/word/Range.h"
#include "platform/word/StoryView.h"
#include "platform/word/rtf/Rtf.h"
#include "transcription/session/AddinSession.h"

#include <QDir>
#include <QRegularExpression>

namespace roadtest {

// The container goes first because its document object holds a bare pointer to the link's manager,
// and its closing handler calls programEnd.
EditorRoad::~EditorRoad() {
    container.reset();
    link.reset();
    programEnd.reset();
    // Handlers run here may themselves post deletions, which the second call then picks up.
    QCoreApplication::sendPostedEvents();
    // What the editor's end let go of to be deleted later (the timers it killed, which tick
    // until then, and its socket notifiers): the program's event loop deletes it as the end
    // returns to it, but an end from outside any loop, as here, posts deletions no later
    // processing of events delivers, and each road's would tick through every road after it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Starts from the fixture's parts and replaces three factories. They capture this and run later,
// so the container must not outlive the fixture.
editor::EditorParts EditorRoad::realParts() {
    editor::EditorParts p = parts();
    p.makeState = [this] {
        link = programEnd->MakeState();
        initializedSink = link->QuillonClientInitialized.subscribe([this] {
            // Records whether the handle file was already there when the client reported itself
            // initialised, so a test can check which came first.
            handleFileAtInitialization = QFile::exists(appFile("QNMTMessageHwnd.txt"));
            ++initialized;
        });
        return link;
    };
    // Reads link and container when called, not now: makeState must have run and logIn must have
    // assigned container, or a null pointer is dereferenced.
    p.makeDocument = [this] {
        editor::StateManager* manager = &link->Manager();
        return std::make_shared<editor::DocumentObjectLink>(
            editor::DocumentServices{container->DocumentHosting(manager), workFlow, dialogs,
                                     link->SessionSettingsObject(), {}},
            manager);
    };
    p.makeQueue = [this] { return editor::makeContainerQueue(*container, workFlow); };
    return p;
}

void EditorRoad::logIn() {
    container = std::make_unique<editor::frmContainer>(realParts());
    editor::joinContainer(*container);
    // The program's end as the editor's main sets it up.
    closedSink = container->SessionClosed.subscribe([this] { programEnd->SessionClosed([this] { container.reset(); }); });
    container->Init(0, "10.0.7.1", sessionLogRoot());
}

void EditorRoad::serveDictation(const enginetest::Dictation& dictation, const QString& id) {
    server->data().addDictation(id);
    server->data().setDictationText(id, "header.xml",
                                    "<InfoResponse><dictation><fieldValuePair><fieldTypeID>10</fieldTypeID><value>Harlow, Dean"
                                    "</value></fieldValuePair><fieldValuePair><fieldTypeID>11</fieldTypeID><value>M10442</value>"
                                    "</fieldValuePair><fieldValuePair><fieldTypeID>30</fieldTypeID><value>Clinic Note</value>"
                                    "<key>CN</key></fieldValuePair></dictation></InfoResponse>\n");
    server->data().addDictationFile(id, ".pcm", sphereAudio(dictation.codes));
    server->data().addDictationFile(id, ".wal", dictation.walText);
    makeServedWhole(id);
}

void EditorRoad::makeTheSetWhole(const QString& id) {
    server->data().addDictation(id, {{"locationID", "1"}, {"documentVersion", "1"}});
    server->data().addDictationFile(id, ".aux", "100\n");
}

// Returns null before anything is set up. A failed login only ends the helper it happens in, so
// the dictation is still returned and callers must check HasFatalFailure as well.
const enginetest::Dictation* EditorRoad::openRoad(const QString& audioDevice) {
    const auto* dictation = enginetest::generatedDictation();
    if (!dictation) return nullptr;
    audio::setOutputBackendName(audioDevice);
    transcription::ServeAddinSessions();
    serveDictation(*dictation, "4711");
    logInAndWaitForTheWindow();
    return dictation;
}

void EditorRoad::correctTheDraft() {
    word::StoryView* view = document().CurrentDoc()->ActiveWindow()->widget();
    ASSERT_TRUE(view);
    // Adding 4 skips "old ". A missing phrase gives -1 + 4 = 3, which the next check rejects,
    // while a match at the very start gives 4 and passes.
    const qsizetype man = view->toPlainText().indexOf("old man seen") + 4;
    ASSERT_GE(man, 4) << view->toPlainText().left(200).toStdString();
    ASSERT_NO_FATAL_FAILURE(clickIntoDocument());
    person::press(Qt::Key_Home, Qt::ControlModifier);
    for (qsizetype i = 0; i < man; ++i) QTest::keyClick(view, Qt::Key_Right);
    // Selects the three letters of "man", so that the typing replaces them.
    for (int i = 0; i < 3; ++i) QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClicks(view, "gentleman");
    person::settle();
}

void EditorRoad::logInAndWaitForTheWindow() {
    logIn();
    // This editor's own: a killed one leaves its file behind.
    ASSERT_TRUE(waitFor([&] { return initialized > 0 && QFile::exists(appFile("QNMTMessageHwnd.txt")); }, 60000))
        << boxTexts().join("\n").toStdString() << detailLog().right(3000).toStdString();
}

// Looks only at entries from index before on: with 12 taken beforehand, the thirteenth entry is
// the first examined.
bool EditorRoad::sentSince(qsizetype before, int requestNumber) const {
    for (const auto& entry : server->log().entries().mid(before))
        if (entry.requestNumber == requestNumber) return true;
    return false;
}

editor::clsDocument& EditorRoad::document() {
    return dynamic_cast<editor::DocumentObjectLink&>(*container->DocumentObject()).document();
}

// Control characters go, tabs included, so "A\rB" compares as "AB".
QString EditorRoad::shownText() {
    return document().CurrentDoc()->Range()->Text().remove(QRegularExpression("[\\x00-\\x1f]"));
}

void EditorRoad::getNext() {
    getNextByKey([&] { return document().QuillonDocumentLoaded(); });
}

bool EditorRoad::upload() {
    // Counted before the key is pressed, so a request logged at once is not missed.
    const qsizetype before = server->log().entries().size();
    pressToolKey("Alt+Shift+U");
    return waitFor([&] { return sentSince(before, 203); }, 60000);
}

QString EditorRoad::uploadedDocument(const QString& id) {
    const QString folder = server->data().path("uploads/" + id);
    // Listed afresh on each poll, as the folder may not exist until the upload arrives. Sorting by
    // name makes last() the greatest name, not necessarily the newest file time.
    const auto stored = [&] { return QDir(folder).entryList({"*_Local_" + id + ".rtf"}, QDir::Files, QDir::Name); };
    if (!waitFor([&] { return !stored().isEmpty(); }, 60000)) return {};
    return word::rtf::toText(*server->data().file("uploads/" + id + "/" + stored().last()));
}

}  // namespace roadtest
