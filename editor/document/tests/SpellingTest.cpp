#include "DocumentFixture.h"

#include "platform/word/Dialogs.h"

namespace {

QString summaryLog() {
    QFile f(editor::editorContext().appTrace().summaryLogPath);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

TEST_F(DocumentFixture, TheSpellingCheckCountsTheErrorsAndKeepsTheWordsOutOfTheSummaryBelowHeavyDebug) {
    qint32 checks = 0;
    // The handler refers to a local counter, so the previous one is kept and put back before the
    // test ends.
    const auto previous = word::setDialogAnswer([&](qint32) { ++checks; return 0; });
    // "pateint" once and "fevr" twice make 3: a repeated word counts each time.
    writeDocument("Local_1100.doc", "The pateint has a fevr and a fevr.");
    editCall("Local_1100.doc", true);
    ASSERT_TRUE(document->QuillonDocumentLoaded());
    // Level 2 goes first, so its check that no word is named reads a log that no level 4 pass has
    // written to.
    for (qint32 level : {2, 4}) {
        editor::editorContext().appTrace().traceLevel = level;
        document->DetectAndPromptSpellingErrors(true);
        document->LogSpellingErrors(false);
        const QString log = summaryLog();
        EXPECT_TRUE(log.contains("Before spelling prompt, the dictation contains 3 spelling errors")) << level;
        EXPECT_TRUE(log.contains("Uploaded dictation contains 3 spelling errors")) << level;
        EXPECT_EQ(log.contains("spelling error: fevr"), level == 4) << level;
        EXPECT_TRUE(log.contains("Before launching the Batch Spell Check dialog"));
    }
    // One dialog per pass: LogSpellingErrors only counts and logs.
    EXPECT_EQ(checks, 2);

    // A document without errors: counted, not checked.
    document->CurrentDoc()->Range()->SetText("The patient is well.");
    document->DetectAndPromptSpellingErrors(true);
    EXPECT_TRUE(summaryLog().contains("Before spelling prompt, the dictation contains 0 spelling errors"));
    EXPECT_EQ(checks, 2);
    word::setDialogAnswer(previous);
}

}  // namespace
