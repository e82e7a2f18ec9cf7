// The add-in drives the real session when a dictation document opens: the word processor
// connects the add-in, the editor hands it the document of the generated dictation, and
// the add-in's own commands play, highlight and close through the session.
#include "SessionFixture.h"

#include "addin/QuillonConnector.h"
#include "components/QNMTDocState/clsQNMTDocStateVars.h"
#include "platform/word/AddIns.h"
#include "platform/word/Range.h"
#include "transcription/audio/modWavePlayer.h"
#include "transcription/session/AddinSession.h"

#include <QDir>
#include <QFile>

namespace sessiontest {
namespace {

struct AddinDrivesSession : Session {
    std::shared_ptr<addin::QuillonConnector> connector;
    clsQNMTDocStateVars state;

    void SetUp() override {
        Session::SetUp();
        if (IsSkipped()) return;
        // The add-in's sessions read the dictation from the download folder.
        QDir(folder.path()).mkpath("Downloads");
        for (const char* name : {"Local_101.wav", "Local_101.wal"})
            QFile::rename(folder.file(name), download(name));
        addin::RegisterAddIn();
        transcription::ServeAddinSessions();
        app.Start();
        connector = std::dynamic_pointer_cast<addin::QuillonConnector>(app.COMAddIns().Item(addin::kProgId)->Object());
        ASSERT_TRUE(connector);
        connector->InitLogs(folder.file("Logs/QNMT.log"), folder.file("Logs/Summary.log"), folder.path(),
                            TRACE_LEVEL::tlNORMALLOG);
        connector->SetWordApp(&app);
        connector->SetContainerHandle(qint32(container));
        state.setCommPort("USB Port");
        state.setCurrentlyEditedUtterance("101");
        state.setCurrentUtteranceInstitution("Clinic");
        state.setPreviousAudioSpeed(100);
        state.setPreviousAudioVolume(80);
    }
    void TearDown() override {
        if (connector) {
            if (connector->QuillonDocLoaded()) connector->CloseQuillonDoc(false);
            connector->DereferenceWord();
        }
        addin::setSessionFactory({});
        Session::TearDown();
    }
    QString download(const QString& name) const { return folder.file("Downloads/" + name); }
};

TEST_F(AddinDrivesSession, ANewDictationGetsTheDraftPlaysMovesToTheCursorAndCloses) {
    doc = app.Documents().Add();
    ASSERT_EQ(connector->InitializeQuillonDoc(true, doc, download("Local_101.doc"),
                                              qint32(doc->ActiveWindow()->editWindow()), &state, "2026-12-19 05:00"),
              "");
    ASSERT_TRUE(connector->QuillonDocLoaded());
    // Held here: closing the document lets the add-in drop its session.
    const auto transcriptionObject = connector->CurrentQNMTTranscriptionObject();
    ::cQuillon& s = dynamic_cast<transcription::AddinSession&>(*transcriptionObject).session();
    EXPECT_TRUE(s.SetupComplete());
    EXPECT_EQ(s.AudioVolume(), 80);
    EXPECT_TRUE(documentText().contains("The patient is a sixty two year old man seen today")) << documentText().toStdString();
    EXPECT_TRUE(doc->TrackRevisions());   // the add-in follows the real session's word tracking
    EXPECT_TRUE(pedal->isOpen());

    int firstPlays = 0;
    const auto sink = s.events.FirstSoundPlay.subscribe([&] { ++firstPlays; });
    connector->document()->Play();
    run(1500);
    EXPECT_EQ(firstPlays, 1);
    EXPECT_TRUE(s.Playing().toBool());
    EXPECT_FALSE(positions.isEmpty());
    EXPECT_GT(s.CurrentAudioPosition(), 0);
    connector->document()->Pause();
    run(200);
    EXPECT_FALSE(s.Playing().toBool());
    // The add-in's move to the cursor goes by the word alignment: "old" begins at 3.43 s.
    const qint32 old = documentText().indexOf("old");
    doc->Range(old, old)->Select();
    connector->document()->MoveHighLightToSelection();
    EXPECT_EQ(modWavePlayer::AudioFilePosition(), 343 * 8000 / 100);

    connector->CloseQuillonDoc(false);
    EXPECT_TRUE(s.Terminating());
    EXPECT_FALSE(connector->QuillonDocLoaded());
}

TEST_F(AddinDrivesSession, AMissingWaveFileLeavesTheDocumentNotLoadedWithTheSessionsText) {
    QFile::remove(download("Local_101.wav"));
    doc = app.Documents().Add();
    const QString error = connector->InitializeQuillonDoc(true, doc, download("Local_101.doc"), 0, &state, "");
    EXPECT_TRUE(error.startsWith("Error opening sound file: ")) << error.toStdString();
    EXPECT_TRUE(error.contains("File not found.")) << error.toStdString();
    EXPECT_FALSE(connector->QuillonDocLoaded());
}

}  // namespace
}  // namespace sessiontest
