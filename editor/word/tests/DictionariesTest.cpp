/*
 * Checks how custom dictionaries get into the word processor's list and out of it, with real files
 * in a temporary folder. A test lays files in the modules folder or the dictionaries folder, adds
 * entries by hand, calls LoadDictionaries and then compares the list, the disk and the boxes
 * shown. The list is reached through the application and through default-built list objects alike,
 * and both see the same entries, so it is emptied before each test.
 */
#include "editor/word/tests/WordAppFixture.h"

#include "editor/word/WordAppHost.h"
#include "editor/word/tests/WordFakes.h"
#include "platform/prompt/Prompt.h"
#include "platform/word/Application.h"
#include "shared/trace/Context.h"
#include "shared/trace/modAppTrace.h"
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

struct DictionariesTest : WordAppFixture {

    void SetUp() override {
        WordAppFixture::SetUp();
        // Set after the base SetUp, which resets the whole log state and would wipe a path set
        // earlier.
        editor::editorContext().appTrace().modulePath = temp.file("modules");
        QDir(temp.path()).mkpath("modules");
        // Items count from 1 and close up on deletion, so deleting the first one repeatedly
        // empties the list.
        word::CustomDictionaries list;
        while (list.Count() > 0) list.Item(1)->Delete();
        app = std::make_unique<word::Application>();
        takeOver(app->Documents().Add());
    }
    QString folder() const { return temp.file("Dictionaries"); }
    void touch(const QString& path) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("word\n");
    }
    // The sort is case-sensitive with capitals first, so expected lists must be written in that
    // order: CARDIO.DIC before NorvaneMedical.dic.
    QStringList registered() const {
        QStringList names;
        const word::CustomDictionaries list;
        for (qint32 i = 1; i <= list.Count(); ++i) names << list.Item(i)->FullName();
        names.sort();
        return names;
    }
};

TEST_F(DictionariesTest, AnEmptyFolderIsFilledFromTheModulesAndRegistered) {
    touch(temp.file("modules/NorvaneMedical.dic"));
    touch(temp.file("modules/CARDIO.DIC"));
    touch(temp.file("modules/readme.txt"));
    // The active dictionary is the user's own; one of the maker's there brings a warning, as the
    // last test shows, and would upset the check for no boxes.
    app->CustomDictionaries().SetActiveCustomDictionary(app->CustomDictionaries().Add(temp.file("mine.dic")));
    touch(temp.file("mine.dic"));
    wordApp->LoadDictionaries();
    EXPECT_TRUE(QFile::exists(folder() + "/NorvaneMedical.dic"));
    EXPECT_FALSE(QFile::exists(folder() + "/readme.txt"));
    EXPECT_EQ(registered(), QStringList({folder() + "/CARDIO.DIC", folder() + "/NorvaneMedical.dic", temp.file("mine.dic")}));
    EXPECT_TRUE(prompts.shown().empty());

    // A folder with any file at all gets nothing more from the modules.
    touch(temp.file("modules/Extra.dic"));
    wordApp->LoadDictionaries();
    EXPECT_FALSE(QFile::exists(folder() + "/Extra.dic"));
    EXPECT_EQ(registered().size(), 3);   // nothing twice
}

TEST_F(DictionariesTest, StaleDictionariesOfTheMakerGoAndTheUsersStay) {
    touch(folder() + "/NorvaneMedical.dic");
    touch(temp.file("old/NorvaneMedical.dic"));
    auto list = app->CustomDictionaries();
    list.Add(temp.file("old/NorvaneMedical.dic"));     // an older location
    list.Add(folder() + "/NorvaGone.dic");             // in the folder, its file gone
    list.Add(temp.file("gone/MyOwn.dic"));             // the user's own, file gone
    list.Add(folder().toUpper() + "/NorvaneX.dic");    // the folder spelt otherwise
    wordApp->LoadDictionaries();
    EXPECT_EQ(registered(), QStringList({folder() + "/NorvaneMedical.dic", temp.file("gone/MyOwn.dic")}));

    // Only the list entry goes; the file stays on disk for a later load.
    wordApp->RemoveNorvaneDictionaries();
    EXPECT_EQ(registered(), QStringList({temp.file("gone/MyOwn.dic")}));
    EXPECT_TRUE(QFile::exists(folder() + "/NorvaneMedical.dic"));
}

// Nine user entries and three files in the folder make 12 for a list that stops at 10. One file
// gets in, and the two left over bring a single box.
TEST_F(DictionariesTest, TheTenthDictionaryRefusalIsBoxedOnceAndTheMakersDefaultWarned) {
    auto list = app->CustomDictionaries();
    for (qint32 i = 0; i < 9; ++i) {
        touch(temp.file(QString("user/u%1.dic").arg(i)));
        list.Add(temp.file(QString("user/u%1.dic").arg(i)));
    }
    for (const char* name : {"a.dic", "b.dic", "c.dic"}) touch(folder() + "/" + name);
    wordApp->LoadDictionaries();
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.startsWith("You are trying to load more than 10 dictionaries into Word."));
    EXPECT_EQ(prompts.shown()[0].title, "Quillon MT");
    EXPECT_EQ(registered().size(), 10);

    while (list.Count() > 0) list.Item(1)->Delete();
    list.SetActiveCustomDictionary(list.Add(folder() + "/a.dic"));
    QFile::rename(folder() + "/a.dic", folder() + "/Norvane.dic");
    list.Item(1)->Delete();
    list.SetActiveCustomDictionary(list.Add(folder() + "/Norvane.dic"));
    // Drops the box of the first half, so that the count of 2 below belongs to the two calls
    // alone.
    prompts.clear();
    app->SetVersion("11.0");
    wordApp->LoadDictionaries();
    wordApp->LoadDictionaries();
    ASSERT_EQ(prompts.shown().size(), 2u);   // at every call
    EXPECT_TRUE(prompts.shown()[0].text.contains("\"Spelling and Grammar\" tab of the Word options dialog"));
}

}  // namespace
