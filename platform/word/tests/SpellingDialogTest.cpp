// The spelling check as a person runs it: the Spelling and Grammar dialog by keys and
// clicks, misspellings underlined in the view as one types, and the view's context menu.
#include "platform/prompt/Prompt.h"
#include "platform/word/Application.h"
#include "platform/word/Spelling.h"
#include "platform/word/SpellingDialog.h"
#include "platform/word/StoryView.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

// The fixture takes the dialog's name, so the stand-in's names are taken one by one.
using word::Application;
using word::DocumentPtr;
using word::reloadDictionaries;
using word::spelledRight;
using word::StoryView;
using word::userOptions;

namespace {
// Acts on the first pop-up or modal window that shows, from the event loop it runs in.
void whenShown(QWidget* (*find)(), std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, find, act] {
        if (QWidget* w = find(); w && w->isVisible()) {
            timer->stop();
            timer->deleteLater();
            act(w);
        }
    });
    timer->start();
}

struct SpellingDialog : ::testing::Test {
    testsupport::TempFolder folder;
    Application app;
    DocumentPtr doc = app.Documents().Add();
    prompt::Scripted prompts;
    prompt::ServiceOverride promptOverride{prompts};
    QString templatesBefore = userOptions().DefaultFilePath(2);

    void SetUp() override {
        // The user dictionary lives beside the user's templates: here, in the test's folder.
        userOptions().SetDefaultFilePath(2, folder.file("Templates"));
        reloadDictionaries();
    }
    void TearDown() override {
        userOptions().SetDefaultFilePath(2, templatesBefore);
        reloadDictionaries();
    }
    void write(const QString& text) {
        doc->Range(0, 0)->InsertBefore(text);
        doc->UndoClear();
    }
    QString text() { return doc->Range()->Text(); }
    std::unique_ptr<word::SpellingDialog> open() {
        auto dialog = std::make_unique<word::SpellingDialog>(*doc);
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }
    static QListWidget* suggestions(QDialog& d) { return d.findChild<QListWidget*>("lstSuggestions"); }
    static void click(QDialog& d, const char* button) { QTest::mouseClick(d.findChild<QPushButton*>(button), Qt::LeftButton); }
};
}  // namespace

TEST_F(SpellingDialog, AMisspeltWordIsShownInItsSentenceAndASuggestionChosenByKeysReplacesIt) {
    write("Seen today. The pateint was well. Home soon.");
    doc->SetTrackRevisions(true);
    doc->Range(0, 0)->Select();
    auto dialog = open();
    EXPECT_EQ(dialog->currentWord(), "pateint");
    EXPECT_EQ(dialog->findChild<QTextEdit*>("txtNotInDictionary")->toPlainText(), "The pateint was well.");
    QListWidget* list = suggestions(*dialog);
    const auto found = list->findItems("patient", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    // Down to the suggestion, then Enter changes the word to it.
    QTest::keyClick(list, Qt::Key_Home);
    for (int row = list->row(found.first()); row > 0; --row) QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    // A tracked change: the old word stays as a deletion, the new one follows it.
    EXPECT_EQ(text(), "Seen today. The pateintpatient was well. Home soon.\r");
    ASSERT_EQ(doc->Revisions().Count(), 2);
    EXPECT_EQ(doc->Revisions().Item(2)->Range()->Text(), "patient");
    EXPECT_TRUE(dialog->isHidden()) << "the last misspelling was mended: the check ends";
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

// A far word (hunspell's "hyperglycemia" for a lipid disorder, "eosinophilic" for a drug)
// is no suggestion: one Enter must not change a diagnosis.
TEST_F(SpellingDialog, AWordWithNoNearSuggestionOffersNoneAndEnterChangesNothing) {
    write("Hyperlipidemia on lisinopril, the pateint says.");
    auto dialog = open();
    for (const char* word : {"Hyperlipidemia", "lisinopril"}) {
        ASSERT_EQ(dialog->currentWord(), word);
        QListWidget* list = suggestions(*dialog);
        ASSERT_EQ(list->count(), 1) << word << ": " << list->item(0)->text().toStdString();
        EXPECT_EQ(list->item(0)->text(), "(no spelling suggestions)");
        EXPECT_FALSE(dialog->findChild<QPushButton*>("cmdChange")->isEnabled());
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_EQ(dialog->currentWord(), word) << "Enter changed nothing and the word is still asked about";
        click(*dialog, "cmdIgnoreOnce");
    }
    // A slip still gets its word, the nearest first.
    ASSERT_EQ(dialog->currentWord(), "pateint");
    EXPECT_EQ(suggestions(*dialog)->currentItem()->text(), "patient");
    EXPECT_EQ(text(), "Hyperlipidemia on lisinopril, the pateint says.\r");
}

TEST_F(SpellingDialog, TheWalkStartsAtTheCaretComesRoundAndIgnoreAllSkipsTheLaterCopies) {
    write("Glorbix one. Frazzleplop two. Frazzleplop three. Glorbix four.");
    doc->Range(13, 13)->Select();   // after the first Glorbix
    auto dialog = open();
    EXPECT_EQ(dialog->current().start, 13);
    EXPECT_EQ(dialog->currentWord(), "Frazzleplop");
    click(*dialog, "cmdIgnoreAll");
    EXPECT_EQ(dialog->currentWord(), "Glorbix");
    EXPECT_EQ(dialog->current().start, 49);
    click(*dialog, "cmdIgnoreOnce");
    // Round to the start: the first Glorbix, which Ignore Once left to be asked about.
    EXPECT_EQ(dialog->current().start, 0);
    click(*dialog, "cmdIgnoreOnce");
    EXPECT_TRUE(dialog->isHidden());
    EXPECT_EQ(text(), "Glorbix one. Frazzleplop two. Frazzleplop three. Glorbix four.\r") << "nothing changed";
    EXPECT_FALSE(spelledRight("Glorbix"));
    EXPECT_TRUE(spelledRight("Frazzleplop"));
}

// A name the program put in (a contact's, "Last, First" or "First Last") is no misspelling
// for the rest of the session; the words around it still are.
TEST_F(SpellingDialog, TheWordsOfANameTheProgramPutInPassTheCheck) {
    word::acceptWordsOf(QStringLiteral("Zyvanne Okafrex, Jr."));
    write("Copy to Zyvanne Okafrex. He recieved it.");
    auto dialog = open();
    EXPECT_EQ(dialog->currentWord(), "recieved");
    EXPECT_TRUE(spelledRight("Okafrex") && spelledRight("Zyvanne"));
}

TEST_F(SpellingDialog, ChangeAllMendsEveryCopyAndCancelLeavesTheRest) {
    write("Teh cat. Teh dog. Xqzvy.");
    auto dialog = open();
    EXPECT_EQ(dialog->currentWord(), "Teh");
    QListWidget* list = suggestions(*dialog);
    const auto the = list->findItems("The", Qt::MatchExactly);
    ASSERT_FALSE(the.isEmpty());
    list->setCurrentItem(the.first());
    click(*dialog, "cmdChangeAll");
    EXPECT_EQ(text(), "The cat. The dog. Xqzvy.\r");
    EXPECT_EQ(dialog->currentWord(), "Xqzvy");
    click(*dialog, "cmdCancel");
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(doc->Undo());
    EXPECT_EQ(text(), "Teh cat. Teh dog. Xqzvy.\r") << "Change All is one undo step";
}

TEST_F(SpellingDialog, AWordAddedToTheDictionaryPassesAfterARestart) {
    write("Quillonimab given.");
    auto dialog = open();
    ASSERT_EQ(dialog->currentWord(), "Quillonimab");
    click(*dialog, "cmdAdd");
    EXPECT_TRUE(dialog->isHidden());
    EXPECT_TRUE(folder.read("Office/CUSTOM.DIC").contains("Quillonimab"));
    reloadDictionaries();   // as a new process reads the dictionaries
    EXPECT_TRUE(spelledRight("Quillonimab"));
    EXPECT_EQ(doc->SpellingErrors().Count(), 0);
}

TEST_F(SpellingDialog, TheInstitutionsDictionariesAreSearchedOnceAddedInEitherForm) {
    folder.write("Dictionaries/Medical.dic", "2\nzorbitrexate/M\nflumoxiline\n");
    const QString wide = QStringLiteral("quantoprazine\r\n");
    folder.write("Dictionaries/Wide.dic", QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(wide.utf16()), wide.size() * 2));
    EXPECT_FALSE(spelledRight("zorbitrexate"));
    app.CustomDictionaries().Add(folder.file("Dictionaries/Medical.dic"));
    app.CustomDictionaries().Add(folder.file("Dictionaries/Wide.dic"));
    for (const char* word : {"zorbitrexate", "flumoxiline", "quantoprazine"}) EXPECT_TRUE(spelledRight(word)) << word;
    // Downloaded again with other words: the next check reads it again.
    folder.write("Dictionaries/Medical.dic", "metrazoline\n");
    {
        QFile rewritten(folder.file("Dictionaries/Medical.dic"));
        ASSERT_TRUE(rewritten.open(QIODevice::ReadWrite));
        rewritten.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
    }
    doc->Range(0, 0)->InsertBefore("metrazoline flumoxiline");
    EXPECT_EQ(doc->SpellingErrors().Count(), 1);
    EXPECT_EQ(doc->SpellingErrors().Item(1)->Text(), "flumoxiline");
    for (qint32 i = app.CustomDictionaries().Count(); i >= 1; --i) app.CustomDictionaries().Item(i)->Delete();
    EXPECT_FALSE(spelledRight("metrazoline"));
}

TEST_F(SpellingDialog, TheDocumentsCheckShowsTheModalDialogAndReturnsWhenItCloses) {
    write("A smal word.");
    QString title;
    whenShown(&QApplication::activeModalWidget, [&](QWidget* w) {
        title = w->windowTitle();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    doc->CheckSpelling();
    EXPECT_EQ(title, "Spelling and Grammar");
    EXPECT_TRUE(doc->SpellingChecked());
    EXPECT_EQ(text(), "A smal word.\r");
}

// ---- The view

namespace {
struct SpellingAsYouType : SpellingDialog {
    StoryView* view = doc->ActiveWindow()->widget();
    void SetUp() override {
        SpellingDialog::SetUp();
        userOptions().CheckSpellingAsYouType = true;
        doc->ActiveWindow()->refresh();
        view->resize(500, 300);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    }
    QPoint at(qint32 position) {
        const auto rect = view->screenRect(position, position + 1);
        EXPECT_TRUE(rect.has_value());
        return view->viewport()->mapFromGlobal(rect->center());
    }
    void rightClick(qint32 position) {
        const QPoint p = at(position);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, p, view->viewport()->mapToGlobal(p));
        QApplication::sendEvent(view->viewport(), &menu);
    }
    static QWidget* popup() { return QApplication::activePopupWidget(); }
};
}  // namespace

TEST_F(SpellingAsYouType, MisspellingsAreUnderlinedShortlyAfterTypingWhileTheOptionIsOn) {
    view->setFocus();
    QTest::keyClicks(view, "Good wrods here");
    EXPECT_TRUE(view->misspellings().empty()) << "not at every key";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view->misspellings().empty(); }, 2000));
    ASSERT_EQ(view->misspellings().size(), 1u);
    EXPECT_EQ(view->misspellings()[0].start, 5);
    EXPECT_EQ(view->misspellings()[0].end, 10);
    EXPECT_EQ(view->extraSelections().size(), 1);
    userOptions().CheckSpellingAsYouType = false;
    doc->ActiveWindow()->refresh();
    EXPECT_TRUE(view->misspellings().empty());
    EXPECT_TRUE(view->extraSelections().isEmpty());
    userOptions().CheckSpellingAsYouType = true;
}

// The view's checks as one types wait on no dictionary on its thread (the player's): they are
// read on another from the view's first change. Here the dictionary is a pipe, written only
// once the view's thread has shown it is free while the reading waits on the pipe.
TEST_F(SpellingAsYouType, TheDictionariesAreReadOffTheViewsThread) {
    reloadDictionaries();
    const QString dir = folder.file("hunspell");
    ASSERT_TRUE(QDir().mkpath(dir));
    ASSERT_TRUE(QFile::copy("/usr/share/hunspell/en_US.aff", dir + "/en_US.aff"));
    QFile source("/usr/share/hunspell/en_US.dic");
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray dictionary = source.readAll();
    const QByteArray pipePath = QFile::encodeName(dir + "/en_US.dic");
    ASSERT_EQ(mkfifo(pipePath.constData(), 0600), 0);
    const QByteArray dirBefore = qgetenv("QUILLON_HUNSPELL_DIR");
    qputenv("QUILLON_HUNSPELL_DIR", QFile::encodeName(dir));

    std::atomic<bool> viewFree = false;
    bool writtenWhileFree = false;
    std::thread writer([&] {
        int fd = -1;  // opened once the reading has begun: a pipe opens for writing only then
        for (int i = 0; i < 1000 && fd < 0; ++i) {
            fd = ::open(pipePath.constData(), O_WRONLY | O_NONBLOCK);
            if (fd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (fd < 0) return;
        QMetaObject::invokeMethod(view, [&] { viewFree = true; }, Qt::QueuedConnection);
        // Bounded, so that a view whose thread reads the pipe itself still gets its dictionary.
        for (int i = 0; i < 500 && !viewFree; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        writtenWhileFree = viewFree;
        fcntl(fd, F_SETFL, 0);
        for (qsizetype at = 0; at < dictionary.size();) {
            const ssize_t n = ::write(fd, dictionary.constData() + at, size_t(dictionary.size() - at));
            if (n <= 0) break;
            at += n;
        }
        ::close(fd);
    });
    view->setFocus();
    QTest::keyClicks(view, "Good wrods here");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view->misspellings().empty(); }, 10000));
    writer.join();
    EXPECT_TRUE(writtenWhileFree) << "the view's thread was held reading the dictionary";
    EXPECT_EQ(view->misspellings().size(), 1u);
    reloadDictionaries();
    qputenv("QUILLON_HUNSPELL_DIR", dirBefore);
    if (dirBefore.isEmpty()) qunsetenv("QUILLON_HUNSPELL_DIR");
}

namespace {
using ViewContextMenu = SpellingAsYouType;
}  // namespace

TEST_F(ViewContextMenu, ASuggestionChosenReplacesTheWordUnderThePointerAndOneUndoPutsItBack) {
    write("He took the pils daily.");
    view->underlineMisspellings();
    QStringList offered;
    whenShown(&ViewContextMenu::popup, [&](QWidget* w) {
        auto* menu = qobject_cast<QMenu*>(w);
        for (QAction* a : menu->actions()) offered << a->text();
        // The first entry is the likeliest suggestion: Enter on it.
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    rightClick(14);
    ASSERT_GE(offered.size(), 5);
    EXPECT_TRUE(offered.contains("&Ignore All") && offered.contains("&Add to Dictionary") && offered.contains("&Paste"))
        << offered.join('|').toStdString();
    const QString chosen = offered.first();
    EXPECT_EQ(text(), "He took the " + chosen + " daily.\r");
    EXPECT_EQ(app.Selection().Start(), 12 + chosen.size());
    EXPECT_TRUE(doc->Undo());
    EXPECT_EQ(text(), "He took the pils daily.\r");
}

TEST_F(ViewContextMenu, OnAWordSpeltRightItOffersTheClipboardAndPutsTheCaretUnderThePointer) {
    write("Plain words here.");
    doc->Range(0, 5)->Select();
    QStringList offered;
    whenShown(&ViewContextMenu::popup, [&](QWidget* w) {
        auto* menu = qobject_cast<QMenu*>(w);
        for (QAction* a : menu->actions())
            if (a->isEnabled()) offered << a->text();
        menu->close();
    });
    rightClick(8);
    EXPECT_EQ(offered, QStringList{"&Paste"}) << "the selection moved away from the pointer: nothing to cut or copy";
    EXPECT_EQ(app.Selection().Start(), 8);
    EXPECT_EQ(app.Selection().End(), 8);

    // Cut on the selected word, from the menu by its key.
    doc->Range(6, 12)->Select();
    whenShown(&ViewContextMenu::popup, [](QWidget* w) { QTest::keyClick(w, Qt::Key_T); });
    rightClick(7);
    EXPECT_EQ(text(), "Plain here.\r");
    EXPECT_EQ(app.clipboard().text, "words ");
}

TEST_F(ViewContextMenu, IgnoreAllAndAddToDictionaryTakeTheUnderlineAway) {
    write("Zarquonel and Blivetrax.");
    view->underlineMisspellings();
    ASSERT_EQ(view->misspellings().size(), 2u);
    whenShown(&ViewContextMenu::popup, [](QWidget* w) { QTest::keyClick(w, Qt::Key_I); });
    rightClick(2);
    ASSERT_EQ(view->misspellings().size(), 1u);
    whenShown(&ViewContextMenu::popup, [](QWidget* w) { QTest::keyClick(w, Qt::Key_A); });
    rightClick(16);
    EXPECT_TRUE(view->misspellings().empty());
    EXPECT_TRUE(folder.read("Office/CUSTOM.DIC").contains("Blivetrax"));
    EXPECT_FALSE(folder.read("Office/CUSTOM.DIC").contains("Zarquonel")) << "Ignore All lasts for the session only";
}
