#pragma once
// A road of openers beside the rows' tables: what her click or key opens (a window, a panel, a
// menu, or only a notice), perhaps worked in first (a question it asks answered, a window it
// opens left), then left by an exit, her letters typed on at once after it and read where she
// had put the keyboard before (OpenerKeysRoads.h).
#include "ExitTable.h"
#include "OpenerKeysRoads.h"

#include <cstdlib>
#include <limits>
#include <optional>

namespace roads {

struct Opened {
    const char* name;
    // The menu opened with the mouse (a tool bar button or a menu bar's) and its entry, or a
    // control by its object name (a pattern, begun by ^); with `key` and none, the key alone
    // opens it, and with neither, the field's own menu (the report's), opened by her right click.
    QStringList path;
    const char* shows;  // the window's title, or what the panel, menu or notice shows (a pattern)
    // "pick" picks the path's entry; a key ("Escape"), "wm-close", "aside" (a click on the
    // label beside the field, which takes no keyboard), a button clicked ("click:Cancel"), or "none"
    // (the opener did its work and left nothing to leave).
    QStringList exits;
    bool aWindow;       // shows a window of its own (its title in `shows`)
    bool fromAList = true;  // tried from the Speaker's list too, whose open list the click closes first
    // The keys (as xdotool names them, apart by a space) that open it or, with a path, that
    // bring up what she then clicks; read in one batch.
    QString key = {};
    // Typed into it before the exit, what she then presses or clicks there (as an exit), and
    // the question or window that brings up (its title or what it reads), left by `answer`.
    QString typed = {};
    QStringList then = {};
    const char* asks = "";
    const char* answer = "";
    bool staysShown = false;  // what it shows (a notice) stays after the exit
    // Tried from a header grid cell too: not a question of a value changed (the header's Reset
    // after each step there leaves none changed to ask of), nor a box's own menu (the cell's
    // editor keeps her text through its own, CellEditorsOwnMenuRoad).
    bool fromACell = true;
};

class OpenedAndLeftRoad : public OpenerKeysRoads {
protected:
    static constexpr QLatin1String kAside{"aside"};
    // The middle of the shown button or menu entry of that caption (its Alt letter's mark aside),
    // or of the control of that object name (a pattern, begun by ^), in that window or any; a
    // step of a menu's path is a tool's or a menu's entry, never a window's button.
    QPoint captioned(const QString& caption, const QString& window = {}, bool aMenusStep = false) const {
        const QRegularExpression named(caption.startsWith(QLatin1Char('^')) ? caption : QString());
        const auto opens = [&](const QString& type) {
            return type == QLatin1String("QToolButton") || type == QLatin1String("menuitem") || (!aMenusStep && type.endsWith(QLatin1String("Button")));
        };
        for (const Shown& widget : shown())
            if ((window.isEmpty() || widget.window == window) && !widget.rect.isEmpty() && (opens(widget.type) || !named.pattern().isEmpty()) &&
                (named.pattern().isEmpty() ? QString(widget.caption).remove(QLatin1Char('&')).trimmed().compare(caption, Qt::CaseInsensitive) == 0
                                           : named.match(widget.name).hasMatch()))
                return widget.rect.center();
        return {};
    }

    // The window showing that pattern (its title, or the box's text), or none.
    QString windowShowing(const char* shows, int ms) const {
        const QString byTitle = x->waitForWindow(QLatin1String(shows), ms, {window});
        if (!byTitle.isEmpty()) return byTitle;
        for (const Shown& widget : shown())
            if (QRegularExpression(QLatin1String(shows)).match(widget.caption).hasMatch()) return widget.window;
        return {};
    }

    // Her right click in the report, past the end of its last line: the caret moves there, to the
    // text's end, as a word processor's does, and her letters land there.
    static constexpr KeyboardOrigin kTheReportsEnd{"TheReportsEnd", "", false, false, 0};
    static bool rightClicked(const Opened& opened) { return opened.key.isEmpty() && opened.path.isEmpty(); }
    static const KeyboardOrigin& landing(const KeyboardOrigin& origin, const Opened& opened) {
        return origin.inTheReport() && rightClicked(opened) ? kTheReportsEnd : origin;
    }

    void open(const KeyboardOrigin& origin, const Opened& opened) {
        if (origin.inTheReport() && rightClicked(opened)) {
            const QRect page = shownAt(QString(), QStringLiteral("word::StoryView"));
            ASSERT_FALSE(page.isNull()) << "no document shows";
            ASSERT_TRUE(x->click(page.bottomRight() - QPoint(40, 40), XSession::Button::Right));
            return;
        }
        if (rightClicked(opened)) {
            ASSERT_NO_FATAL_FAILURE(clickOn(QLatin1String(origin.field), {}, XSession::Button::Right));
            return;
        }
        if (!opened.key.isEmpty()) { ASSERT_TRUE(x->key(opened.key.split(QLatin1Char(' ')))); }
        // A menu is left open at its entry, which an exit may pick; a window's path is walked.
        for (const QString& step : opened.aWindow ? opened.path : opened.path.mid(0, 1)) {
            QPoint opener;
            ASSERT_TRUE(waitFor([&] { return !(opener = captioned(step, {}, true)).isNull(); }, 10000)) << "no " << step.toStdString() << " shows: " << whatShows();
            ASSERT_TRUE(x->click(opener));
        }
    }

    // A click on the label beside the control (its own, or the one above it; a grid cell's,
    // the header's nearest), which takes no keyboard: the one ending nearest the control's left
    // edge, on its line or above it.
    void clickTheLabelBeside(const Shown& control) {
        QRect label;
        int nearest = std::numeric_limits<int>::max();
        for (const Shown& widget : shown()) {
            const int middle = widget.rect.center().y();
            if (widget.type != QLatin1String("QLabel") || widget.caption.isEmpty() || widget.window != control.window || widget.rect.isEmpty() ||
                widget.rect.right() > control.rect.right() || middle > control.rect.bottom())
                continue;
            const int away = std::abs(widget.rect.right() - control.rect.left()) + std::abs(middle - control.rect.center().y());
            if (away < nearest) {
                nearest = away;
                label = widget.rect;
            }
        }
        ASSERT_FALSE(label.isNull()) << "no label beside " << control.name.toStdString() << ": " << whatShows();
        ASSERT_TRUE(x->click(label.center()));
    }
    // The shown control of that object name (a pattern), not its mark of the keyboard.
    std::optional<Shown> shownControl(const QString& name) const {
        const QRegularExpression named(name);
        for (const Shown& widget : shown())
            if (named.match(widget.name).hasMatch() && widget.type != QLatin1String("focus") && !widget.rect.isEmpty()) return widget;
        return std::nullopt;
    }

    // A key, a button clicked ("click:" and its caption) in that window or any, the window
    // manager's close of that window, or a click on the label beside the origin's field.
    void press(const QString& what, const QString& window, const KeyboardOrigin& origin) {
        if (what == kWindowManagersClose) {
            ASSERT_TRUE(x->closeByTheWindowManager(window));
        } else if (what == kAside) {
            const std::optional<Shown> field = shownControl(QLatin1String(origin.field));
            ASSERT_TRUE(field) << "no " << origin.field << " shows: " << whatShows();
            ASSERT_NO_FATAL_FAILURE(clickTheLabelBeside(*field));
        } else if (isAClick(what)) {
            const QPoint button = captioned(clickedCaption(what), window);
            ASSERT_FALSE(button.isNull()) << "no button " << what.toStdString() << ": " << whatShows();
            ASSERT_TRUE(x->click(button));
        } else if (what != QLatin1String("none")) {
            ASSERT_TRUE(x->key({what}));
        }
    }

    // What she presses or clicks there, and the question or window that brings up, once she
    // can read it: its window.
    void bringUpWhatItAsks(const Opened& opened, const KeyboardOrigin& origin, QString& asks) {
        for (const QString& step : opened.then) ASSERT_NO_FATAL_FAILURE(press(step, {}, origin));
        ASSERT_TRUE(waitFor([&] { return !(asks = windowShowing(opened.asks, 0)).isEmpty(); }, 20000))
            << opened.then.join(QLatin1Char(' ')).toStdString() << " brought up no " << opened.asks << ": " << whatShows();
        QThread::msleep(XSession::kReadingMs);
    }

    // What she does in it before she leaves it: her words typed, what she presses or clicks
    // there, and her answer to the window that brings up.
    void workIn(const Opened& opened, const KeyboardOrigin& origin) {
        if (!opened.typed.isEmpty()) { ASSERT_TRUE(x->type(opened.typed, 60)); }
        if (opened.then.isEmpty()) return;
        QString asks;
        ASSERT_NO_FATAL_FAILURE(bringUpWhatItAsks(opened, origin, asks));
        ASSERT_NO_FATAL_FAILURE(press(QLatin1String(opened.answer), asks, origin));
        ASSERT_TRUE(waitFor([&] { return windowShowing(opened.asks, 0).isEmpty(); }, 10000)) << opened.answer << " left " << opened.asks << " up";
        QThread::msleep(XSession::kReadingMs);
    }

    // Opened from there, shown once she can read it: `window`, its window (none for a panel or
    // a menu).
    void openToRead(const KeyboardOrigin& origin, const Opened& opened, QString& window) {
        ASSERT_NO_FATAL_FAILURE(open(origin, opened));
        if (opened.aWindow) {
            window = x->waitForWindow(QLatin1String(opened.shows), 20000, {this->window});
            ASSERT_FALSE(window.isEmpty()) << opened.name << " brought up no window: " << whatShows();
        } else if (*opened.shows) {
            ASSERT_FALSE(shownAt(QLatin1String(opened.shows)).isNull()) << opened.name << " shows nothing: " << whatShows();
        }
        QThread::msleep(XSession::kReadingMs);
    }

    void leave(const KeyboardOrigin& origin, const Opened& opened, const QString& exit, size_t step) {
        const std::string after = std::string(opened.name) + " left by " + exit.toStdString();
        SCOPED_TRACE(after);
        ASSERT_NO_FATAL_FAILURE(putTheKeyboardIn(origin));
        const Values before = valuesNow();
        QString window;
        ASSERT_NO_FATAL_FAILURE(openToRead(origin, opened, window));
        ASSERT_NO_FATAL_FAILURE(workIn(opened, origin));
        // What she did inside left it standing, for its exit to leave.
        if (exit != QLatin1String("none") && *opened.shows) {
            ASSERT_TRUE(opened.aWindow ? !x->waitForWindow(QLatin1String(opened.shows), 0, {this->window}).isEmpty()
                                       : !shownAt(QLatin1String(opened.shows), {}, 0).isNull())
                << opened.answer << " in it left " << opened.name << " too: " << whatShows();
        }
        ASSERT_NO_FATAL_FAILURE(leaveBy(exit, origin, opened, window, before, step, after));
    }

    // What she opened (its window; none for a panel or a menu) left by that exit, her letters
    // typed on at once, and read where she had put the keyboard (`before`, her values then).
    void leaveBy(const QString& exit, const KeyboardOrigin& origin, const Opened& opened, const QString& window, const Values& before, size_t step,
                 const std::string& after) {
        // The panel her letters in the field open is the one the row showed: she sees it go first.
        const bool herLettersOpenItAgain = !opened.aWindow && *origin.lettersOpen && !shownAt(QLatin1String(origin.lettersOpen), {}, 0).isNull();
        const QString letters = lettersOf(step);
        // The window manager's close, her first letter typed the moment the window goes.
        const bool typedAsItGoes = exit == kWindowManagersClose && !origin.readsKeysOnly;
        if (exit == QLatin1String("pick")) {
            const QPoint entry = captioned(opened.path.back());
            ASSERT_FALSE(entry.isNull()) << "no entry " << opened.path.back().toStdString();
            ASSERT_TRUE(x->click(entry));
        } else if (typedAsItGoes) {
            ASSERT_TRUE(x->closeByTheWindowManagerTypingOn(window, letters)) << "the window manager's close left " << opened.name << " up";
        } else {
            ASSERT_NO_FATAL_FAILURE(press(exit, window, origin));
        }
        if (herLettersOpenItAgain) {
            ASSERT_TRUE(waitFor([&] { return shownAt(QLatin1String(opened.shows), {}, 0).isNull(); }, 10000)) << opened.name << " still shows";
        }
        // At once, as she goes on (at the window manager's close, as the window went); a date
        // takes no letter of hers, but a key gives a field back a keyboard a pick's work kept
        // (Shift, which changes nothing).
        if (origin.readsKeysOnly) {
            ASSERT_TRUE(x->key({QStringLiteral("shift")}));
        } else if (!typedAsItGoes) {
            ASSERT_TRUE(x->type(letters, 60));
        }
        if (opened.aWindow) {
            ASSERT_TRUE(closed(QLatin1String(opened.shows))) << exit.toStdString() << " left " << opened.name << " up";
        } else if (*opened.shows && !opened.staysShown && !herLettersOpenItAgain) {
            ASSERT_TRUE(waitFor([&] { return shownAt(QLatin1String(opened.shows), {}, 0).isNull(); }, 10000)) << opened.name << " still shows";
        }
        ASSERT_NO_FATAL_FAILURE(expectBackIn(landing(origin, opened), before, letters, after));
    }

    // The MRN changed by a digit at its end (Patient Name, where the keyboard is put in the MRN,
    // whose Escape would take the change back), so that the header's Reset asks before it resets.
    void changeTheMrn(const KeyboardOrigin& origin = kTextOrigin) {
        ASSERT_NO_FATAL_FAILURE(clickOn(QLatin1String(origin.field == kMrnOrigin.field ? kPatientNameOrigin.field : kMrnOrigin.field)));
        ASSERT_TRUE(x->key({QStringLiteral("End")}));
        ASSERT_TRUE(x->type(QStringLiteral("9")));
    }

    // Each exit of each, from that origin.
    void leaveEach(const KeyboardOrigin& origin, const std::vector<Opened>& all) {
        size_t step = 0;
        for (const Opened& opened : all) {
            if ((!opened.fromAList && origin.field == kSpeakerOrigin.field) || (!opened.fromACell && origin.aGridCell())) continue;
            for (const QString& exit : opened.exits) ASSERT_NO_FATAL_FAILURE(leave(origin, opened, exit, step++));
        }
    }
};

}  // namespace roads
