// The custom-dictionary list: entries in a folder of the maker point at the application
// folder's Dictionaries and, from version 12, are enabled; a word processor without its
// registration changes nothing.
#include "MainWindowFixture.h"

#include "platform/win/Registry.h"
#include "platform/word/Application.h"
#include "platform/word/Spelling.h"

namespace {

using editortest::MainWindow;

const QString kList12 = "Software\\Microsoft\\Shared Tools\\Proofing Tools\\1.0\\Custom Dictionaries";

void setValue(win::HKEY root, const QString& key, const QString& name, win::DWORD type, const QByteArray& data) {
    win::HKEY opened = 0;
    ASSERT_EQ(win::RegCreateKeyEx(root, key, win::KEY_ALL_ACCESS, &opened), 0);
    ASSERT_EQ(win::RegSetValueEx(opened, name, type, data), 0);
    win::RegCloseKey(opened);
}

QByteArray rawValueOf(const QString& key, const QString& name) {
    win::HKEY opened = 0;
    if (win::RegOpenKeyEx(win::HKEY_CURRENT_USER, key, win::KEY_READ, &opened) != 0) return {};
    QByteArray data;
    win::DWORD type = 0;
    win::RegQueryValueEx(opened, name, &type, &data);
    win::RegCloseKey(opened);
    return data;
}

QString valueOf(const QString& key, const QString& name) { return QString::fromUtf8(rawValueOf(key, name)).remove(QChar(0)); }

void registerWord(const QByteArray& progId) {
    win::AdministratorOverride administrator(true);
    setValue(win::HKEY_CLASSES_ROOT, "Word.Application\\CLSID", {}, win::REG_SZ, "{W}");
    setValue(win::HKEY_CLASSES_ROOT, "CLSID\\{W}\\ProgID", {}, win::REG_SZ, progId);
}

// The option changed in the profile dialog takes effect at once: the institution's
// dictionaries are loaded into the open document's check; unticked, the maker's go again.
TEST_F(MainWindow, TheDictionaryOptionChangedAppliesToTheOpenDocument) {
    writeApp("Dictionaries/Medical.dic", "hyperlipidemia\n");
    writeApp("Dictionaries/NorvaneTerms.dic", "lisinopril\n");
    start();
    state->QuillonClientInitialized.fire();   // the option is off at the login
    const word::DocumentPtr doc = word->Documents().Add();
    doc->Range(0, 0)->InsertBefore("Hyperlipidemia on lisinopril.");
    EXPECT_EQ(doc->SpellingErrors().Count(), 2);
    bool load = true;
    state->DictionarySettingChange.fire(load);
    EXPECT_EQ(doc->SpellingErrors().Count(), 0);
    EXPECT_TRUE(prompts.shown().empty()) << boxTexts().join("\n").toStdString();
    load = false;
    state->DictionarySettingChange.fire(load);
    ASSERT_EQ(doc->SpellingErrors().Count(), 1);
    EXPECT_EQ(doc->SpellingErrors().Item(1)->Text(), "lisinopril");
    word::CustomDictionaries dictionaries = word->CustomDictionaries();
    for (qint32 i = dictionaries.Count(); i >= 1; --i) dictionaries.Item(i)->Delete();
    doc->Close();
}

TEST_F(MainWindow, MakersEntriesPointAtTheDictionariesFolderAndAreEnabled) {
    registerWord("Word.Application.12");
    setValue(win::HKEY_CURRENT_USER, kList12, "1", win::REG_SZ, "C:\\Program Files\\NORVANE\\Quillon\\Medical.dic");
    setValue(win::HKEY_CURRENT_USER, kList12, "1_state", win::REG_BINARY, QByteArray(4, '\0'));
    setValue(win::HKEY_CURRENT_USER, kList12, "2", win::REG_SZ, "C:\\Users\\me\\Custom.dic");
    setValue(win::HKEY_CURRENT_USER, kList12, "3", win::REG_SZ, "C:\\Norvane\\Drugs.dic");
    setValue(win::HKEY_CURRENT_USER, kList12, "3_state", win::REG_BINARY, QByteArray("\x01\x07", 2));
    setValue(win::HKEY_CURRENT_USER, kList12, "11", win::REG_SZ, "C:\\Norvane\\Beyond.dic");
    container = std::make_unique<editor::frmContainer>(parts());
    container->FixDictionaryRegValues();
    EXPECT_EQ(valueOf(kList12, "1"), appPath() + "/Dictionaries/Medical.dic");
    // The registry class writes an array less its last element, as the runtime counted it.
    EXPECT_EQ(rawValueOf(kList12, "1_state"), QByteArray("\x01\x00\x00\x00", 4));
    EXPECT_EQ(valueOf(kList12, "2"), "C:\\Users\\me\\Custom.dic");
    EXPECT_EQ(rawValueOf(kList12, "3_state"), QByteArray("\x01\x07", 2)) << "enabled already";
    EXPECT_EQ(valueOf(kList12, "11"), "C:\\Norvane\\Beyond.dic") << "only ten entries are looked at";
}

TEST_F(MainWindow, WithoutTheWordProcessorsRegistrationNothingChanges) {
    setValue(win::HKEY_CURRENT_USER, kList12, "1", win::REG_SZ, "C:\\Norvane\\Medical.dic");
    container = std::make_unique<editor::frmContainer>(parts());
    container->FixDictionaryRegValues();
    EXPECT_EQ(valueOf(kList12, "1"), "C:\\Norvane\\Medical.dic");
    EXPECT_TRUE(prompts.shown().empty());
}

// A document object that holds no word processor.
class DocumentWithoutWord : public editor::DocumentLink {
public:
    void Init(editor::DSOFramer&, editor::StateLink&, const QString&) override {}
    bool EmbedNewDoc(bool) override { return false; }
    editor::WordAppLink* WordAppObject() override { return nullptr; }
    bool QuillonDocumentLoaded() override { return false; }
    void HideLoadProcess(bool) override {}
    void CloseDoc() override {}
    void InitTemplateChooser() override {}
    void AttachTemplate() override {}
    void CreateBaseCaption() override {}
};

TEST_F(MainWindow, AWordProcessorThatCannotBeReachedEndsTheStartUpAfterItsMessage) {
    container = std::make_unique<editor::frmContainer>([this] {
        editor::EditorParts p = parts();
        p.makeDocument = [] { return std::make_shared<DocumentWithoutWord>(); };
        return p;
    }());
    container->Init(0, "10.0.7.1", "Dec19_0511");
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.startsWith("Word is in an unstable state"));
    EXPECT_FALSE(state->calls.contains("Init detail.log")) << "no login after the window was unloaded";
    EXPECT_TRUE(state->calls.contains("CallShutDown"));
    EXPECT_EQ(queuesMade, 0);
}

}  // namespace
