// The shortcut template as the build ships it: attached to a dictation by the add-in, its
// keys run the document object's commands (the header and contact keys among them) and fill
// KeyBindings.xml with those the editor posts; a key changed in the
// Customize Keyboard dialog reaches the next KeyBindings.xml.
#include "addin/tests/AddinFixture.h"

#include "addin/AddinGlobals.h"
#include "addin/ShortCutTemplate.h"
#include "platform/word/CustomizeKeyboard.h"
#include "platform/word/KeyBindings.h"
#include "platform/word/MacroFiles.h"
#include "platform/word/Macros.h"
#include "platform/word/TemplateKeyFile.h"
#include "templates/shortcuts/ShortCutMacros.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

namespace {

// Registering the macros and setting the module path both change state that outlives a single
// test, so TearDown undoes both before the base fixture is torn down. Tests call useModuleFolder
// before they load a document, because loading binds the template found there and writes the key
// file that writtenBindings reads.
struct ShortCutTemplate : AddinFixture {
    void SetUp() override {
        AddinFixture::SetUp();
        shortcuts::RegisterShortCutTemplate();
        makeContainer();
    }
    void TearDown() override {
        shortcuts::UnregisterShortCutTemplate();
        addin::addinContext().appTrace().modulePath.reset();
        AddinFixture::TearDown();
    }
    // The template of this module folder, its keys as the file gives them.
    QString useModuleFolder(const QString& folder) {
        // The path returned is the one the bindings are loaded under, so tests pass it back
        // unchanged to look up or write those same bindings.
        addin::addinContext().appTrace().modulePath = folder;
        const QString path = folder + "/QuillonShortCuts.dot";
        word::LoadTemplateKeyBindings(path);
        return path;
    }
    // The (command, key) pairs of Keybindings.xml.
    QStringList writtenBindings() {
        const QString text = QString::fromLatin1(temp.read("Keybindings.xml"));
        // Only commands of Module1 match, and the prefix is dropped: Play with the shortcut F4
        // becomes "Play=F4". Pairs keep the order they have in the file.
        static const QRegularExpression binding("<Command>QuillonShortCuts\\.Module1\\.(\\w+)</Command>\\s*<ShortCut>([^<]*)</ShortCut>");
        QStringList pairs;
        for (const auto& m : binding.globalMatch(text)) pairs << m.captured(1) + "=" + m.captured(2);
        return pairs;
    }
    // Pending events are run first so that queued work is counted. Both records are then emptied,
    // so each call returns just what happened since the last one. Session calls come before posted
    // messages, whatever order they occurred in. A session must already exist, since the last one
    // is read.
    QStringList heard() {
        QCoreApplication::processEvents();
        QStringList got = sessions.back()->calls;
        for (const auto& [message, wParam] : posted) got << QStringLiteral("posted %1 %2").arg(message).arg(wParam);
        sessions.back()->calls.clear();
        posted.clear();
        return got;
    }
};

TEST_F(ShortCutTemplate, TheShippedTemplatesKeysRunTheDocumentObjectsCommands) {
    const QString templatePath = useModuleFolder(testsupport::binaryFolder());
    ASSERT_TRUE(QFile::exists(templatePath));
    // This has to run before the document is loaded, since loading binds the document object and
    // the macro would then succeed.
    try {
        word::runMacro("QuillonShortCuts.Module1.Play", {});
        FAIL() << "no document object bound yet";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), 91);
    }
    auto doc = newDocument();
    ASSERT_EQ(load(doc), "");
    EXPECT_EQ(bindings, 0) << "the template's own binding, not the fixture's";
    // The comparison includes order. Eight of the twelve keys tried below appear here; the four
    // Alt combinations run commands but are not written to the file.
    EXPECT_EQ(writtenBindings(), (QStringList{"Play=F4", "Pause=F5", "Rewind=F7", "FastForward=F8", "Reset=F9",
                                              "SelectCurrentWalRecord=Ctrl+Shift+W", "TogglePlaySilence=Ctrl+Shift+S",
                                              "ToggleTrackChanges=Ctrl+Shift+E"}));
    // Drops whatever loading the document caused, so the first row sees the effect of F4 alone.
    heard();

    const auto ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    // Each row gives a key and the exact effects expected, a posted message being shown as its
    // number and wParam. E appears with three sets of modifiers and posts 1105, 1044 or 1048, so a
    // lookup that ignored modifiers would fail.
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        QStringList effect;
    } keys[] = {
        {Qt::Key_F4, {}, {"PlaySound"}},
        {Qt::Key_F5, {}, {"Pause"}},
        {Qt::Key_F7, {}, {"Rewind 1"}},
        {Qt::Key_F8, {}, {"FastForward 1"}},
        {Qt::Key_F9, {}, {"Reset"}},
        {Qt::Key_W, ctrlShift, {"SelectCurrentWalRecord"}},
        {Qt::Key_S, ctrlShift, {"PlayToggleRecords 1 0", "posted 1070 1"}},
        {Qt::Key_E, ctrlShift, {"posted 1105 0"}},
        {Qt::Key_E, Qt::AltModifier, {"posted 1044 0"}},
        {Qt::Key_C, Qt::AltModifier, {"posted 1043 0"}},
        {Qt::Key_E, Qt::AltModifier | Qt::ShiftModifier, {"posted 1048 0"}},
        {Qt::Key_Z, Qt::AltModifier, {"posted 1064 0"}},
    };
    for (const auto& k : keys) {
        // No key press is sent. The code is looked up in the attached template's bindings and the
        // command found is run directly, which tests the bindings and macros but not keyboard
        // dispatch.
        const qint32 code = word::KeyCodeOf(k.key, k.modifiers);
        const QString command = word::keyBindingsOf(doc->AttachedTemplate()).commandFor(code);
        ASSERT_FALSE(command.isEmpty()) << word::KeyString(code).toStdString();
        word::runMacro(command, {});
        EXPECT_EQ(heard(), k.effect) << command.toStdString();
    }
    EXPECT_EQ(sessions.back()->speed, 100) << "Alt+Z sets the normal speed";
}

TEST_F(ShortCutTemplate, AKeyChangedInCustomizeKeyboardReachesTheNextKeyBindingsFile) {
    // The dialog edits a copy, so the shipped key file stays as built for the other tests. The
    // template and its key file must sit side by side.
    QDir().mkpath(temp.file("bin"));
    for (const char* name : {"QuillonShortCuts.dot", "QuillonShortCuts.dot.keys"})
        ASSERT_TRUE(QFile::copy(testsupport::binaryFolder() + "/" + name, temp.file(QStringLiteral("bin/") + name)));
    const QString templatePath = useModuleFolder(temp.file("bin"));
    ASSERT_EQ(load(newDocument()), "");
    EXPECT_TRUE(writtenBindings().contains("Play=F4"));

    word::CustomizeKeyboardDialog dialog(*app);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.context(), templatePath);
    auto* commands = dialog.findChild<QListWidget*>("lstCommands");
    auto* keys = dialog.findChild<QListWidget*>("lstCurrentKeys");
    auto* field = dialog.findChild<word::KeyCaptureEdit*>("txtNewKey");
    ASSERT_TRUE(commands && keys && field);
    // One command for each of the twelve keys in the test above, including those that are not
    // written to the XML.
    EXPECT_EQ(commands->count(), 12);
    // The item's rectangle is in viewport coordinates, so the click goes to the viewport. A failed
    // assertion here leaves only the lambda, and the test carries on.
    const auto clickItem = [](QListWidget* list, const QString& text) {
        const auto found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
    };
    const auto click = [&](const char* name) { QTest::mouseClick(dialog.findChild<QPushButton*>(name), Qt::LeftButton); };
    clickItem(commands, "QuillonShortCuts.Module1.Play");
    field->setFocus();
    // Typing a key already in use only shows its owner. Nothing is assigned until cmdAssign is
    // clicked, by which time F6 has been typed.
    QTest::keyClick(field, Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(dialog.findChild<QLabel*>("lblCurrentlyAssigned")->text(),
              "Currently assigned to: QuillonShortCuts.Module1.SelectCurrentWalRecord");
    QTest::keyClick(field, Qt::Key_F6);
    click("cmdAssign");
    // Play is still the selected command and now has both F4 and F6, so removing F4 leaves it with
    // F6 alone.
    clickItem(keys, "F4");
    click("cmdRemove");
    click("cmdClose");

    word::LoadTemplateKeyBindings(templatePath);   // as the next start reads it
    EXPECT_EQ(word::keyBindingsOf(templatePath).commandFor(word::KeyCodeOf(Qt::Key_F6, {})), "QuillonShortCuts.Module1.Play");
    EXPECT_TRUE(word::keyBindingsOf(templatePath).commandFor(word::KeyCodeOf(Qt::Key_F4, {})).isEmpty());
    // Called directly because no second document is loaded to write the file again.
    addin::WriteKeyBindingXML(templatePath);
    const QStringList written = writtenBindings();
    EXPECT_TRUE(written.contains("Play=F6")) << written.join(' ').toStdString();
    EXPECT_FALSE(written.contains("Play=F4"));
    // Still eight: Play's entry moved from F4 to F6 and no other was lost or added.
    EXPECT_EQ(written.size(), 8);
}

}  // namespace

// The macro editor shows the template's macros as the text shipped beside it: one
// procedure of Module1 for each macro the template's keys can run, and no other.
TEST(ShortCutTemplateText, HoldsAProcedureForEachOfTheTemplatesMacros) {
    // There is no fixture here, so the test registers the macros itself and unregisters them once
    // it has their names, before any assertion can end it early.
    shortcuts::RegisterShortCutTemplate();
    QStringList macros = word::templateMacros(testsupport::binaryFolder() + "/QuillonShortCuts.dot");
    shortcuts::UnregisterShortCutTemplate();
    const auto project = word::OpenMacroProject(testsupport::binaryFolder() + "/QuillonShortCuts.dot");
    ASSERT_EQ(project->VBComponents().Count(), 1);
    const auto module = project->VBComponents().Item(1);
    EXPECT_EQ(module->Name, "Module1");
    const word::CodeModule& code = module->CodeModule();
    // Matches a whole line declaring a public procedure without parameters; one that takes
    // arguments is passed over.
    static const QRegularExpression procedure("^Public Sub (\\w+)\\(\\)$");
    QStringList written;
    // Lines are numbered from 1, so the loop includes CountOfLines itself.
    for (qint32 line = 1; line <= code.CountOfLines(); ++line)
        if (const auto m = procedure.match(code.Lines(line, 1)); m.hasMatch()) written << "QuillonShortCuts.Module1." + m.captured(1);
    word::CloseMacroProject(project->FileName);
    // Sorting both lists makes order irrelevant, while a missing, extra or repeated name still
    // fails the comparison.
    macros.sort();
    written.sort();
    EXPECT_EQ(written, macros);
}
