// Reading KeyBindings.xml into the panel's key-binding collection.
#include "PanelFixture.h"
#include "editor/panels/ctlAudioProgress.h"

using editor::panels::clsKeyBinding;
using editor::panels::clsKeyBindings;
using editor::panels::ctlAudioProgress;
using namespace paneltest;

namespace {

// One binding as XML, with the command made from the shortcut: "Alt+Q" gets the command
// "CmdAlt+Q". The four values are put in by a single arg() call, so a percent sign in one of them
// is not taken for a placeholder. They are not escaped and must not contain "<" or "&".
QByteArray binding(const QString& shortcut, const QString& message, const QString& focus = "False",
                   const QString& addin = "True") {
    return QStringLiteral("<Binding><Command>Cmd%1</Command><ShortCut>%1</ShortCut><Message>%2</Message>"
                          "<SetFocusOnWord>%3</SetFocusOnWord><AddinMessage>%4</AddinMessage></Binding>")
        .arg(shortcut, message, focus, addin)
        .toUtf8();
}

// Puts the bindings under the root element that the panel expects; without any, the file is valid
// but empty.
QByteArray file(const QList<QByteArray>& bindings) {
    QByteArray text = "<?xml version=\"1.0\" standalone=\"yes\" ?>\r\n<KeyBindings>";
    for (const auto& b : bindings) text += b;
    return text + "</KeyBindings>";
}

// The panel does not read the file until Init, so a test writes the file first and calls Init
// again after each change to it.
class KeyBindings : public ::testing::Test {
protected:
    PanelFolder folder;
    RecordingHost host;
    ctlAudioProgress panel{host};
};

TEST_F(KeyBindings, NoFileOrAnotherRootGivesAnEmptyCollection) {
    // A missing file is no failure: the collection is created, only without entries. A malformed
    // file is treated differently, as a later test shows.
    panel.Init();
    ASSERT_NE(panel.KeyBindings(), nullptr);
    EXPECT_EQ(panel.KeyBindings()->Count(), 0);
    // The binding itself is well formed, so only the name of the root element keeps it out.
    folder.write("KeyBindings.xml", "<Other>" + binding("Ctrl+P", "1025") + "</Other>");
    panel.Init();
    ASSERT_NE(panel.KeyBindings(), nullptr);
    EXPECT_EQ(panel.KeyBindings()->Count(), 0);
}

TEST_F(KeyBindings, TheAddinsFileIsReadWhateverTheCaseOfItsName) {
    // The name has a small "b" here, which matters on a file system that tells capitals from small
    // letters.
    folder.write("Keybindings.xml", file({binding("Alt+Ctrl+K", "1117")}));
    panel.Init();
    const auto b = panel.KeyBindings()->item("Alt+Ctrl+K");
    EXPECT_EQ(b->Macro(), "CmdAlt+Ctrl+K");
    EXPECT_EQ(b->Message(), 1117);
    EXPECT_FALSE(b->SetFocusOnWord());
    EXPECT_TRUE(b->IsAddinMessage());
}

TEST_F(KeyBindings, ASecondBindingOfAKeyIsLoggedAndSkippedAndTheRestIsRead) {
    // The first two keys differ only in case and so count as one key. The third binding shows that
    // the error does not end the reading.
    folder.write("KeyBindings.xml",
                 file({binding("Ctrl+Shift+P", "1025"), binding("ctrl+shift+p", "1026"), binding("Alt+Q", "1027")}));
    panel.Init();
    const clsKeyBindings& bindings = *panel.KeyBindings();
    ASSERT_EQ(bindings.Count(), 2);
    EXPECT_EQ(bindings.item("CTRL+SHIFT+P")->Message(), 1025) << "looked up in capitals, the first kept";
    EXPECT_EQ(bindings.item("Alt+Q")->Message(), 1027);
    EXPECT_EQ(folder.errorCount("ctlAudioProgress.InitKeyBindingCollection"), 1);
}

TEST_F(KeyBindings, AFieldThatDoesNotConvertEndsItsBindingButTheKeyStaysBound) {
    // Fields are read in the order message, focus, add-in, and the first that fails ends the
    // binding. Alt+A fails at "abc" and keeps 0, false, false although both flags say "True";
    // Alt+B has its 1030 but fails at "yes", so its add-in flag stays false. Numbers do convert:
    // "-1" and "1" are true, "0" is false.
    folder.write("KeyBindings.xml", file({binding("Alt+A", "abc", "True", "True"), binding("Alt+B", "1030", "yes", "True"),
                                          binding("Alt+C", "1031", "-1", "TRUE"), binding("Alt+D", "1032", "0", "1")}));
    panel.Init();
    const clsKeyBindings& bindings = *panel.KeyBindings();
    ASSERT_EQ(bindings.Count(), 4);
    struct Case {
        const char* key;
        qint32 message;
        bool focus, addin;
    } cases[] = {{"Alt+A", 0, false, false}, {"Alt+B", 1030, false, false}, {"Alt+C", 1031, true, true},
                 {"Alt+D", 1032, false, true}};
    for (const auto& c : cases) {
        const auto b = bindings.item(QString::fromLatin1(c.key));
        EXPECT_EQ(b->Message(), c.message) << c.key;
        EXPECT_EQ(b->SetFocusOnWord(), c.focus) << c.key;
        EXPECT_EQ(b->IsAddinMessage(), c.addin) << c.key;
    }
    // One error each for Alt+A and Alt+B.
    EXPECT_EQ(folder.errorCount("ctlAudioProgress.BindingObject"), 2);
}

TEST_F(KeyBindings, AMalformedFileLeavesNoCollectionAtFirstAndTheEarlierOneLater) {
    folder.write("KeyBindings.xml", "<KeyBindings><Binding>");
    panel.Init();
    // Null, not an empty collection: the first load failed, so there is nothing to fall back on.
    // Callers of KeyBindings() have to allow for this.
    EXPECT_EQ(panel.KeyBindings(), nullptr);
    EXPECT_EQ(folder.errorCount("ctlAudioProgress.InitKeyBindingCollection"), 1);
    // Ctrl+P without a collection must be traced and survived.
    panel.UserControl_KeyDown(80, 2);
    EXPECT_TRUE(folder.trace().contains("m_colKeyBindings is uninitialized."));

    folder.write("KeyBindings.xml", file({binding("Ctrl+P", "1025")}));
    panel.Init();
    // A failed load does not touch the collection that is there, so the binding read just before
    // is still found.
    folder.write("KeyBindings.xml", "not xml at all");
    panel.Init();
    ASSERT_NE(panel.KeyBindings(), nullptr);
    EXPECT_EQ(panel.KeyBindings()->item("Ctrl+P")->Message(), 1025);
}

TEST(KeyBindingCollection, ItemTakesANumberAsItsKeyAndRemoveTakesAPosition) {
    clsKeyBindings bindings;
    auto one = std::make_shared<clsKeyBinding>();
    one->setKeyString("1");
    auto other = std::make_shared<clsKeyBinding>();
    other->setKeyString("Alt+X");
    // The key "1" is deliberately added second, so that key 1 and position 1 mean different
    // bindings.
    bindings.Add(other);
    bindings.Add(one);
    EXPECT_EQ(bindings.item(1), one) << "the key 1, not the first binding";
    EXPECT_THROW(bindings.item("Alt+Y"), rt::Error);
    EXPECT_THROW(bindings.Add(one), rt::Error);
    // A number is a position counted from 1 here, so this removes Alt+X. A string is a key, as the
    // removal of "1" below shows.
    bindings.Remove(1);
    ASSERT_EQ(bindings.Count(), 1);
    EXPECT_EQ(bindings.NewEnum().first(), one);
    bindings.Remove(QStringLiteral("1"));
    EXPECT_EQ(bindings.Count(), 0);
    EXPECT_THROW(bindings.Remove(1), rt::Error);
}

}  // namespace
