#pragma once
// The road that leaves a window by an exit from an origin and reads where the letters typed on
// went (ExitTable.h's rows): the keyboard put at the origin as a person puts it there, the
// window opened by its key or its menu, left, and the document, the header, the grid and the
// servlet read. EveryExitRoadTest and EveryOpenerRoadTest walk their rows with it.
#include "ExitTable.h"
#include "HeaderGridCellRoad.h"

#include <algorithm>
#include <map>
#include <optional>
#include <gtest/gtest.h>

namespace roads {

inline void PrintTo(Origin origin, std::ostream* out) {
    static const char* const names[] = {"Text", "Mrn", "PatientName", "Visit", "Date", "Speaker", "HeaderGridCell", "Referring", "Grid", "Grid9", "Picker", "Picker9"};
    *out << names[int(origin)];
}


// The word the document ends with, typed once: the caret is put three letters before its end.
const QString kLastWord = QStringLiteral(" Kestrel");
const QString kProcedureDateField = QStringLiteral("^DTPicker40$");
const QString kSpeakerField = QStringLiteral("^txtField20_1$");
const QString kReferringField = QStringLiteral("^txtField69$");
constexpr int kLettersFromTheEnd = 3;

// The document's RTF as expected, byte for byte; else where it first differs, with what stands
// around there on each side.
inline ::testing::AssertionResult sameRtf(const QByteArray& now, const QByteArray& expected) {
    if (expected.isEmpty()) return ::testing::AssertionFailure() << "the editor wrote no RTF of the document";
    if (now == expected) return ::testing::AssertionSuccess();
    qsizetype at = 0;
    while (at < now.size() && at < expected.size() && now[at] == expected[at]) ++at;
    const qsizetype from = std::max<qsizetype>(0, at - 80);
    return ::testing::AssertionFailure() << "the document's RTF (" << now.size() << " bytes, " << expected.size()
                                         << " expected) differs from byte " << at << ":\n  expected ..." << expected.mid(from, 200).toStdString()
                                         << "\n  now      ..." << now.mid(from, 200).toStdString();
}

// What stands in `now` that is not in `before`, where `now` is `before` with one stretch put in
// at one place; nothing where anything else changed.
template <class Text>
std::optional<Text> putIn(const Text& before, const Text& now) {
    qsizetype head = 0;
    while (head < before.size() && head < now.size() && before[head] == now[head]) ++head;
    qsizetype tail = 0;
    while (tail < before.size() - head && tail < now.size() - head && before[before.size() - 1 - tail] == now[now.size() - 1 - tail]) ++tail;
    if (head + tail != before.size()) return std::nullopt;
    return now.mid(head, now.size() - head - tail);
}

// The editor stopped while it lives, so that the keys sent meanwhile are read in one go.
class HeldStill {
public:
    HeldStill() : m_editor(editorProcess()) {
        if (m_editor && ::kill(m_editor, SIGSTOP) != 0) m_editor = 0;
    }
    ~HeldStill() {
        if (m_editor) ::kill(m_editor, SIGCONT);
    }
    HeldStill(const HeldStill&) = delete;
    HeldStill& operator=(const HeldStill&) = delete;
    bool held() const { return m_editor != 0; }

private:
    pid_t m_editor;
};

// What the review's origins begin with: the name begun in the picker's line, the caret
// before its last letter.
const QString kBegunName = QStringLiteral("xy");

// The road's steps, from the origin its test names.
class ExitRoad : public HeaderGridCellRoad {
protected:
    virtual Origin origin() const = 0;
    QString id() const { return isAReviewOrigin(origin()) ? QLatin1String(reviewDeskOf(origin()).id) : QStringLiteral("101"); }

    // The program started for the origin with its dictation open: in the text the last word
    // typed; a review's origins with one grade, in the grid and marked in the text.
    void openTheOriginsDictation() {
        if (isAReviewOrigin(origin())) {
            ASSERT_NO_FATAL_FAILURE(startTheProgram(QLatin1String(reviewDeskOf(origin()).role), QStringLiteral("states")));
        } else {
            ASSERT_NO_FATAL_FAILURE(startTheProgram());
        }
        ASSERT_EQ(getNext(), id());
        if (origin() == Origin::Text) { ASSERT_NO_FATAL_FAILURE(typeAtTheEnd(kLastWord)); }
        if (isAReviewOrigin(origin())) {
            ASSERT_NO_FATAL_FAILURE(clickIntoTheDocument());
            ASSERT_NO_FATAL_FAILURE(gradeTheSelectionAs(QStringLiteral("Misspelled word")));
            ASSERT_TRUE(waitFor([&] { return errorRows().size() == 1; }, 10000)) << errorRows().join(", ").toStdString();
        }
    }

    // What a person sees that the letters must not change, and where they must go.
    struct Seen {
        QString document;                  // the document's text
        QByteArray rtf;                    // the document's RTF, as it would be saved
        std::map<QString, QString> fields; // every header field's value, by its name
        QStringList stored;                // the documents the servlet holds of the dictation
        QStringList rows;                  // a review's grading grid's rows
        QString origin;                    // what a review's origin holds (see reviewOriginText)
    };
    Seen seenNow() const {
        Seen seen;
        const ShownWithTheDocument now = shownWithTheDocument();
        seen.rtf = now.rtf;
        for (const Shown& widget : now.widgets) {
            if (widget.type == QLatin1String("word::StoryView")) seen.document = widget.caption;
            if (widget.name.startsWith(QLatin1String("txtField")) && widget.type == QLatin1String("QLineEdit"))
                seen.fields[widget.name] = widget.caption;
            // A list's text is its line's, which has no name of its own.
            if (widget.name.startsWith(QLatin1String("txtField")) && widget.type == QLatin1String("forms::ComboBox"))
                for (const Shown& line : now.widgets)
                    if (line.type == QLatin1String("QLineEdit") && line.name.isEmpty() && widget.rect.contains(line.rect))
                        seen.fields[widget.name] = line.caption;
        }
        seen.stored = uploadedRtf(id());
        if (isAReviewOrigin(origin())) {
            seen.rows = errorRows();
            seen.origin = reviewOriginText();
        }
        return seen;
    }
    // The text of the line the keyboard is in at a review's origin: the picker's line, or a
    // cell of the grid being typed into, after the row's own text ("Misspelled word | : abc");
    // empty when there is none.
    QString reviewOriginText() const {
        const std::vector<Shown> widgets = shown();
        const QRect grid = gradingGridOf(widgets);
        QString picker;
        for (const Shown& widget : widgets)
            if (widget.name == QLatin1String("SmartCombobox") && widget.type != QLatin1String("shownwindow")) picker = widget.window;
        for (const Shown& widget : widgets) {
            // The grid's cell is typed into in the line its delegate makes (a line edit's kind).
            if (!widget.type.endsWith(QLatin1String("LineEdit"))) continue;
            if (isAPickerOrigin(origin()) && widget.window == picker) return widget.caption;
            if (isAPickerOrigin(origin()) || !grid.contains(widget.rect.center())) continue;
            for (const Shown& row : widgets)
                if (row.type == QLatin1String("row") && row.rect.contains(widget.rect.center()))
                    return row.caption + QStringLiteral(": ") + widget.caption;
        }
        return {};
    }
    bool gridHasTheKeyboard(int ms) const { return !shownAt(QStringLiteral("^KeyboardSideFrame$"), {}, ms).isNull(); }
    // True when the keyboard is in the control of that name or in a part of it (the date's line).
    bool keyboardIn(const QString& control) const {
        const std::vector<Shown> widgets = shown();
        QRect focus, field;
        for (const Shown& widget : widgets) {
            if (widget.type == QLatin1String("focus") && widget.name == control) return true;
            if (widget.type == QLatin1String("focus")) focus = widget.rect;
            if (widget.name == control && widget.type != QLatin1String("focus")) field = widget.rect;
        }
        return !focus.isNull() && field.contains(focus);
    }
    static QString fieldName(const QString& pattern) { return QString(pattern).remove(QLatin1Char('^')).remove(QLatin1Char('$')); }

    // The keyboard put at the origin, as a person puts it there; the control it is in then.
    QString putTheKeyboardAtTheOrigin() {
        // She types into a field once its caret shows there.
        const auto clickInto = [&](const QString& field) {
            EXPECT_NO_FATAL_FAILURE(clickOn(field));
            EXPECT_TRUE(waitFor([&] { return keyboardIn(fieldName(field)); }, 5000))
                << "the click gave " << fieldName(field).toStdString() << " no keyboard: " << focusName().toStdString();
        };
        switch (origin()) {
        case Origin::Text:
            EXPECT_NO_FATAL_FAILURE(clickIntoThePageAwayFromItsMiddle());
            EXPECT_TRUE(x->key({QStringLiteral("ctrl+End")}));
            for (int i = 0; i < kLettersFromTheEnd; ++i) EXPECT_TRUE(x->key({QStringLiteral("Left")}));
            return {};
        case Origin::Mrn:
            clickInto(kMrnField);
            EXPECT_TRUE(x->key({QStringLiteral("ctrl+a")}));
            return fieldName(kMrnField);
        case Origin::PatientName:
        case Origin::Speaker: {
            const QString field = origin() == Origin::Speaker ? kSpeakerField : kPatientNameField;
            clickInto(field);
            EXPECT_TRUE(x->key({QStringLiteral("End")}));
            for (int i = 0; i < kLettersFromTheEnd; ++i) EXPECT_TRUE(x->key({QStringLiteral("Left")}));
            return fieldName(field);
        }
        case Origin::HeaderGridCell:
            EXPECT_NO_FATAL_FAILURE(beginInTheLocationCell(QLatin1String(kBegunInTheCell)));
            return kLocationCellEditor;
        case Origin::Visit:
            // Any key there but Tab, Shift, F3 and Escape opens the search: she only clicks.
            clickInto(kVisitField);
            return fieldName(kVisitField);
        case Origin::Referring:
            // A letter there opens the contact list: she only clicks.
            clickInto(kReferringField);
            return fieldName(kReferringField);
        case Origin::Date:
            clickInto(kProcedureDateField);
            return fieldName(kProcedureDateField);
        case Origin::Grid:
        case Origin::Grid9:
            EXPECT_NO_FATAL_FAILURE(clickIntoThePageAwayFromItsMiddle());
            EXPECT_TRUE(x->key({QStringLiteral("alt+shift+q")}));
            EXPECT_TRUE(gridHasTheKeyboard(10000)) << "Alt+Shift+Q gave the grid no keyboard";
            return {};
        case Origin::Picker:
        case Origin::Picker9:
            EXPECT_NO_FATAL_FAILURE(clickIntoThePageAwayFromItsMiddle());
            EXPECT_TRUE(x->key({QStringLiteral("alt+backslash")}));
            EXPECT_FALSE(shownAt(QStringLiteral("^SmartCombobox$"), {}, 10000).isNull()) << "no criteria picker";
            EXPECT_TRUE(x->type(kBegunName));
            EXPECT_TRUE(x->key({QStringLiteral("Left")}));
            EXPECT_TRUE(waitFor([&] { return reviewOriginText() == kBegunName; }, 5000)) << "the picker's line reads " << reviewOriginText().toStdString();
            return {};
        }
        return {};
    }
    // What the letters make of the origin's text: put in at the caret, or over the selection.
    QString typedAtTheOrigin(const QString& before, const QString& letters) const {
        // The MRN's value is selected; in the cell's editor the caret is after her text begun.
        if (origin() == Origin::Mrn) return letters;
        if (origin() == Origin::HeaderGridCell) return before + letters;
        if (isAPickerOrigin(origin())) return before.left(before.size() - 1) + letters + before.right(1);
        // The page's text ends with its last paragraph's mark, read as a space.
        const qsizetype end = QString(before).remove(QRegularExpression(QStringLiteral("\\s+$"))).size();
        const qsizetype at = end - kLettersFromTheEnd;
        return before.left(at) + letters + before.mid(at);
    }
    // The same in the document's RTF. Typed text takes the format of the character before
    // the caret and, where typing is tracked, goes on with the revision her typing of the last
    // word began (one author's typing on is one revision): the letters stand inside the last
    // word's run, as its letters are written there.
    static QByteArray typedIntoTheRtf(QByteArray rtf, const QString& letters) {
        const QByteArray word = kLastWord.trimmed().toLatin1();
        return rtf.insert(rtf.lastIndexOf(word) + word.size() - kLettersFromTheEnd, letters.toLatin1());
    }

    // The row's window, shown: the main window for a panel of it, else the window of its
    // title that reads what it shows; empty when it does not show.
    QString shownNow(const ExitRow& row) const {
        if (*row.title == 0) return shownAt(QLatin1String(row.shows), {}, 0).isNull() ? QString() : window;
        // Of the windows of its title (a box's over the window it came from), the one that reads it.
        for (QStringList besides = {window};;) {
            const QString box = x->waitForWindow(QLatin1String(row.title), 0, besides);
            if (box.isEmpty() || reads(box, QRegularExpression(QLatin1String(row.shows)))) return box;
            besides << box;
        }
    }

    // The middle of the button a click exit names, in the window it leaves (its caption as she
    // reads it, the Alt letter's mark and its capital aside); none for a key.
    std::optional<QPoint> buttonToClick(const QString& exit, const QString& in) const {
        if (!isAClick(exit)) return std::nullopt;
        const QString caption = clickedCaption(exit);
        for (const Shown& widget : shown())
            if (widget.window == in && widget.type.endsWith(QLatin1String("Button")) && !widget.rect.isEmpty() &&
                QString(widget.caption).remove(QLatin1Char('&')).compare(caption, Qt::CaseInsensitive) == 0)
                return widget.rect.center();
        ADD_FAILURE() << "no button " << caption.toStdString() << " shows: " << whatShows();
        return QPoint();
    }
    bool press(const QString& exit, const std::optional<QPoint>& button, const QString& in) const {
        if (exit == kWindowManagersClose) return x->closeByTheWindowManager(in);
        return button ? x->click(*button) : x->key({exit});
    }
    // The exit and the letters she types on at once. The window manager's close is not held
    // still: her first letter goes the moment the window unmaps, before the program has given
    // the keyboard back.
    bool pressAndTypeOn(const QString& exit, const std::optional<QPoint>& button, const QString& in, const QString& letters) const {
        if (exit == kWindowManagersClose) return x->closeByTheWindowManagerTypingOn(in, letters);
        return (exit.isEmpty() || press(exit, button, in)) && x->type(letters, 60);
    }

    // Five letters of their own for each row, none a key of a window.
    static QString lettersOf(size_t row) {
        static const QString pool = QStringLiteral("bdfghjkmpqrtvwxz");
        QString letters;
        for (size_t i = 0; i < 5; ++i) letters += pool.at(qsizetype((row * 5 + i * 3) % size_t(pool.size())));
        return letters;
    }

    void leave(const ExitRow& row, size_t index) {
        SCOPED_TRACE(std::string(row.name) + " by " + row.keys + (row.opensNothing ? ", which opens nothing here" : " left by ") + row.exit +
                     (row.atOnce ? ", typed on at once" : "") +
                     (row.paced ? ", typed on at 60 ms" : ""));
        if (*row.misspelt && !seenNow().document.contains(QLatin1String(row.misspelt).trimmed())) {
            ASSERT_NO_FATAL_FAILURE(typeAtTheEnd(QLatin1String(row.misspelt) + kLastWord));
        }
        const QString control = putTheKeyboardAtTheOrigin();
        if (HasFatalFailure()) return;
        const Seen before = seenNow();
        const QString letters = lettersOf(index);
        // A key that opens nothing is pressed where an exit would be, the letters typed on with it.
        if (!row.opensNothing) {
            std::optional<HeldStill> still;
            if (row.atOnce) still.emplace();
            if (still) { ASSERT_TRUE(still->held()) << "the editor could not be held still"; }
            if (isFromAMenu(QLatin1String(row.keys))) {
                ASSERT_NO_FATAL_FAILURE(pickFromTheMenu(menuPath(QLatin1String(row.keys))));
            } else {
                ASSERT_TRUE(row.typed ? x->type(QLatin1String(row.keys), 60) : x->key({QLatin1String(row.keys)}));
            }
            if (*row.then) { ASSERT_TRUE(x->key({QLatin1String(row.then)})); }
            if (row.atOnce) { ASSERT_TRUE(x->type(letters, 60)); }
        }
        if (*row.page) { ASSERT_NO_FATAL_FAILURE(followTheFirstLinkOf(QLatin1String(row.page))); }
        if (*row.searched) {
            ASSERT_FALSE(shownAt(QLatin1String(row.under), {}, 20000).isNull()) << row.keys << " brought up no " << row.under << ": " << whatShows();
            QThread::msleep(XSession::kReadingMs);
            ASSERT_TRUE(x->type(QLatin1String(row.searched), 60));
            ASSERT_TRUE(x->key({QStringLiteral("Return")}));
        }
        QString shown = window;
        if (!row.opensNothing) {
            ASSERT_TRUE(waitFor([&] { return !(shown = shownNow(row)).isEmpty(); }, 20000))
                << row.keys << " brought up no " << row.name << ": " << whatShows();
        }
        if (shown != window) { ASSERT_TRUE(x->activate(shown)) << row.name << " did not take the keyboard: " << whatShows(); }
        // Typed on past the window she opened, before she could see it: kept out of it and
        // out of the origin, and told.
        if (row.atOnce) { ASSERT_NO_FATAL_FAILURE(expectKeptOutAndTold(row, letters, before)); }
        QThread::msleep(XSession::kReadingMs);
        if (row.keptFirst) { ASSERT_NO_FATAL_FAILURE(expectKeptOutAndToldThere(shown, letters)); }
        if (*row.passesOn) { ASSERT_NO_FATAL_FAILURE(expectTheNextWordUnchangedByAReturnTypedOn(row, shown)); }
        const qsizetype requestsBeforeTheExit = loggedSoFar().size();
        // The key that leaves last (the exit, or No at the box that comes after it) and the
        // letters typed on at once after it are read in one batch, the editor held still from
        // before the key until the letters are sent: the letters were typed at the window the
        // key closes, which is hidden when they are read.
        QString last = QLatin1String(row.opensNothing ? row.keys : row.exit);
        if (*row.followedBy) {
            if (*row.exit) {
                ASSERT_TRUE(press(last, buttonToClick(last, shown), shown));
            }
            ASSERT_NO_FATAL_FAILURE(readTheBox(QStringLiteral("^Quillon MT$"), QLatin1String(row.followedBy)));
            last = QStringLiteral("alt+n");
        }
        // In a field whose letters open a panel, what she types there; after a window that
        // leaves one under it with the keyboard, typed once that has gone. Where that one only
        // shows a text, her letters typed on at once are kept out there, whatever the origin.
        const std::optional<PanelItsLettersOpen> panel = panelItsLettersOpen(origin());
        const QString typedOn = readsTheKeyboardOnly(origin()) ? QString() : panel && *panel->typed ? QLatin1String(panel->typed) : letters;
        const QString typedAtOnce = row.keptUnder ? letters : typedOn;
        const bool typedOnAtOnce = !typedAtOnce.isEmpty() && (row.keptUnder || !(panel && *row.under));
        const bool theOriginTakesThemAtOnce = typedOnAtOnce && !row.keptUnder;
        const qsizetype openedBefore = panel && *panel->openedBy ? tracedTimes(QLatin1String(panel->openedBy)) : 0;
        {
            // Held still, the editor writes no map: the button is found before.
            const std::optional<QPoint> button = buttonToClick(last, shown);
            std::optional<HeldStill> still;
            if (!last.isEmpty() && last != kWindowManagersClose && typedOnAtOnce && !row.paced) still.emplace();
            if (still) { ASSERT_TRUE(still->held()) << "the editor could not be held still"; }
            if (typedOnAtOnce) {
                ASSERT_TRUE(pressAndTypeOn(last, button, shown, typedAtOnce));  // at once, as she goes on
            } else {
                ASSERT_TRUE(last.isEmpty() || press(last, button, shown));
            }
        }
        // The panel holds them, and its key gives the field the keyboard back, its value as it
        // was. (Read before the row's window has gone: it may be the panel the exit left.)
        const auto readInThePanel = [&] {
            const QString opened = QLatin1String(panel->panel), holdsThem = QStringLiteral("^%1$").arg(typedOn);
            EXPECT_TRUE(waitFor([&] { return !shownAt(opened, {}, 0).isNull() && !shownAt(holdsThem, QStringLiteral("QLineEdit"), 0).isNull(); }, 10000))
                << "no " << panel->panel << " holds what she typed on, \"" << typedOn.toStdString() << "\": " << whatShows();
            if (*panel->openedBy) {
                EXPECT_TRUE(waitFor([&] { return tracedTimes(QLatin1String(panel->openedBy)) > openedBefore; }, 5000))
                    << "her letters did not open " << panel->panel << ": they went into the one " << row.exit << " left standing";
            }
            EXPECT_TRUE(x->key({QLatin1String(panel->leftBy)}));
            EXPECT_TRUE(waitFor([&] { return shownAt(opened, {}, 0).isNull(); }, 10000)) << panel->leftBy << " left " << panel->panel << " up";
        };
        if (panel && theOriginTakesThemAtOnce) readInThePanel();
        if (*row.exit) { EXPECT_TRUE(waitFor([&] { return shownNow(row).isEmpty(); }, 10000)) << row.exit << " left " << row.name << " up"; }
        if (row.opensNothing) { EXPECT_TRUE(shownNow(row).isEmpty()) << row.keys << " opened " << row.name << " here"; }
        if (*row.under) {
            EXPECT_FALSE(shownAt(QLatin1String(row.under), {}, 2000).isNull()) << row.exit << " at " << row.name << " also closed what it came from";
            // Typed at a text it only shows: kept out and told; she leaves it and types them
            // again. (Its text is a document view too: the origin is read once it has gone.)
            if (row.keptUnder) { EXPECT_TRUE(told(letters)) << "no notice tells of the letters typed at " << row.under << ": " << whatShows(); }
            if (*row.searched) {
                const QString box = QStringLiteral("^%1%2$").arg(QLatin1String(row.searched), letters);
                EXPECT_FALSE(shownAt(box, QStringLiteral("QLineEdit"), 5000).isNull()) << "the letters are not in " << row.under << "'s box after "
                                                                                     << row.searched << ": " << whatShows();
            }
            EXPECT_TRUE(x->key({QLatin1String(row.underExit)}));
            EXPECT_TRUE(waitFor([&] { return shownAt(QLatin1String(row.under), {}, 0).isNull(); }, 10000)) << row.underExit << " left " << row.under << " up";
            if ((row.keptUnder || *row.searched) && !panel && !typedOn.isEmpty()) { EXPECT_TRUE(x->type(typedOn, 60)); }
        }

        if (panel && !theOriginTakesThemAtOnce) {
            EXPECT_TRUE(x->type(typedOn, 60));
            readInThePanel();
        }
        // Where her letters are not the field's text, the keyboard is read back in it.
        if (readsTheKeyboardOnly(origin()) || panel) {
            EXPECT_TRUE(waitFor([&] { return keyboardIn(control); }, 3000))
                << "the keyboard is in " << focusName().toStdString() << ", not " << control.toStdString();
        }
        Seen expected = before;
        if (*row.changes) {
            const QStringList change = QString::fromLatin1(row.changes).split(QLatin1Char('>'));
            expected.document.replace(expected.document.indexOf(change[0]), change[0].size(), change[1]);
            expected.rtf.replace(expected.rtf.indexOf(change[0].toLatin1()), change[0].size(), change[1].toLatin1());
        }
        expected.fields = takenFromTheCell(expected.fields);
        QString untyped = expected.document;
        if (origin() == Origin::Text) {
            expected.document = typedAtTheOrigin(untyped, letters);
            expected.rtf = typedIntoTheRtf(expected.rtf, letters);
        } else if (isAPickerOrigin(origin()))
            expected.origin = typedAtTheOrigin(before.origin, letters);
        else if (isAReviewOrigin(origin()))
            expected.origin = before.rows.value(0) + QStringLiteral(": ") + letters;  // the cell typed over, on the row she left
        else if (!readsTheKeyboardOnly(origin()) && !panel)
            expected.fields[control] = typedAtTheOrigin(before.fields.count(control) ? before.fields.at(control) : QString(), letters);
        // A pick adds its row, and its mark to the text: the picks road reads where.
        const auto picked = [&](const Seen& now) { return row.addsARow && now.rows.size() == before.rows.size() + 1; };
        // What the exit put in at the caret, the letters at its end: read without them.
        const auto putInAtTheCaret = [&](const Seen& now) -> std::optional<QString> {
            const std::optional<QString> put = *row.putsIn ? putIn(untyped, now.document) : std::nullopt;
            // From a field her letters are the field's: the report holds what the exit put in alone.
            if (put && origin() != Origin::Text) return put;
            if (!put || !put->endsWith(letters) || now.document != typedAtTheOrigin(untyped, *put)) return std::nullopt;
            return put->chopped(letters.size());
        };
        Seen now;
        waitFor([&] {
            now = seenNow();
            return (picked(now) || putInAtTheCaret(now) || (now.document == expected.document && now.rtf == expected.rtf && now.rows == expected.rows)) &&
                   now.fields == expected.fields &&
                   now.origin == expected.origin;
        }, 5000);
        if (row.addsARow) {
            EXPECT_TRUE(picked(now)) << "the pick added no row: " << now.rows.join(QStringLiteral(", ")).toStdString();
            // Its mark is the only change: one stretch put in, naming the criterion picked.
            QStringList added = now.rows;
            for (const QString& kept : before.rows) added.removeOne(kept);
            const QByteArray criterion = added.value(0).section(QStringLiteral(" | "), 0, 0).toLatin1();
            const std::optional<QByteArray> mark = putIn(before.rtf, now.rtf);
            EXPECT_TRUE(mark && !criterion.isEmpty() && mark->contains(criterion))
                << "the pick of " << criterion.toStdString() << " changed more than its mark: " << sameRtf(now.rtf, before.rtf).message();
        } else if (*row.putsIn) {
            const std::optional<QString> put = putInAtTheCaret(now);
            EXPECT_TRUE(put && put->contains(QRegularExpression(QLatin1String(row.putsIn))))
                << "the exit and the letters did not put in " << row.putsIn << " and then the letters at the caret: the text ends "
                << now.document.right(200).toStdString() << "; " << whatShows();
            // From a field the report had no typing of hers yet: what the exit put in opens its
            // table of revisions too, so only its text is read there.
            if (origin() == Origin::Text) { EXPECT_TRUE(putIn(before.rtf, now.rtf)) << "more changed than what was put in: " << sameRtf(now.rtf, before.rtf).message(); }
            if (put) untyped = origin() == Origin::Text ? typedAtTheOrigin(untyped, *put) : now.document;
        } else {
            EXPECT_EQ(now.document.right(200).toStdString(), expected.document.right(200).toStdString()) << "the document's text at its end";
            EXPECT_TRUE(sameRtf(now.rtf, expected.rtf));
            EXPECT_EQ(now.rows, expected.rows) << "the grid's rows";
        }
        EXPECT_EQ(now.origin.toStdString(), expected.origin.toStdString()) << "where the letters went";
        for (const auto& [name, value] : expected.fields)
            EXPECT_EQ(now.fields[name].toStdString(), value.toStdString()) << "header field " << name.toStdString();
        EXPECT_EQ(now.stored, before.stored) << "the servlet holds another document of " << id().toStdString();
        QStringList sent;
        for (const QUrlQuery& request : loggedSoFar().mid(requestsBeforeTheExit)) sent << request.toString().left(120);
        EXPECT_TRUE(sent.isEmpty()) << "the exit and the letters sent the servlet: " << sent.join(QStringLiteral("; ")).toStdString();
        EXPECT_EQ(idInCaption(), id()) << "the dictation changed";
        // The field's own Escape takes its value back (the cell's closes its editor too), so
        // that no upload's box asks of it; in the text Backspace takes the letters back, so that
        // the spelling check meets no word of them.
        if (origin() == Origin::Mrn || origin() == Origin::PatientName || origin() == Origin::Speaker || origin() == Origin::HeaderGridCell) {
            ASSERT_TRUE(x->key({QStringLiteral("Escape")}));
            // The cell's Escape closes its editor and shows its value back, but leaves Location to
            // be confirmed at the upload: the header's Reset takes it back whole.
            std::map<QString, QString> unedited = before.fields;
            if (origin() == Origin::HeaderGridCell) {
                unedited.erase(kLocationCellEditor);
                ASSERT_TRUE(waitFor([&] { return seenNow().fields == unedited; }, 5000)) << "Escape left the cell's editor";
                ASSERT_NO_FATAL_FAILURE(resetTheHeader());
            }
            ASSERT_TRUE(waitFor([&] { return seenNow().fields == unedited; }, 5000)) << "Escape did not take the value back";
        }
        // The cell's Escape takes its edit back; the picker's closes it with nothing picked.
        if (isAReviewOrigin(origin())) {
            ASSERT_TRUE(x->key({QStringLiteral("Escape")}));
            ASSERT_TRUE(waitFor([&] { return seenNow().origin.isEmpty(); }, 5000)) << "Escape left " << seenNow().origin.toStdString();
        }
        if (origin() == Origin::Text) {
            ASSERT_TRUE(x->key(QStringList(letters.size(), QStringLiteral("BackSpace"))));
            ASSERT_TRUE(waitFor([&] { return seenNow().document == untyped; }, 5000)) << "Backspace did not take the letters back";
        }
    }

    // How often the editor's trace holds `text` now.
    qsizetype tracedTimes(const QString& text) const {
        qsizetype times = 0;
        for (const QFileInfo& log : QDir(appFolder() + QStringLiteral("/Logs")).entryInfoList({QStringLiteral("*.log")}, QDir::Files))
            times += readAll(log.filePath()).count(text.toUtf8());
        return times;
    }

    // Letters typed where nothing takes them: a notice tells of them, and neither the document
    // nor a header field has them.
    bool told(const QString& letters) const {
        return waitFor([&] { return !shownAt(QStringLiteral("^Not taken .*\"%1\"$").arg(letters), {}, 0).isNull(); }, 5000);
    }
    void expectKeptOutAndTold(const ExitRow& row, const QString& letters, const Seen& before) const {
        EXPECT_TRUE(told(letters)) << "no notice tells of the letters typed at " << row.name << ": " << whatShows();
        const Seen now = seenNow();
        EXPECT_EQ(now.document.right(200).toStdString(), before.document.right(200).toStdString()) << "the letters reached the document";
        EXPECT_TRUE(sameRtf(now.rtf, before.rtf)) << "the letters changed the document";
        EXPECT_EQ(now.fields, takenFromTheCell(before.fields)) << "the letters reached a header field";
    }
    // The fields once her key went (its Alt or Ctrl) or a window took the keyboard: from the
    // cell, with her text begun there as typed into the field that shows its value, the editor
    // staying with it.
    std::map<QString, QString> takenFromTheCell(std::map<QString, QString> fields) const {
        if (origin() == Origin::HeaderGridCell) fields[kLocationField] = fields[kLocationCellEditor];
        return fields;
    }

    // What every row left, read at the servlet after one upload for them all: the report as
    // the editor shows it, and every header value as it showed them from the start (no update
    // of a value: each row's letters were taken back where they landed).
    void expectTheUploadToHoldWhatShows() {
        // Read without their spaces: the file's paragraph marks are no spaces.
        const QRegularExpression spaces(QStringLiteral("\\s+"));
        const QString shownReport = seenNow().document.remove(spaces);
        ASSERT_NO_FATAL_FAILURE(clickIntoThePageAwayFromItsMiddle());
        ASSERT_NO_FATAL_FAILURE(uploadByKey());
        const QString stored = storedDocument(id()).remove(spaces);
        EXPECT_TRUE(stored.contains(shownReport)) << "the servlet holds another report than shows:\n  shown  " << shownReport.toStdString()
                                                  << "\n  stored " << stored.toStdString();
        EXPECT_TRUE(loggedSoFar(222, id()).isEmpty()) << "a header value went up changed: "
                                                         << loggedSoFar(222, id()).value(0).toString().left(300).toStdString();
        EXPECT_FALSE(QFile::exists(queueFile(id(), QStringLiteral("headerUpdate.xml"))))
            << readAll(queueFile(id(), QStringLiteral("headerUpdate.xml"))).toStdString();
    }

    // Every window the program showed (its own list) is the window of a row, or one on the way:
    // a box by its title and what it reads (the list's window column), a picker or a panel by
    // its name, each other by its title.
    void expectARowForEveryWindowShown(const std::vector<ExitRow>& rows) const {
        for (const Shown& one : shown()) {
            const bool panel = one.type == QLatin1String("shownpanel");
            if ((!panel && one.type != QLatin1String("shownwindow")) || onTheWayToTheRows(one.name, one.window)) continue;
            const bool hasARow = std::any_of(rows.begin(), rows.end(), [&](const ExitRow& row) {
                if (row.opensNothing) return false;
                const QRegularExpression shows(QLatin1String(row.shows));
                // A panel's row names it, or the row of a window opened from it.
                if (panel) return (!*row.title && shows.match(one.name).hasMatch()) || (*row.under && QRegularExpression(QLatin1String(row.under)).match(one.name).hasMatch());
                // A picker's row has no title: it names the picker itself.
                if (!*row.title) return one.window.isEmpty() && shows.match(one.name).hasMatch();
                return QRegularExpression(QLatin1String(row.title)).match(one.caption).hasMatch() &&
                       (one.window.isEmpty() || shows.match(one.window).hasMatch());
            });
            EXPECT_TRUE(hasARow) << "the program showed a " << (panel ? "panel" : "window") << " the road has no row for: " << one.name.toStdString() << " \""
                                 << one.caption.toStdString() << "\" " << one.window.toStdString();
        }
    }

    // The tool bar's menu (or the menu bar's) and its entry, each clicked as she sees it.
    void pickFromTheMenu(const QStringList& path) {
        const QString first = QStringLiteral("^%1$").arg(QRegularExpression::escape(path.front()));
        const bool onTheToolBar = !shownAt(first, QStringLiteral("QToolButton"), 0).isNull();
        ASSERT_NO_FATAL_FAILURE(clickOn(first, onTheToolBar ? QStringLiteral("QToolButton") : QStringLiteral("menuitem")));
        for (const QString& entry : path.mid(1))
            ASSERT_NO_FATAL_FAILURE(clickOn(QStringLiteral("^%1$").arg(QRegularExpression::escape(entry)), QStringLiteral("menuitem")));
    }

    // The page the row's keys opened, once it has come: Return on its first link, reached by
    // Tab from its top.
    void followTheFirstLinkOf(const QString& page) {
        ASSERT_FALSE(shownAt(page, QStringLiteral("QLineEdit"), 60000).isNull()) << "the page never came: " << whatShows();
        ASSERT_NO_FATAL_FAILURE(pressThePagesControl(1));
    }

    // Letters and Return typed at a window that takes none, after a pause: kept out of it and
    // told along its own foot, the window and the document as they were.
    void expectKeptOutAndToldThere(const QString& shown, const QString& letters) {
        const QByteArray document = seenNow().rtf;
        ASSERT_TRUE(x->type(letters, 60));
        ASSERT_TRUE(x->key({QStringLiteral("Return")}));
        const QRegularExpression told(QStringLiteral("^Not taken .*\"%1\\[Return\\]\"$").arg(letters));
        EXPECT_TRUE(waitFor([&] {
            for (const Shown& widget : this->shown())
                if (widget.name == QLatin1String("lblNotTaken") && widget.window == shown && told.match(widget.caption).hasMatch()) return true;
            return false;
        }, 5000)) << "no notice in the window tells of the letters and the Return: " << whatShows();
        EXPECT_TRUE(sameRtf(seenNow().rtf, document)) << "the keys changed the document";
    }
    // The key that passes the first word, and Return typed on at once: the next word shows in
    // its place, and the Return, meant for what she thought would come, is kept out and told.
    void expectTheNextWordUnchangedByAReturnTypedOn(const ExitRow& row, const QString& shown) {
        const QByteArray document = seenNow().rtf;
        ASSERT_TRUE(x->key({QLatin1String(row.passesOn), QStringLiteral("Return")}));
        EXPECT_TRUE(waitFor([&] { return reads(shown, QRegularExpression(QLatin1String(kMisspeltShown))); }, 5000))
            << "the next word did not show: " << whatShows();
        EXPECT_FALSE(shownAt(QStringLiteral("^Not taken \\(typed while \"Spelling and Grammar\" was up\\): \"\\[Return\\]\""), {}, 5000).isNull())
            << "the Return typed on was not told: " << whatShows();
        QThread::msleep(XSession::kReadingMs);
        EXPECT_TRUE(sameRtf(seenNow().rtf, document)) << "the Return typed on changed the next word";
    }
};

}  // namespace roads
