// Leaving the editor's window for another program, by hand: scripts/run as the demo
// transcriptionist of an institution that prevents copying and pasting, a word copied in the
// report, another program's window clicked, and the report clicked again; what was pasted is
// read in the uploaded document and the leaving and the return in the dictation's own log.
#include "ProgramRoadFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace roads;

class RoadLeavingTheWindow : public Road {
protected:
    // The records of one kind ("66") in the logs of dictation `id`.
    qsizetype dictationLogRecords(const QString& id, const QByteArray& kind) const {
        qsizetype records = 0;
        const QDir logs(appFolder() + QStringLiteral("/Logs"));
        for (const QFileInfo& log : logs.entryInfoList({QStringLiteral("*_") + id + QStringLiteral(".log")}, QDir::Files))
            records += readAll(log.filePath()).count('\t' + kind + '\t');
        return records;
    }
};

// While she stays in the window the copied word pastes; once another program has had the
// keyboard the clipboard is empty, so the paste back in the report puts in nothing. The
// dictation's log holds one leaving of the main window (66) and one return to it (67).
TEST_F(RoadLeavingTheWindow, ACopiedWordPastesInTheWindowButNotAfterAnotherProgramHadTheKeyboard) {
    ASSERT_NO_FATAL_FAILURE(setInstitutionOption(QStringLiteral("Prevent Copy Paste"), QStringLiteral("FALSE"), QStringLiteral("TRUE")));
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    const QString id = getNext();
    ASSERT_FALSE(id.isEmpty()) << "no dictation opened";
    ASSERT_NO_FATAL_FAILURE(typeAtTheEnd(QStringLiteral(" Zebra")));
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+shift+Left"), QStringLiteral("ctrl+c"), QStringLiteral("ctrl+End")}));
    ASSERT_TRUE(x->type(QStringLiteral(" Kept:")));
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+v")}));

    {
        GroupProcess other(QStringLiteral("xmessage"), {QStringLiteral("-geometry"), QStringLiteral("400x200+1100+700"), QStringLiteral("another program")},
                           x->environment(QProcessEnvironment::systemEnvironment()), folder.path(), folder.file(QStringLiteral("xmessage.out")));
        const QString otherWindow = x->waitForWindow(QStringLiteral("^xmessage$"), 20000, {window});
        ASSERT_FALSE(otherWindow.isEmpty()) << "the other program shows no window";
        // On its text, away from its button.
        ASSERT_TRUE(x->click(x->geometry(otherWindow).topRight() + QPoint(-20, 10)));
        ASSERT_TRUE(x->activate(otherWindow)) << "the click gave the other program no keyboard";
        ASSERT_NO_FATAL_FAILURE(clickIntoTheDocument());
        ASSERT_TRUE(x->activate(window)) << "the click gave the report no keyboard";
    }
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+End")}));
    ASSERT_TRUE(x->type(QStringLiteral(" Gone:")));
    ASSERT_TRUE(x->key({QStringLiteral("ctrl+v")}));
    ASSERT_TRUE(x->type(QStringLiteral(".")));

    const QString stored = uploadAndReadTheStoredDocument(id);
    EXPECT_TRUE(stored.contains(QStringLiteral("Zebra Kept:Zebra Gone:."))) << stored.toStdString();
    EXPECT_EQ(dictationLogRecords(id, "66"), 1);
    EXPECT_EQ(dictationLogRecords(id, "67"), 1);
}

}  // namespace
