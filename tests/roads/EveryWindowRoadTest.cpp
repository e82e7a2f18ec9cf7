// Every window the program opens, brought up by its own key as a typist does: the pointer
// resting over the page away from where the window maps, once in the middle of a burst of
// typing and once after a pause. The burst presses none of its buttons and reaches no other
// report; after the pause the window has the keyboard, the window system's focus included,
// and its Return, Escape and Alt keys answer it; the text typed once it closes goes on in
// the same dictation, read at the servlet's stored upload, and none of the burst is in it. Nothing here puts the keyboard on
// a window: where the program does not give it, the road is stuck as the typist would be.
#include "ProgramRoadFixture.h"
#include "WindowTable.h"

#include <algorithm>
#include <map>
#include <gtest/gtest.h>

namespace roads {

// A case is named by its window.
void PrintTo(const WindowRow& row, std::ostream* out) { *out << row.name; }

namespace {

// The text typed before the key, the burst typed on through the window's mapping (its
// spaces and the letters of Yes, No, OK and Cancel among it), and the text typed once it
// has closed; all of them words the spelling check that comes before some logins' uploads
// knows.
const QString kBefore = QStringLiteral(" Alpha bravo charlie."), kBurst = QStringLiteral(" yes no okay cancel later delta echo"),
              kAfter = QStringLiteral(" Kilo golf mike.");
// The misspelt sentence a row's spelling check stops at.
const QString kMisspelt = QStringLiteral(" He recieved it.");
// What a typist's pause is: long enough for the window to count the burst as over.
constexpr int kPauseMs = 1500;

class EveryWindowRoad : public Road, public ::testing::WithParamInterface<WindowRow> {
protected:
    const WindowRow& row() const { return GetParam(); }

    // Typed at a typist's pace, 60 ms a character, with the window's keys in the middle of
    // it: xdotool takes the rest of its line as the text or the keys, so three of them one
    // after another, each begun well within a character's time of the last one's end.
    void typeThroughTheKeys(const QString& before, const QString& after) {
        x->type(before, 60);
        ASSERT_NO_FATAL_FAILURE(bringItUp());
        x->type(after, 60);
    }
    // The window's keys, and the first time each box on the way to it answered by its key
    // once it shows: what it asks is settled then (the header's value confirmed).
    void bringItUp() {
        ASSERT_TRUE(x->key(keysOfTheWindow()));
        if (onTheWayAnswered) return;
        ASSERT_NO_FATAL_FAILURE(answerEach(row().onTheWay));
        onTheWayAnswered = !row().onTheWay.empty();
    }
    // Each box answered by its key as it shows, none given the keyboard by the road.
    void answerEach(const std::vector<BoxOnTheWay>& boxes) {
        for (const BoxOnTheWay& box : boxes) {
            ASSERT_FALSE(boxReading(QLatin1String(box.title), QLatin1String(box.shows)).isEmpty());
            ASSERT_TRUE(x->key({QLatin1String(box.key)}));
        }
    }
    bool onTheWayAnswered = false;
    // The documents the servlet holds of each dictation.
    std::map<QString, QStringList> uploadsNow() const {
        std::map<QString, QStringList> held;
        for (const QString& each : QDir(data() + QStringLiteral("/uploads")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            held[each] = uploadedRtf(each);
        return held;
    }
    // The control with the keyboard as the program tells it: its object name and class, and
    // its window.
    Shown controlWithTheKeyboard() const {
        for (const Shown& widget : shown())
            if (widget.type == QLatin1String("focus")) return widget;
        return {};
    }

    // The row's window when it shows: its X id (the main window's for a panel); else empty.
    // It is found by what the program says it shows, its title and its texts: the window
    // manager may keep an icon of the same name for a window the program hid.
    QString shownNow() const {
        const QRegularExpression title(QLatin1String(row().title)), shows(QLatin1String(row().shows));
        const std::vector<Shown> widgets = shown();
        const auto showsIn = [&](const QString& in) {
            return std::any_of(widgets.begin(), widgets.end(), [&](const Shown& w) {
                return w.window == in && !w.rect.isEmpty() && (shows.match(w.caption).hasMatch() || shows.match(w.name).hasMatch());
            });
        };
        if (*row().title == 0) return showsIn(window) ? window : QString();
        for (const Shown& w : widgets)
            if (w.window != window && title.match(w.caption).hasMatch() && showsIn(w.window)) {
                x->waitForWindow(QStringLiteral("^") + QRegularExpression::escape(x->windowName(w.window)) + QStringLiteral("$"), 0,
                                 {window});  // named: the road expects it
                return w.window;
            }
        return {};
    }
    QString waitUntilShown(int ms = 20000) const {
        QString box;
        waitFor([&] { return !(box = shownNow()).isEmpty(); }, ms);
        return box;
    }
    bool gone() const { return waitFor([&] { return shownNow().isEmpty(); }, 10000); }
    // Once it takes keys: it shows nothing that says it is still busy.
    bool ready() const {
        return *row().busy == 0 || waitFor([&] { return shownAt(QLatin1String(row().busy), {}, 0).isNull(); }, 30000);
    }

    // After a pause with the window in view, the keyboard is in it: the window system's
    // focus on its window, and the program's on one of its controls (on the panel itself,
    // for a panel of the main window); a panel that only shows leaves it in the document.
    void expectItHasTheKeyboard(const QString& box, const char* when) {
        // The window system's focus on a window of its title (a form shown again may get a
        // new X window around it); a popup leaves it on its owner and takes the keys by a grab.
        const bool inTheMainWindow = row().keyboard != Keyboard::InTheWindow || *row().title == 0;
        const QRegularExpression title(inTheMainWindow ? QRegularExpression::anchoredPattern(QRegularExpression::escape(x->windowName(window)))
                                                       : QLatin1String(row().title));
        EXPECT_TRUE(waitFor([&] { return title.match(x->windowName(x->focusedWindow())).hasMatch(); }, 3000))
            << when << ": the window system's focus is on " << x->focusedWindow().toStdString() << " ("
            << x->windowName(x->focusedWindow()).toStdString() << "), not " << title.pattern().toStdString();
        const Shown focus = controlWithTheKeyboard();
        if (row().keyboard == Keyboard::InTheDocument) {
            EXPECT_EQ(focus.caption, QStringLiteral("word::StoryView")) << when << ": the program's focus is on " << focus.name.toStdString()
                                                                        << " (" << focus.caption.toStdString() << ")";
            return;
        }
        EXPECT_EQ(focus.window, box) << when << ": the program's focus is on " << focus.name.toStdString() << " ("
                                     << focus.caption.toStdString() << ") in " << x->windowName(focus.window).toStdString();
        if (*row().title == 0) {
            const QRect panel = shownAt(QLatin1String(row().shows), {}, 0);
            EXPECT_TRUE(panel.contains(focus.rect.center()))
                << when << ": the focus is on " << focus.name.toStdString() << " (" << focus.caption.toStdString()
                << "), outside the panel";
        }
    }

    // The document's text as the page shows it.
    QString documentText() const {
        for (const Shown& widget : shown())
            if (widget.type == QLatin1String("word::StoryView")) return widget.caption;
        return {};
    }
    // How often the word stands whole in the text, in any case.
    static qsizetype timesIn(const QString& text, const QString& word) {
        const QRegularExpression whole(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(word)),
                                       QRegularExpression::CaseInsensitiveOption);
        qsizetype times = 0;
        for (auto match = whole.globalMatch(text); match.hasNext(); match.next()) ++times;
        return times;
    }

    // Get Next until the row's dictation opens, those before it uploaded.
    void openTheDictation() {
        const QString wanted = QLatin1String(row().dictation);
        QString id;
        for (int opened = 0; opened < 6 && (id = getNext()) != wanted; ++opened) {
            ASSERT_FALSE(id.isEmpty()) << "Get Next opened nothing before " << wanted.toStdString();
            ASSERT_NO_FATAL_FAILURE(upload(id));
        }
        ASSERT_EQ(id, wanted);
    }
    // The demo's own state the window needs, then the click that leaves the pointer resting
    // over the page, away from its middle where windows map, with the caret at the text's end.
    void prepare() {
        if (row().before == Before::ChangeTheMrn) {
            ASSERT_NO_FATAL_FAILURE(clickOn(kMrnField));
            ASSERT_TRUE(x->key({QStringLiteral("ctrl+a")}));
            ASSERT_TRUE(x->type(QStringLiteral("M10443")));
        }
        ASSERT_NO_FATAL_FAILURE(clickIntoThePageAwayFromItsMiddle());
        if (row().before == Before::Misspell) { ASSERT_TRUE(x->type(kMisspelt)); }
    }
    // The keys that bring the window up: a review's criterion is for the word just typed,
    // selected first.
    QStringList keysOfTheWindow() const {
        QStringList keys{QLatin1String(row().key)};
        if (row().before == Before::SelectAWord) keys.prepend(QStringLiteral("ctrl+shift+Left"));
        return keys;
    }
    // Upload by its key, the boxes it asks answered by their Alt keys as they come, none
    // given the keyboard by the road; the upload waited for at the servlet.
    void upload(const QString& id) {
        ASSERT_TRUE(x->key({QStringLiteral("alt+shift+u")}));
        if (row().before == Before::ChangeTheMrn && id == QLatin1String(row().dictation) && !onTheWayAnswered) {
            ASSERT_FALSE(boxReading(QStringLiteral("^Quillon_MT$"), QLatin1String(kConfirmTheMrn)).isEmpty());
            ASSERT_TRUE(x->key({QStringLiteral("alt+y")}));
        }
        // The word stays misspelt: the check is left by its Escape, and the upload goes on.
        if (row().before == Before::Misspell && id == QLatin1String(row().dictation)) {
            ASSERT_FALSE(boxReading(QStringLiteral("^Spelling and Grammar$"), QStringLiteral("^He recieved it\\.$")).isEmpty());
            ASSERT_TRUE(x->key({QStringLiteral("Escape")}));
        }
        // A transcriptionist is asked of the audio not heard, a reviewer of the grades; the
        // pending list's pend again asks nothing.
        const QString role = QLatin1String(row().role);
        if (role != QLatin1String("pending")) {
            const QString question = role == QLatin1String("transcriptionist") || role == QLatin1String("extras")
                                         ? QLatin1String(kNotHeard)
                                         : QStringLiteral("Are you sure you want to upload the transcription\\?$");
            ASSERT_FALSE(boxReading(QStringLiteral("^Quillon MT$"), question).isEmpty());
            ASSERT_TRUE(x->key({QStringLiteral("alt+y")}));
        }
        ASSERT_TRUE(waitFor([&] { return !uploadedRtf(id).isEmpty() || status(id) == QLatin1String("CheckedIn"); }, 60000))
            << id.toStdString() << " never went up: " << whatShows();
        ASSERT_TRUE(waitFor([&] { return !x->windowName(window).contains(QStringLiteral("Local_") + id); }, 30000))
            << id.toStdString() << " stayed open after its upload";
    }
};

TEST_P(EveryWindowRoad, ItsKeyGivesItTheKeyboardAndABurstPressesNone) {
    if (*row().fault) GTEST_SKIP() << row().name << ": " << row().fault;
    ASSERT_NO_FATAL_FAILURE(startTheProgram(QLatin1String(row().role), QLatin1String(row().samples)));
    const QString id = QLatin1String(row().dictation);
    if (!id.isEmpty()) { ASSERT_NO_FATAL_FAILURE(openTheDictation()); }
    ASSERT_NO_FATAL_FAILURE(prepare());

    // The key in the middle of a burst: the window comes up and stays, the burst pressed none
    // of its buttons, and the main window still holds the same dictation.
    std::map<QString, QStringList> heldBefore = uploadsNow();
    const QString documentBefore = documentText();
    ASSERT_NO_FATAL_FAILURE(typeThroughTheKeys(kBefore, kBurst));
    const QString box = waitUntilShown();
    ASSERT_FALSE(box.isEmpty()) << row().key << " brought up no " << row().name << ": " << whatShows();
    QThread::msleep(kPauseMs);
    ASSERT_FALSE(shownNow().isEmpty()) << "the burst answered " << row().name << ": " << whatShows();
    EXPECT_EQ(idInCaption(), id) << "the burst changed the dictation";
    ASSERT_TRUE(ready()) << row().name << " stayed busy";
    ASSERT_NO_FATAL_FAILURE(expectItHasTheKeyboard(box, "opened in a burst"));

    // Each of its answers, the first on the window the burst brought up; then each again on
    // the window brought up by its key after a pause, the first one last.
    const std::vector<WindowAnswer>& answers = row().answers;
    for (size_t turn = 0; turn <= answers.size(); ++turn) {
        const WindowAnswer& answer = answers[turn % answers.size()];
        if (shownNow().isEmpty()) {
            ASSERT_NO_FATAL_FAILURE(bringItUp());
            const QString again = waitUntilShown();
            ASSERT_FALSE(again.isEmpty()) << row().key << " did not bring " << row().name << " up again: " << whatShows();
            ASSERT_TRUE(ready()) << row().name << " stayed busy";
            QThread::msleep(kPauseMs);
            ASSERT_NO_FATAL_FAILURE(expectItHasTheKeyboard(again, "opened after a pause"));
        }
        ASSERT_TRUE(x->key({QLatin1String(answer.key)}));
        if (answer.closes) {
            EXPECT_TRUE(gone()) << answer.key << " left " << row().name << " up";
            ASSERT_NO_FATAL_FAILURE(answerEach(row().after));
        } else
            EXPECT_FALSE(gone()) << answer.key << " closed " << row().name;
    }
    ASSERT_TRUE(shownNow().isEmpty()) << row().name << " is still up after its answers";
    EXPECT_EQ(idInCaption(), id) << "an answer changed the dictation";

    // Typed on at once, the text goes on in the same dictation (after the word a review
    // picked for, left selected, which it would type over).
    if (row().before == Before::SelectAWord) { ASSERT_TRUE(x->key({QStringLiteral("End")})); }
    ASSERT_TRUE(x->type(kAfter));
    if (id.isEmpty()) {
        EXPECT_TRUE(idInCaption().isEmpty()) << "the typing opened a dictation";
        return;
    }
    ASSERT_NO_FATAL_FAILURE(upload(id));
    // The document that went up now, besides those held before the burst: the document, or a
    // review's markup where only that goes up.
    std::map<QString, QStringList> held = uploadsNow();
    QStringList sent = held[id];
    sent.removeIf([&](const QString& name) { return heldBefore[id].contains(name); });
    ASSERT_FALSE(sent.isEmpty()) << "nothing of " << id.toStdString() << " went up";
    std::stable_partition(sent.begin(), sent.end(), [](const QString& name) { return !name.endsWith(QStringLiteral(".Markup.RTF")); });
    const QString stored = plainText(readAll(uploadsOf(id) + QLatin1Char('/') + sent[0]));
    // A review's criterion marks the word it picked for, so only what was typed before it is one
    // run; a panel that only shows leaves the whole burst to the document.
    const QString typedBefore = row().before == Before::SelectAWord       ? kBefore.section(QLatin1Char(' '), 0, 2)
                                : row().keyboard == Keyboard::InTheDocument ? kBefore + kBurst
                                                                            : kBefore;
    const qsizetype before = stored.indexOf(typedBefore), after = stored.indexOf(kAfter);
    EXPECT_GE(before, 0) << "the text typed before the key is lost: " << stored.right(400).toStdString();
    EXPECT_GT(after, before) << "the text typed after the window closed is lost: " << stored.right(400).toStdString();
    // The burst was typed at the window: unless it only shows, none of its words is in the
    // report, wherever it would stand, but as often as the report held it before.
    const int burstsInTheReport = row().keyboard == Keyboard::InTheDocument ? 1 : 0;
    for (const QString& word : kBurst.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        EXPECT_EQ(timesIn(stored, word), timesIn(documentBefore, word) + burstsInTheReport)
            << "\"" << word.toStdString() << "\" in the report: " << stored.right(400).toStdString();
    // No other dictation went up since the burst.
    held.erase(id);
    for (const auto& [other, documents] : held)
        EXPECT_EQ(documents, heldBefore[other]) << other.toStdString() << " went up";
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, EveryWindowRoad, ::testing::ValuesIn(everyWindow()),
                         [](const ::testing::TestParamInfo<WindowRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace roads
