#include "ComponentFixture.h"
#include "platform/prompt/Prompt.h"
#include "shared/clientutil/MDebug.h"
#include "shared/clientutil/modQuillonClientUtils.h"

#include <QDir>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace modQuillonClientUtils;

namespace {

class UserMessages : public ::testing::Test {
protected:
    void SetUp() override {
        previousFolder = QDir::currentPath();
        QDir::setCurrent(component.path());
    }
    void TearDown() override { QDir::setCurrent(previousFolder); }
    QString debugFile() const { return QString::fromUtf8(component.folder().read("QNMTStateExe.DBG")); }

    clientutiltest::ComponentFixture component;
    prompt::Scripted prompts;
    prompt::ServiceOverride scripted{prompts};
    QString previousFolder;
};

TEST_F(UserMessages, IllegalCharactersAreRemovedWithOneWarning) {
    QLineEdit box;
    box.setText(QString::fromUtf8("Ren\u00e9e M\u00fcller \u00e9t\u00e9"));
    box.setCursorPosition(box.text().size());
    RemoveTxtBoxIllegalChars(box, true);
    EXPECT_EQ(box.text(), "Rene Mller t");
    EXPECT_EQ(box.cursorPosition(), box.text().size());
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].text,
              "You entered illegal characters into a text field. These characters have been removed.");

    box.setText(QString::fromUtf8("\u4e2d ok"));
    RemoveTxtBoxIllegalChars(box, false);
    EXPECT_EQ(box.text(), " ok");
    EXPECT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(bfnCharacterIsValid(""));  // after an errors-log entry
    EXPECT_TRUE(component.log().contains("bfnCharacterIsValid"));
}

// The upload's key reads the box before it asks: a value with nothing to remove keeps its
// caret and its selection, the whole value or a part.
TEST_F(UserMessages, AValueWithNothingIllegalKeepsItsCaretAndSelection) {
    QLineEdit box;
    box.setText(QStringLiteral("M10442"));
    struct Case {
        const char* name;
        int start, length;
    } cases[] = {{"the whole value selected", 0, 6}, {"a part selected backwards", 4, -3}, {"the caret inside", 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box.setSelection(c.start, c.length);
        const int caret = box.cursorPosition();
        const QString selected = box.selectedText();
        RemoveTxtBoxIllegalChars(box, false);
        EXPECT_EQ(box.text(), "M10442");
        EXPECT_EQ(box.cursorPosition(), caret);
        EXPECT_EQ(box.selectedText(), selected);
    }
}

TEST_F(UserMessages, TheTaskManagerWarningNamesTheWayOut) {
    ShowTaskManagerWarning();
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].title, "Quillon MT");
    EXPECT_TRUE(prompts.shown()[0].text.contains("If you are encountering severe problems, you may shut down"));
    EXPECT_TRUE(prompts.shown()[0].text.endsWith("applications tab of the task manager dialog and shutting down the QuillonMT process."));
}

TEST_F(UserMessages, FailedAssertionsAreRecordedAndShown) {
    MDebug::BugAssert(true, "never");
    EXPECT_EQ(debugFile(), "");
    EXPECT_TRUE(prompts.shown().empty());
    MDebug::BugAssert(false);
    MDebug::BugAssert(false, "Len(objUtterance.ListViewKey) > 0, clsStateMain.cls, line 120");
    EXPECT_EQ(debugFile(), "Assertion failed: \r\nAssertion failed: Len(objUtterance.ListViewKey) > 0, clsStateMain.cls, line 120\r\n");
    ASSERT_EQ(prompts.shown().size(), 2u);
    EXPECT_EQ(prompts.shown()[0].text, "Assertion failed: ");
}

TEST_F(UserMessages, WithBoxesSuppressedTheAssertionIsStillRecorded) {
    component.folder().write("NoMsgBox.flg", "");
    MDebug::BugAssert(false, "quiet");
    EXPECT_EQ(debugFile(), "Assertion failed: quiet\r\n");
    EXPECT_TRUE(prompts.shown().empty());
}

}  // namespace
