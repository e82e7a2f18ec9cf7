#pragma once
// A highlight object over a word stand-in document shown offscreen, whose text is the
// reader's layout of a small word-alignment file.
#include "native/speedprobe/WalFile.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/prompt/Prompt.h"
#include "platform/word/StoryView.h"
#include "tests/support/TempFolder.h"
#include "transcription/windows/TranscriptionContext.h"
#include "transcription/highlight/cHighlightRange.h"
#include "transcription/windows/WindowWrapKit.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace highlighttest {

// One record line: word, start and end in seconds, confidence, action code.
struct Line {
    const char* word;
    double start;
    double end;
    double confidence = 0.75;
    int code = 0;
};

QByteArray walText(const std::vector<Line>& lines);

class EditWindows : public HighlightWindows {
public:
    std::shared_ptr<WindowWrapKit::Window> edit;
    std::shared_ptr<WindowWrapKit::Window> NorvaneEditWindow() override { return edit; }
};

class Highlight : public ::testing::Test {
protected:
    Highlight();
    ~Highlight() override;
    // Reads the alignment, lays its text into the document and builds the range array.
    bool load(const QByteArray& text);
    bool load(const std::vector<Line>& lines) { return load(walText(lines)); }
    // Binds the edit window's wrapper, as the session does once the window tree is ready.
    void bindWindows();
    std::shared_ptr<SpeedProbe::WalRecord> visibleRecord(qint32 rangeIndex);
    modWavePlayer::WalRecord record(qint32 rangeIndex);
    QRect screenRect(qint32 start, qint32 end);
    QString detail() const;

    testsupport::TempFolder temp;
    // A failure's box is recorded, never shown.
    prompt::Scripted prompts;
    prompt::ServiceOverride promptsOverride{prompts};
    modAppTrace::ModuleState& logs = transcription::libraryContext().appTrace();
    modAppTrace::ModuleState saved = logs;
    trace::ContextScope scope{transcription::libraryContext()};
    word::Application app;
    word::DocumentPtr doc = app.Documents().Add();
    word::StoryView* view = doc->ActiveWindow()->widget();
    std::shared_ptr<SpeedProbe::WalFile> wal = std::make_shared<SpeedProbe::WalFile>();
    std::shared_ptr<cHighlightRange> highlight = std::make_shared<cHighlightRange>();
    std::shared_ptr<EditWindows> windows = std::make_shared<EditWindows>();
};

}  // namespace highlighttest
