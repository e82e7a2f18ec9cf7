/*
 * Drives the commands of Form1 against a template in a temporary folder, with a script answering
 * the message boxes and a callback standing in for Word's dialog. A fixture test saves the
 * starting bindings, sets m_edit and the answer where it needs them, calls a click handler and
 * then compares the status, the boxes, the bindings on disk and ShortCuts.xml. The form is built
 * and loaded at the first call of form(), so whatever it reads on loading has to be in place
 * before that. The last test needs none of this and measures the labels of Form2.
 */
#include "tools/keymapper/Form1.h"
#include "tools/keymapper/Form2.h"

#include "platform/prompt/Prompt.h"
#include "platform/word/Dialogs.h"
#include "platform/word/KeyBindings.h"
#include "platform/word/TemplateKeyFile.h"
#include "shared/trace/Context.h"
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

class KeyMapper : public ::testing::Test {
protected:
    KeyMapper() : m_component("KeyMapper", "KeyMapper"), m_scope(m_component), m_override(m_prompts) {
        m_component.appTrace().appPath = m_folder.file("app");
        // A module folder elsewhere, as another installation's editor names it: not this copy's.
        m_component.appTrace().modulePath = m_folder.file("other");
        QDir().mkpath(m_folder.file("app/Logs"));
        QDir().mkpath(m_folder.file("bin"));
        m_folder.write("bin/QuillonShortCuts.dot", "{\\rtf1 }");
        m_template = QFileInfo(m_folder.file("bin/QuillonShortCuts.dot")).absoluteFilePath();
        m_previousDialog = word::setDialogAnswer([this](qint32 dialog) {
            m_dialogs << dialog;
            // An empty std::function throws when called; a test that leaves m_edit unset plays a
            // user who closes the dialog without a change.
            if (m_edit) m_edit(word::keyBindingsOf(m_template));
            return -1;
        });
    }
    ~KeyMapper() override {
        m_form.reset();
        word::setDialogAnswer(m_previousDialog);
    }
    keymapper::Form1& form() {
        if (!m_form) {
            keymapper::Form1::Outside outside;
            // Read through the fixture at each call, so a test can change m_wordRunning even after
            // the form exists.
            outside.wordRunning = [this] { return m_wordRunning; };
            outside.programFolder = m_folder.file("bin");
            m_form = std::make_unique<keymapper::Form1>(m_component, outside);
            m_form->Form_Load();
        }
        return *m_form;
    }
    // The bindings as the template on disk keeps them.
    QStringList savedBindings() {
        // Loading again makes the list show what was written to the file, not an edit that exists
        // only in memory. Play with code 624 in category 2 reads "Play=624/2".
        word::LoadTemplateKeyBindings(m_template);
        QStringList bindings;
        for (const auto& b : word::keyBindingsOf(m_template)) bindings << b->Command + "=" + QString::number(b->KeyCode) + "/" + QString::number(b->KeyCategory);
        return bindings;
    }
    void saveTemplateWith(const std::vector<std::pair<QString, qint32>>& bindings, qint32 category = 2) {
        auto& keys = word::keyBindingsOf(m_template);
        // Clearing first makes the given list the template's whole set of bindings, in the given
        // order.
        keys.ClearAll();
        for (const auto& [command, code] : bindings) keys.Add(category, command, code);
        word::SaveTemplateKeyBindings(m_template);
    }
    QStringList boxes() const {
        QStringList texts;
        for (const auto& shown : m_prompts.shown()) texts << shown.text;
        return texts;
    }
    QString shortCuts() const { return QString::fromUtf8(m_folder.read("app/ShortCuts.xml")); }

    // Declaration order matters: the scope takes the context and the override takes the prompts,
    // so each must come after what it refers to. Members are destroyed in reverse, which ends the
    // uses before the things used.
    testsupport::TempFolder m_folder;
    trace::Context m_component;
    trace::ContextScope m_scope;
    prompt::Scripted m_prompts;
    prompt::ServiceOverride m_override;
    word::DialogAnswer m_previousDialog;
    std::function<void(word::KeyBindings&)> m_edit;
    QList<qint32> m_dialogs;
    QString m_template;
    bool m_wordRunning = false;
    std::unique_ptr<keymapper::Form1> m_form;
};

TEST_F(KeyMapper, WithoutSavedShortCutsTheImportIsOffAndDoesNothing) {
    saveTemplateWith({{"Play", 624}});
    EXPECT_FALSE(form().control("cmdImportSavedShortCuts").widget()->isEnabled());
    // Calling the handler directly bypasses the disabled button, so this checks that the command
    // itself does nothing without a saved list.
    form().cmdImportSavedShortCuts_Click();
    EXPECT_EQ(form().status(), "");
    EXPECT_EQ(savedBindings(), QStringList{"Play=624/2"});
}

TEST_F(KeyMapper, AChangeSavedOnYesIsKeptInTheTemplateAndTheList) {
    saveTemplateWith({{"Play", 624}});
    m_edit = [](word::KeyBindings& keys) { keys.Add(2, "InsertComma", 700); };
    // 6 is the message box's value for Yes, and 7, used further down, its value for No.
    m_prompts.answer(6);
    form().cmdReassignShortCuts_Click();
    EXPECT_EQ(m_dialogs, QList<qint32>{432});
    EXPECT_EQ(boxes(), QStringList{"Do you want to save the changes you've made?"});
    EXPECT_EQ(form().status(), "Changed shortcuts successfully saved.");
    EXPECT_EQ(savedBindings(), (QStringList{"Play=624/2", "InsertComma=700/2"}));
    // The saved list holds command and key code but no category, so an import has to supply the
    // category itself.
    EXPECT_EQ(shortCuts(), "<?xml version=\"1.0\" standalone=\"yes\" ?>\r\n<ShortCuts>\r\n"
                           "    <ShortCut>\r\n        <Command>Play</Command>\r\n        <KeyCode>624</KeyCode>\r\n    </ShortCut>\r\n"
                           "    <ShortCut>\r\n        <Command>InsertComma</Command>\r\n        <KeyCode>700</KeyCode>\r\n    </ShortCut>\r\n"
                           "</ShortCuts>\r\n");
}

// Three rounds on one form: the first leaves m_edit unset and so asks nothing, the second edits
// and answers No, the third clears everything and answers Yes. The bindings left by one round are
// the start of the next.
TEST_F(KeyMapper, NoChangeAsksNothingNoDiscardsAndNoBindingsWriteTheThreeLines) {
    saveTemplateWith({{"Play", 624}});
    form().cmdReassignShortCuts_Click();
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_FALSE(QFile::exists(m_folder.file("app/ShortCuts.xml")));

    m_edit = [](word::KeyBindings& keys) { keys.Add(2, "Pause", 625); };
    m_prompts.answer(7);
    form().cmdReassignShortCuts_Click();
    // Pause was added in memory by the dialog, yet the template still holds Play alone and no list
    // was written.
    EXPECT_EQ(savedBindings(), QStringList{"Play=624/2"});
    EXPECT_FALSE(QFile::exists(m_folder.file("app/ShortCuts.xml")));

    m_edit = [](word::KeyBindings& keys) { keys.ClearAll(); };
    m_prompts.answer(6);
    form().cmdReassignShortCuts_Click();
    EXPECT_TRUE(savedBindings().isEmpty());
    // An empty set of bindings is still a saved change: the file is written with its heading and
    // an empty ShortCuts element.
    EXPECT_EQ(shortCuts(), "<?xml version=\"1.0\" standalone=\"yes\" ?>\r\n<ShortCuts>\r\n</ShortCuts>\r\n");
}

TEST_F(KeyMapper, TheImportReplacesTheBindingsAsMacrosAndADamagedListChangesNothing) {
    // FileSave starts in category 1. After the import it is expected as 595/2, which shows that
    // the old binding was replaced rather than kept beside the new one.
    saveTemplateWith({{"FileSave", 595}}, 1);
    // Written before the first form() call, since the button is expected to be enabled as soon as
    // the form has loaded.
    m_folder.write("app/ShortCuts.xml", "<ShortCuts><ShortCut><Command>Rewind</Command><KeyCode>626</KeyCode></ShortCut>"
                                        "<ShortCut><Command>FileSave</Command><KeyCode>595</KeyCode></ShortCut></ShortCuts>");
    EXPECT_TRUE(form().control("cmdImportSavedShortCuts").widget()->isEnabled());
    form().cmdImportSavedShortCuts_Click();
    EXPECT_EQ(form().status(), "Import complete.");
    EXPECT_EQ(savedBindings(), (QStringList{"Rewind=626/2", "FileSave=595/2"}));

    // The first text is well-formed XML whose key code is not a number; the second breaks off
    // inside an element. Both must leave the two bindings of the good import as they were.
    for (const QByteArray& damaged : {QByteArray("<ShortCuts><ShortCut><Command>Play</Command><KeyCode>x</KeyCode></ShortCut></ShortCuts>"),
                                      QByteArray("<ShortCuts><ShortCut>")}) {
        // Forgets the boxes of the previous pass, so that exactly one is counted for each damaged
        // list.
        m_prompts.clear();
        m_folder.write("app/ShortCuts.xml", damaged);
        form().cmdImportSavedShortCuts_Click();
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_TRUE(boxes()[0].contains("KeyMapper.Form1.cmdImportSavedShortCuts_Click")) << boxes()[0].toStdString();
        EXPECT_EQ(savedBindings(), (QStringList{"Rewind=626/2", "FileSave=595/2"}));
    }
}

TEST_F(KeyMapper, WordRunningRefusesTheCommand) {
    m_wordRunning = true;
    form().cmdReassignShortCuts_Click();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_TRUE(boxes()[0].startsWith("Quillon MT KeyMapper has detected that Microsoft Word is currently running."));
    // No dialog was recorded, so the refusal comes before the dialog is opened and not after an
    // edit.
    EXPECT_TRUE(m_dialogs.isEmpty());
}

// The macro list beside the Customize Keyboard dialog: every instruction and macro name
// reads whole, inside its frame and the window.
TEST(KeyMapperMacroList, EveryTextReadsWholeInsideTheWindow) {
    keymapper::Form2 list;
    // Showing the window applies its layouts; before that the labels' sizes and positions are not
    // final.
    list.show();
    for (const QLabel* label : list.findChildren<QLabel*>()) {
        if (label->text().isEmpty()) continue;
        // A label narrower than its size hint would cut its text.
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        EXPECT_TRUE(label->parentWidget()->rect().contains(label->geometry())) << label->text().toStdString();
        // geometry() is relative to the label's parent, which may be a frame inside the window, so
        // the corner is mapped into the window's coordinates before this comparison.
        EXPECT_TRUE(list.rect().contains(QRect(label->mapTo(&list, QPoint()), label->size()))) << label->text().toStdString();
    }
}

}  // namespace
