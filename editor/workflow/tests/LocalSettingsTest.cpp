// The location, login and realm of LocalOptions.xml.
#include "editor/tests/EditorTestContext.h"
#include "editor/workflow/clsLocalSettings.h"

namespace {

using LocalSettingsTest = editortest::EditorTest;

// Wraps the entries in the InfoResponse/Options path that the constructor looks up.
QByteArray options(const QByteArray& inner) {
    return "<InfoResponse><Options>" + inner + "</Options></InfoResponse>";
}

// With no file the constructor returns early, so each getter meets a null node and gives its
// built-in value.
TEST_F(LocalSettingsTest, WithoutTheFileTheBuiltInValuesAnswer) {
    const editor::clsLocalSettings local;
    EXPECT_EQ(local.Location(), "Norvane");
    EXPECT_EQ(local.Login(), "Initialize");
    EXPECT_EQ(local.Realm(), "prodURL");
}

TEST_F(LocalSettingsTest, OptionsAreFoundByTheirExactNameAndValueChild) {
    const struct {
        QByteArray file;
        QString location, login, realm;
    } cases[] = {
        {options("<option><name>location</name><value>Main Street</value></option>"
                 "<option><name>logidID</name><value>jdoe</value></option>"
                 "<option><name>Realm</name><value>testURL</value></option>"),
         "Main Street", "jdoe", "testURL"},
        // Another case of the name is not the option; a value attribute is not read; no
        // value child gives the empty text.
        {options("<option><name>Location</name><value>X</value></option>"
                 "<option value=\"y\"><name>logidID</name></option>"),
         "Norvane", "", "prodURL"},
        {"<InfoResponse/>", "Norvane", "Initialize", "prodURL"},
        {"<InfoResponse><Options>", "Norvane", "Initialize", "prodURL"},
    };
    // The object is made anew after each write because it reads the file only on construction. The
    // third file has no Options element and the fourth is cut off before its closing tags; both
    // must end in the three built-in values, just as a missing file does.
    for (const auto& c : cases) {
        writeApp("LocalOptions.xml", c.file);
        const editor::clsLocalSettings local;
        EXPECT_EQ(local.Location(), c.location) << c.file.constData();
        EXPECT_EQ(local.Login(), c.login) << c.file.constData();
        EXPECT_EQ(local.Realm(), c.realm) << c.file.constData();
    }
    // Even the file that is not well formed must bring up no message box.
    EXPECT_TRUE(prompts.shown().empty());
}

}  // namespace
