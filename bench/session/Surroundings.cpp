/*
 * Opens a new document with a session over it, and takes both down again. The application, the
 * prompts and the container window belong to the Surroundings and serve each document opened from
 * it, so close each Opened before its Surroundings is destroyed.
 */
#include "bench/session/Surroundings.h"

#include "bench/session/BenchDictation.h"
#include "bench/support/BenchFiles.h"
#include "platform/audio/OutputBackend.h"
#include "platform/word/StoryView.h"
#include "transcription/session/cQuillon.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace sessionbench {

Surroundings::Surroundings() {
    prompts.setUnattended(true);
    // Set here, this replaces a backend chosen earlier: a caller that wants another output names
    // it after constructing the Surroundings, as playOnce does.
    audio::setOutputBackendName(QStringLiteral("null"));
}

Surroundings::~Surroundings() {
    win::DestroyWindow(container);
    audio::setOutputBackendName({});
}

Surroundings::Opened Surroundings::open(const QString& id) {
    Opened o;
    o.doc = app.Documents().Add();
    o.doc->ActiveWindow()->widget()->resize(1000, 700);
    o.doc->ActiveWindow()->widget()->show();
    o.doc->CustomDocumentProperties().Add(QStringLiteral("DictationName"), false, QStringLiteral("Local_%1.doc").arg(id), 4);
    o.doc->CustomDocumentProperties().Add(QStringLiteral("DictationPath"), false, cacheFolder(), 4);
    o.session = std::make_shared<cQuillon>();
    cQuillon& s = *o.session;
    s.setGlobalLogFile(bench::outputFile(QStringLiteral("QNMT.log")));
    s.setGlobalSummaryLogFile(bench::outputFile(QStringLiteral("Summary.log")));
    s.setLogFilePath(QFileInfo(bench::outputFile(QStringLiteral("QNMT.log"))).path());
    s.setTraceLevel(TRACE_LEVEL::tlMINIMUM);
    s.setQuillonAppPath(cacheFolder());
    s.setQuillonDownloadPath(cacheFolder());
    s.Init(2.0, 100, true);
    s.setHwndEditWindow(qint32(o.doc->ActiveWindow()->editWindow()));
    s.setWordApp(&app);
    s.setWordDoc(o.doc);
    s.setHWndContainer(qint32(container));
    QString noPedal;
    o.error = s.Setup(true, noPedal, id, QStringLiteral("Clinic"),
                      App_RangeHighlightType::vbrhStandardRectangle, 1);
    // Each step runs only while the error is empty, so the caller gets the first failure. The
    // document and session are filled in even then, and still have to go through close.
    if (o.error.isEmpty()) o.error = s.ImportNewFile();
    if (o.error.isEmpty() && !(s.TrackWords().toBool() && o.doc->TrackRevisions())) o.error = QStringLiteral("not editable");
    return o;
}

void Surroundings::close(Opened& o) {
    // The session is cleaned up and let go while its document is still open; the events this
    // leaves posted are then handled here, not during the next open.
    o.session->Cleanup(false);
    o.session.reset();
    o.doc->Close(false);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

}  // namespace sessionbench
