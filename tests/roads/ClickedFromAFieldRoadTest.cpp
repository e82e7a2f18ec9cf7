// What her click opens from a header field, with no window of its own or in the header's place:
// a menu opened with the mouse and left by Escape, File > Save picked, the field's own menu
// opened by her right click and left by Escape or a click aside, the header's Help and Search
// buttons and their window or panel left by each exit; the pause, left by the window manager from
// the date, resumes in the report. The keyboard is back in the field
// with its caret and selection, and the letters typed on at once land there, never in the report
// nor on the button she clicked.
#include "OpenerKeysRoads.h"

#include <gtest/gtest.h>

namespace roads {
namespace {

struct Clicked {
    const char* name;
    // The menu opened with the mouse (a tool bar button or a menu bar's) and its entry, or the
    // header's button by name; none: the field's own menu, opened by her right click on it.
    QStringList path;
    const char* shows;  // the window's title, or what the panel or menu shows (a pattern)
    // "pick" picks the path's entry; "Escape", "wm-close", "aside" (a click on the field's label,
    // which takes no keyboard) or a button's caption.
    QStringList exits;
    bool aWindow;       // shows a window of its own (its title in `shows`)
    bool fromAList = true;  // tried from the Speaker's list too, whose open list the click closes first
};

const std::vector<Clicked>& clickedFromAField() {
    static const std::vector<Clicked> clicked = {
        {"FileMenu", {"File", "Save"}, "^Save As\\.\\.\\.$", {"Escape", "pick"}, false},
        {"WordToolsMenu", {"Word Tools"}, "^AutoCorrect\\.\\.\\.$", {"Escape"}, false},
        {"FieldsOwnMenu", {}, "^Select All\\b", {"Escape", "aside"}, false},
        {"HeaderHelp", {"^cmdHelp"}, "^Quillon MT Help$", {"Escape", "Close", "wm-close"}, true},
        {"HeaderSearch", {"^cmdSearch"}, "^Cance&L$", {"Escape", "Cancel"}, false, false},
    };
    return clicked;
}

class ClickedFromAFieldRoad : public OpenerKeysRoads, public ::testing::WithParamInterface<KeyboardOrigin> {
protected:
    // The middle of the shown button or menu entry of that caption (its Alt letter's mark aside),
    // or of that object name (a pattern, begun by ^), in that window or any.
    QPoint captioned(const QString& caption, const QString& window = {}) const {
        const QRegularExpression named(caption.startsWith(QLatin1Char('^')) ? caption : QString());
        for (const Shown& widget : shown())
            if ((window.isEmpty() || widget.window == window) && !widget.rect.isEmpty() &&
                (widget.type.endsWith(QLatin1String("Button")) || widget.type == QLatin1String("menuitem")) &&
                (named.pattern().isEmpty() ? QString(widget.caption).remove(QLatin1Char('&')).compare(caption, Qt::CaseInsensitive) == 0
                                           : named.match(widget.name).hasMatch()))
                return widget.rect.center();
        return {};
    }

    void leave(const Clicked& clicked, const QString& exit, size_t step) {
        const std::string after = std::string(clicked.name) + " left by " + exit.toStdString();
        SCOPED_TRACE(after);
        const KeyboardOrigin& origin = GetParam();
        ASSERT_NO_FATAL_FAILURE(putTheKeyboardIn(origin));
        const Values before = valuesNow();
        if (clicked.path.isEmpty()) {
            ASSERT_NO_FATAL_FAILURE(clickOn(QLatin1String(origin.field), {}, XSession::Button::Right));
        } else {
            const QPoint opener = captioned(clicked.path.front());
            ASSERT_FALSE(opener.isNull()) << "no " << clicked.path.front().toStdString() << " shows: " << whatShows();
            ASSERT_TRUE(x->click(opener));
        }
        QString window;
        if (clicked.aWindow) {
            window = x->waitForWindow(QLatin1String(clicked.shows), 20000, {this->window});
            ASSERT_FALSE(window.isEmpty()) << clicked.name << " brought up no window: " << whatShows();
        } else {
            ASSERT_FALSE(shownAt(QLatin1String(clicked.shows)).isNull()) << clicked.name << " shows nothing: " << whatShows();
        }
        QThread::msleep(XSession::kReadingMs);
        const QString letters = lettersOf(step);
        if (exit == QLatin1String("pick")) {
            const QPoint entry = captioned(clicked.path.back());
            ASSERT_FALSE(entry.isNull()) << "no entry " << clicked.path.back().toStdString();
            ASSERT_TRUE(x->click(entry));
        } else if (exit == QLatin1String("wm-close")) {
            ASSERT_TRUE(x->closeByTheWindowManager(window));
        } else if (exit == QLatin1String("Escape")) {
            ASSERT_TRUE(x->key({exit}));
        } else if (exit == QLatin1String("aside")) {
            const QString label = nameOf(origin.field).replace(QLatin1String("txt"), QLatin1String("lbl")).remove(QRegularExpression(QStringLiteral("_\\d+$")));
            ASSERT_NO_FATAL_FAILURE(clickOn(QLatin1Char('^') + label + QLatin1Char('$'), QStringLiteral("QLabel")));
        } else {
            const QPoint button = captioned(exit, window);
            ASSERT_FALSE(button.isNull()) << "no button " << exit.toStdString() << ": " << whatShows();
            ASSERT_TRUE(x->click(button));
        }
        if (!origin.readsKeysOnly) { ASSERT_TRUE(x->type(letters, 60)); }  // at once, as she goes on
        if (clicked.aWindow) {
            ASSERT_TRUE(closed(QLatin1String(clicked.shows))) << exit.toStdString() << " left " << clicked.name << " up";
        } else {
            ASSERT_TRUE(waitFor([&] { return shownAt(QLatin1String(clicked.shows), {}, 0).isNull(); }, 10000)) << clicked.name << " still shows";
        }
        ASSERT_NO_FATAL_FAILURE(expectBackIn(origin, before, letters, after));
    }
};

TEST_P(ClickedFromAFieldRoad, EachExitGivesTheFieldBackItsKeyboard) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_EQ(getNext(), QStringLiteral("101"));
    size_t step = 0;
    for (const Clicked& clicked : clickedFromAField()) {
        if (!clicked.fromAList && GetParam().field == kSpeakerOrigin.field) continue;
        for (const QString& exit : clicked.exits) ASSERT_NO_FATAL_FAILURE(leave(clicked, exit, step++));
    }
}

// Pause, clicked in the tool bar's Utilities menu from the date's field and left by the window
// manager's close: the main window is back with the keyboard in the document at the caret it
// had, wherever she paused, and the letters she types at once land there.
class PauseFromAFieldRoad : public OpenerKeysRoads {};

TEST_F(PauseFromAFieldRoad, TheWindowManagersCloseResumesWithHerLettersAtTheDocumentsCaret) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_EQ(getNext(), QStringLiteral("101"));
    const QString paused = QStringLiteral("^Quillon MT - Paused$");
    for (size_t step = 0; step < 4; ++step) {
        SCOPED_TRACE(step);
        ASSERT_NO_FATAL_FAILURE(putTheKeyboardIn(kTextOrigin));
        const Values before = valuesNow();
        ASSERT_NO_FATAL_FAILURE(putTheKeyboardIn(kDateOrigin));
        ASSERT_NO_FATAL_FAILURE(clickOn(QStringLiteral("^Utilities$"), QStringLiteral("QToolButton")));
        ASSERT_NO_FATAL_FAILURE(clickOn(QStringLiteral("^Pause Quillon and Transcription Timer"), QStringLiteral("menuitem")));
        const QString pause = x->waitForWindow(paused, 20000, {window});
        ASSERT_FALSE(pause.isEmpty()) << "no pause: " << whatShows();
        QThread::msleep(XSession::kReadingMs);
        ASSERT_TRUE(x->closeByTheWindowManager(pause));
        const QString letters = lettersOf(step);
        ASSERT_TRUE(x->type(letters, 60));  // at once, as she goes on
        ASSERT_TRUE(closed(paused)) << "the window manager's close left the pause up";
        ASSERT_NO_FATAL_FAILURE(expectBackIn(kTextOrigin, before, letters, "the pause left by the window manager"));
    }
}

std::string originName(const ::testing::TestParamInfo<KeyboardOrigin>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(FromTheHeader, ClickedFromAFieldRoad, ::testing::Values(kMrnOrigin, kPatientNameOrigin, kSpeakerOrigin), originName);

}  // namespace
}  // namespace roads
