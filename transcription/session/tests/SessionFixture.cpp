#include "SessionFixture.h"

#include "hotspots/LibraryContext.h"
#include "platform/audio/OutputBackend.h"
#include "platform/win/Windows.h"
#include "platform/word/Range.h"
#include "shared/trace/modAppTrace.h"
#include "transcription/audio/modWavePlayer.h"
#include "transcription/audio/tests/EngineFixture.h"
#include "transcription/windows/TranscriptionContext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace sessiontest {

void Session::SetUp() {
    if (!enginetest::generatedDictation()) GTEST_SKIP() << "the sample dictation generator cannot run here";
    auto& logs = transcription::libraryContext().appTrace();
    saved = logs;
    savedHotSpotLibrary = hotzone::libraryContext().appTrace();
    QDir(folder.path()).mkpath(QStringLiteral("Logs"));
    audio::setOutputBackendName(QStringLiteral("null"));
    audio::PedalBridge::useDevice(pedal);
    const auto* dictation = enginetest::generatedDictation();
    writeDictationFile(QStringLiteral("Local_101.wav"), enginetest::waveFile(enginetest::muLawFormat(), dictation->codes));
    writeDictationFile(QStringLiteral("Local_101.wal"), dictation->walText);
    doc = app.Documents().Add();
    doc->CustomDocumentProperties().Add(QStringLiteral("DictationName"), false, QStringLiteral("Local_101.doc"), 4);
    doc->CustomDocumentProperties().Add(QStringLiteral("DictationPath"), false, folder.path(), 4);
    container = win::CreateWindowEx(0, QStringLiteral("QuillonContainer"), QStringLiteral("Container"), 0, {}, 0,
                                    [this](win::HWND w, win::UINT m, win::WPARAM wp, win::LPARAM lp) -> win::LRESULT {
                                        if (m == win::WM_USER + 37) positions << wp;
                                        return win::DefWindowProc(w, m, wp, lp);
                                    });
}

void Session::TearDown() {
    if (session && !session->Terminating()) session->Cleanup(false);
    session.reset();
    m_subscriptions.clear();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    if (container) win::DestroyWindow(container);
    audio::setOutputBackendName({});
    audio::PedalBridge::useDevice(nullptr);
    if (!enginetest::generatedDictation()) return;
    transcription::libraryContext().appTrace() = saved;
    hotzone::libraryContext().appTrace() = savedHotSpotLibrary;
}

void Session::writeDictationFile(const QString& name, const QByteArray& content) const { folder.write(name, content); }

void Session::create(double bounceBackSeconds, qint16 previousSpeed) {
    session = std::make_shared<cQuillon>();
    m_subscriptions.push_back(session->events.FirstSoundPlay.subscribe([this] { ++firstSoundPlays; }));
    m_subscriptions.push_back(session->events.EndOfAudio.subscribe([this] { ++endsOfAudio; }));
    session->setGlobalLogFile(folder.file(QStringLiteral("Logs/QNMT.log")));
    session->setGlobalSummaryLogFile(folder.file(QStringLiteral("Logs/Summary.log")));
    session->setTraceLevel(TRACE_LEVEL::tlNORMALLOG);
    session->setQuillonAppPath(folder.path());
    session->setQuillonDownloadPath(folder.file(QStringLiteral("Downloads")));
    session->setLogFilePath(folder.file(QStringLiteral("Logs")));
    session->setBackGround(7);
    session->setForeGround(1);
    session->setRangeType(qint16(1));
    session->Init(bounceBackSeconds, previousSpeed, true);
    session->setHwndEditWindow(qint32(doc->ActiveWindow()->editWindow()));
    session->setWordApp(&app);
    session->setWordDoc(doc);
    session->setHWndContainer(qint32(container));
    session->setLogHooks(false);
    session->setInsertOneSpaceAfterPeriod(false);
    trace::ContextScope scope(transcription::libraryContext());
    productivityLog = modAppTrace::sfnProductivityLog(QStringLiteral("101"));
}

QString Session::setup(bool newFile, QString* device) {
    QString port = device ? *device : QStringLiteral("USB Port");
    const QString result =
        session->Setup(newFile, port, QStringLiteral("101"), QStringLiteral("Clinic"), App_RangeHighlightType::vbrhStandardRectangle, 1);
    if (device) *device = port;
    if (result.isEmpty() && newFile) session->ImportNewFile();
    return result;
}

void Session::run(int ms) {
    for (int t = 0; t < ms; t += 10) {
        clock.advance(10);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

void Session::playToTheEnd(int limitMs) {
    for (int t = 0; t < limitMs && endsOfAudio == 0; t += 10) run(10);
}

QList<qint32> Session::productivityTypes() const {
    QList<qint32> types;
    QFile file(productivityLog);
    if (!file.open(QIODevice::ReadOnly)) return types;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() >= 2) types << fields[1].toInt();
    }
    return types;
}

QString Session::documentText() const { return doc->Range()->Text(); }

}  // namespace sessiontest
