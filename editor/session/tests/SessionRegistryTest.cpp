// The editor's registry: file-name helpers, the busy policy of outgoing calls against a
// busy word processor, the busy event and the modal form while boxes are held back.
#include "editor/session/modQuillonMT.h"
#include "editor/tests/EditorTestContext.h"
#include "platform/win/KernelObjects.h"
#include "platform/word/Application.h"
#include "shared/trace/modAppTrace.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace {

using editortest::EditorTest;

TEST(UtteranceFromFileName, TakesTheTextAfterTheLastUnderscoreBeforeTheLastFullStop) {
    const std::pair<const char*, const char*> cases[] = {
        {"Local_2353884.doc", "2353884"}, {"Local_1_2.doc", "2"}, {"abc", "abc"}, {"C:\\a.b\\Local_5", "C:\\a"},
        {"/app/Downloads/Local_77.doc", "77"}};
    for (const auto& [name, id] : cases) EXPECT_EQ(modQuillonMT::sfnUtteranceFromFileName(name), id) << name;
}

TEST(FileNameFromPath, TakesThePartAfterTheLastSeparator) {
    EXPECT_EQ(modQuillonMT::sfnFileNameFromPath("C:\\x\\y.doc"), "y.doc");
    EXPECT_EQ(modQuillonMT::sfnFileNameFromPath("/x/y.log"), "y.log");
    EXPECT_EQ(modQuillonMT::sfnFileNameFromPath("y.doc"), "y.doc");
    EXPECT_EQ(modQuillonMT::sfnFileNameFromPath("C:\\x\\"), "");
}

class BusyPolicy : public EditorTest {
protected:
    word::Application word;
};

TEST_F(BusyPolicy, UnderTheTrapABusyCallRaisesWithoutABox) {
    word.faults().busy = true;
    modQuillonMT::SetOleBusyTrap();
    EXPECT_EQ(modQuillonMT::CurrentOleBusyProfile().timeoutMs, 500);
    try {
        modQuillonMT::CallRefusable([&] { (void)word.Version(); });
        FAIL() << "the refused call did not raise";
    } catch (const rt::Error& error) {
        EXPECT_EQ(error.number(), modQuillonMT::kCallRejected);
    }
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(BusyPolicy, ByDefaultTheUserIsOfferedARetryAndCancelGivesUpQuietly) {
    word.faults().busy = true;
    modQuillonMT::SetDefaultOleBusyHandler();
    prompts.answer(prompt::answer::Retry);
    prompts.answer(prompt::answer::Cancel);
    EXPECT_NO_THROW(modQuillonMT::CallRefusable([&] { (void)word.Version(); }));
    ASSERT_EQ(prompts.shown().size(), 2u) << "one box per refusal";
    EXPECT_EQ(prompts.shown()[0].style & 7, prompt::style::RetryCancel);
    EXPECT_EQ(prompts.shown()[0].title, "Quillon MT");
    EXPECT_TRUE(prompts.shown()[0].text.contains("press \"retry\" on this message box."));
}

TEST_F(BusyPolicy, ARetryAfterTheDialogClosedRunsTheCall) {
    word.faults().busy = true;
    modQuillonMT::SetDefaultOleBusyHandler();
    prompts.answer(prompt::answer::Retry);
    int calls = 0;
    QString version;
    modQuillonMT::CallRefusable([&] {
        if (++calls == 2) word.faults().busy = false;  // the user closed the program's dialog
        version = word.Version();
    });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(version, "12.0");
    EXPECT_EQ(prompts.shown().size(), 1u);
}

TEST_F(BusyPolicy, TheBusyEventIsOpenedAgainWhileHeld) {
    const win::HANDLE first = modQuillonMT::QuillonBusyEvent();
    const win::HANDLE second = modQuillonMT::QuillonBusyEvent();
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    win::CloseHandle(first);
    win::CloseHandle(second);
}

// A modal form stands until the person answers it, and is not shown at all while boxes are
// suppressed: nobody would answer it.
TEST_F(BusyPolicy, AModalFormShowsUntilItIsAnsweredUnlessBoxesAreSuppressed) {
    QDialog form;
    form.setWindowTitle("Notice");
    new QLabel(QStringLiteral("Read me"), &form);
    auto* ok = new QPushButton(QStringLiteral("OK"), &form);
    ok->setObjectName(QStringLiteral("cmdOK"));
    QObject::connect(ok, &QPushButton::clicked, &form, &QDialog::accept);
    forms.expect(QStringLiteral("^Notice$"), QStringLiteral("^Read me$"), QStringLiteral("cmdOK"));
    modQuillonMT::ShowFormModally(form);
    EXPECT_EQ(forms.shown(), QStringList{QStringLiteral("Notice | Read me")});
    EXPECT_EQ(form.result(), QDialog::Accepted);

    forms.clear();
    modAppTrace::SuppressMessageBoxes(true);
    modQuillonMT::ShowFormModally(form);  // returns at once: nothing to answer
    modAppTrace::SuppressMessageBoxes(false);
    EXPECT_TRUE(forms.shown().isEmpty());
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(win::namedObjectExists(QLatin1String(modAppTrace::kBusyEventName)));
}

}  // namespace
