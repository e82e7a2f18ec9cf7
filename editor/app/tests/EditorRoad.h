#pragma once
// The real editor on the road: the state object, document object and work flow of the
// program over the word processor's stand-in, logged in by batch against the servlet the
// client's files name, the demo institution's lists and the dictation's header on it; get next, a
// correction of the draft, and the upload by their keys.
#include "RoadFixture.h"
#include "editor/app/ProgramEnd.h"
#include "editor/links/DocumentObjectLink.h"
#include "editor/links/StateMainLink.h"
#include "transcription/audio/tests/EngineFixture.h"


namespace roadtest {

class EditorRoad : public RoadFixture {
protected:
    ~EditorRoad() override;
    editor::EditorParts realParts();
    void logIn();
    // Logged in, the client initialised and the command window's handle file written.
    void logInAndWaitForTheWindow();
    // The generated dictation on the servlet's queue as a download brings it, with its
    // header and the demo institution's lists.
    void serveDictation(const enginetest::Dictation& dictation, const QString& id);
    // As the servlet's own dictations: a row naming its location and version (the locked
    // list names them), and an auxiliary file, without which the set is not whole on disk.
    void makeTheSetWhole(const QString& id);
    // The road's start: the generated dictation on the servlet's queue, the add-in's
    // sessions served, the audio to the device named, and the editor logged in; null when
    // the dictation generator cannot run here.
    const enginetest::Dictation* openRoad(const QString& audioDevice);
    // The transcriptionist's correction of the draft, typed over the word in the document:
    // "man" becomes "gentleman".
    void correctTheDraft();
    bool sentSince(qsizetype before, int requestNumber) const;
    editor::clsDocument& document();
    // The document's text as shown, its tracked corrections marked: the paragraph marks of
    // a reloaded document may differ.
    QString shownText();
    // Get next by its key, Alt+N; the download arrives through the command window (+42).
    void getNext();
    // The upload by its key, Alt+Shift+U, answered by the servlet's upload (203) or not
    // within the time.
    bool upload();
    // The rich text of the dictation's last upload (its own part after the text version),
    // once it has arrived; empty when none comes.
    QString uploadedDocument(const QString& id);

    // The end of the program, its quits counted instead of ending the event loop.
    int quits = 0;
    std::unique_ptr<editor::ProgramEnd> programEnd = std::make_unique<editor::ProgramEnd>([this] { ++quits; });
    std::shared_ptr<editor::StateMainLink> link;
    com::Subscription initializedSink, closedSink;
    int initialized = 0;
    bool handleFileAtInitialization = true;
};

}  // namespace roadtest
