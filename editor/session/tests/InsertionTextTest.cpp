// The insertion text: what was typed while a dialog opened is cut from the document and
// handed to the dialog behind the key's character; a cursor that only moved cuts nothing.
#include "editor/session/InsertionText.h"
#include "editor/session/modQuillonMT.h"
#include "editor/tests/EditorTestContext.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Range.h"

namespace {

// Gives modQuillonMT::WordApp a wrapper that leads to the test's word application; the other
// members do nothing. It holds a reference, so the application has to outlive it.
class WordOnly : public editor::WordAppLink {
public:
    explicit WordOnly(word::Application& word) : m_word(word) {}
    word::Application* Application() override { return &m_word; }
    addin::QuillonConnector* Addin() override { return nullptr; }
    void SetDefaultWordOptions(editor::StateLink&) override {}
    void ApplySessionSettings() override {}
    void LoadDictionaries() override {}
    void RemoveNorvaneDictionaries() override {}
    void ToggleRibbonIfNecessary() override {}

private:
    word::Application& m_word;
};

// Holds the wrapper by value, so the pointer from WordAppObject is good only while this link
// lives.
class DocumentOnly : public editor::DocumentLink {
public:
    explicit DocumentOnly(word::Application& word) : m_word(word) {}
    void Init(editor::DSOFramer&, editor::StateLink&, const QString&) override {}
    bool EmbedNewDoc(bool) override { return true; }
    editor::WordAppLink* WordAppObject() override { return &m_word; }
    bool QuillonDocumentLoaded() override { return true; }
    void HideLoadProcess(bool) override {}
    void CloseDoc() override {}
    void InitTemplateChooser() override {}
    void AttachTemplate() override {}
    void CreateBaseCaption() override {}

private:
    WordOnly m_word;
};

class InsertionText : public editortest::EditorTest {
protected:
    InsertionText() {
        document = word.Documents().Add();
        document->Content()->SetText(QStringLiteral("Patient seen today."));
        // Position 8 lies just before "seen", so text typed there lands in the middle of the
        // sentence and a wrong cut would show.
        word.Selection().SetRange(8, 8);
        modQuillonMT::SetDocument(std::make_shared<DocumentOnly>(word));
    }
    // The module shares ownership of the link, which refers to the fixture's word application.
    // Clearing it here keeps the module from holding a link to a destroyed application.
    ~InsertionText() override { modQuillonMT::SetDocument(nullptr); }
    QString text() const { return document->Content()->Text(); }

    word::Application word;
    word::DocumentPtr document;
};

// The virtual-key code of the letter A, which equals its capital character code.
constexpr qint16 kKeyA = 0x41;

TEST_F(InsertionText, TheKeysCharacterLeadsWhatWasTypedWhichLeavesTheDocument) {
    struct Case {
        qint16 shift;
        const char* expected;
    };
    // Only the shift value 1 gives a capital; 3, which has a further bit set, gives the small
    // letter just as 0 does. The typed "bc" follows the key's character, and the document is back
    // to its first text after each case.
    for (const Case c : {Case{1, "Abc"}, Case{3, "abc"}, Case{0, "abc"}}) {
        modQuillonMT::PreserveInsertionText(kKeyA, c.shift);
        word.Selection().TypeText(QStringLiteral("bc"));
        EXPECT_EQ(modQuillonMT::NewDialogInsertionText(), c.expected) << c.shift;
        EXPECT_EQ(text(), "Patient seen today.\r") << c.shift;
    }
}

TEST_F(InsertionText, ACursorThatOnlyMovedCutsNothing) {
    modQuillonMT::PreserveInsertionText(kKeyA, 1);
    // The cursor passes over "seen ", positions 8 to 13. Cutting whatever lies between the old and
    // the new position would take those words out of the document.
    word.Selection().SetRange(13, 13);  // forward by navigation
    EXPECT_EQ(modQuillonMT::NewDialogInsertionText(), "A");
    modQuillonMT::PreserveInsertionText(kKeyA, 1);
    word.Selection().SetRange(2, 2);  // back
    EXPECT_EQ(modQuillonMT::NewDialogInsertionText(), "A");
    EXPECT_EQ(text(), "Patient seen today.\r");
}

TEST_F(InsertionText, TheSearchLaunchAndASecondDialogGetNothing) {
    // Key 0 stands for no character, so the result is empty and not a stray letter.
    modQuillonMT::PreserveInsertionText(0, 0);
    EXPECT_EQ(modQuillonMT::NewDialogInsertionText(), "");
    modQuillonMT::PreserveInsertionText(kKeyA, 1);
    word.Selection().TypeText(QStringLiteral("x"));
    EXPECT_EQ(modQuillonMT::NewDialogInsertionText(), "Ax");
    EXPECT_EQ(modQuillonMT::NewDialogInsertionText(), "") << "the check is consumed";
    EXPECT_FALSE(modQuillonMT::CheckForInsertionText());
}

TEST_F(InsertionText, WithoutADocumentNothingIsCut) {
    // With no document link, WordApp returns null. The key's character does not come from the
    // document, so it is still handed over.
    modQuillonMT::SetDocument(nullptr);
    modQuillonMT::PreserveInsertionText(kKeyA, 1);
    EXPECT_EQ(modQuillonMT::NewDialogInsertionText(), "A");
}

}  // namespace
