/*
 * Checks how key bindings held by a Word template become the Keybindings.xml file in the temp
 * folder when a document is loaded. The first test fills the template's bindings, loads through
 * the fixture and compares the file byte for byte, then loads again on the same connector. The
 * others cover the key and message lookups on their own, and a load during which the binding macro
 * cannot run.
 */
#include "AddinFixture.h"

#include "addin/ShortCutTemplate.h"
#include "platform/word/KeyBindings.h"
#include "shared/trace/modAppTrace.h"

namespace {
constexpr qint32 kCtrl = 512, kAlt = 1024;   // the word processor's key-code modifiers
}

TEST_F(AddinFixture, TheKeyBindingsFileListsTheTemplatesAddinMacrosOncePerConnection) {
    const QString templatePath = modAppTrace::ModulePath() + "/QuillonShortCuts.dot";
    word::KeyBindings& keys = word::keyBindingsOf(app->Templates(templatePath)->FullName());
    // Starts from an empty set, because the exact comparison below would fail on any binding left
    // over.
    keys.ClearAll();
    // A key code is the modifier bits plus the key: 512 + 1024 + 80 gives 1616, written as
    // Ctrl+Alt+P. The next one, 0x71, has no modifier bits and comes out as plain F2.
    keys.Add(2, "QuillonShortCuts.Module1.Play", kCtrl | kAlt | 'P');
    keys.Add(2, "QuillonShortCuts.Module1.SelectCurrentWalRecord", 0x71);
    keys.Add(2, "Other.Module1.Play", kCtrl | 'Q');   // another template's macro
    keys.Add(2, "QuillonShortCuts.Module1.ToggleTrackChanges", kAlt | 'J');
    auto doc = newDocument();
    ASSERT_EQ(load(doc), "");
    EXPECT_EQ(bindings, 1);
    EXPECT_EQ(doc->AttachedTemplate(), templatePath);
    EXPECT_EQ(QString::fromLatin1(temp.read("Keybindings.xml")),
              "<KeyBindings>\r\n"
              "    <Binding>\r\n         <Command>QuillonShortCuts.Module1.Play</Command>\r\n"
              "         <ShortCut>Ctrl+Alt+P</ShortCut>\r\n         <Message>1105</Message>\r\n"
              "         <SetFocusOnWord>False</SetFocusOnWord>\r\n         <AddinMessage>True</AddinMessage>\r\n    </Binding>\r\n"
              "    <Binding>\r\n         <Command>QuillonShortCuts.Module1.SelectCurrentWalRecord</Command>\r\n"
              "         <ShortCut>F2</ShortCut>\r\n         <Message>1116</Message>\r\n"
              "         <SetFocusOnWord>True</SetFocusOnWord>\r\n         <AddinMessage>True</AddinMessage>\r\n    </Binding>\r\n"
              "    <Binding>\r\n         <Command>QuillonShortCuts.Module1.ToggleTrackChanges</Command>\r\n"
              "         <ShortCut>Alt+J</ShortCut>\r\n         <Message>1105</Message>\r\n"
              "         <SetFocusOnWord>False</SetFocusOnWord>\r\n         <AddinMessage>False</AddinMessage>\r\n    </Binding>\r\n"
              "</KeyBindings>\r\n");
    EXPECT_EQ(app->CustomizationContext(), app->NormalTemplate()->FullName());

    // Removed so that the file's absence after the second load proves it was not written again.
    QFile::remove(temp.file("Keybindings.xml"));
    connector->CloseQuillonDoc(false);
    ASSERT_EQ(load(newDocument(), false, "Local_124.doc"), "");
    EXPECT_FALSE(QFile::exists(temp.file("Keybindings.xml")));   // once per connection
    keys.ClearAll();
}

TEST(ShortCutKeys, TheAmpersandKeyIsWrittenAsShiftSevenAndOthersUnchanged) {
    EXPECT_EQ(addin::EncodedXML("Ctrl+&"), "Ctrl+Shift+7");
    EXPECT_EQ(addin::EncodedXML("Ctrl+Alt+&"), "Ctrl+Alt+Shift+7");
    EXPECT_EQ(addin::EncodedXML("Ctrl+<"), "Ctrl+<");
    // A lone ampersand stays as it is; the tests above replace it only after a plus sign.
    EXPECT_EQ(addin::EncodedXML("&"), "&");
    // The same name in its own case has message 1105 in the file above; here 0 means no match.
    EXPECT_EQ(addin::KeyBindingMessage("quillonshortcuts.module1.play").message, 0);   // case counts
}

TEST_F(AddinFixture, ATemplateThatWillNotBindShowsTheVersionsWarningAndWritesNoFile) {
    word::unregisterMacro("BindToQuillon");
    app->SetVersion("11.0");
    // The load still succeeds: failing to bind gives one warning, not an error text.
    ASSERT_EQ(load(newDocument()), "");
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.contains("'Very High'"));
    EXPECT_EQ(prompts.shown()[0].title, "Quillon MT");
    EXPECT_FALSE(QFile::exists(temp.file("Keybindings.xml")));
}
