/*
 * Checks that the names of a dictation's companion files, its utterance number and its bare file
 * name come from the document's path alone, so the paths need not exist.
 */
#include "editor/document/DocumentNames.h"

#include <gtest/gtest.h>

using namespace editor::names;

TEST(DocumentNames, TheFilesOfADictationAreNamedFromItsDocument) {
    EXPECT_EQ(headerStateFile("/d/Local_7.doc"), "/d/Local_7.hd3");
    EXPECT_EQ(headerStateFile("/d.doc/Local_7.doc"), "/d.hd3/Local_7.hd3");
    EXPECT_EQ(headerStateFile("/d/Local_7.DOC"), "/d/Local_7.DOC");
    // The last dot starts the extension unless nothing follows it, so "report." gains ".tem"
    // whole.
    const std::pair<const char*, const char*> templates[] = {
        {"/w/Local_1234.doc", "/w/Local_1234.tem"}, {"report", "report.tem"},
        {"report.", "report..tem"},                  {"/a.b/report", "/a.tem"},
    };
    for (const auto& [document, expected] : templates) EXPECT_EQ(withExtension(document, "tem"), expected) << document;
    EXPECT_EQ(withExtension("/d/Local_5.doc", "wal"), "/d/Local_5.wal");
    EXPECT_EQ(utteranceFromFileName("/d/Local_123456.doc"), "123456");
    EXPECT_EQ(fileNameFromPath("/d/Local_1.doc"), "Local_1.doc");
}
