#pragma once
// What the roads of the openers share: the keyboard put in a header field as she puts it
// there, where it is after a window or panel she opened went, and where the letters she typed
// on went: into the field she left, or told, and never into the report.
#include "HeaderGridCellRoad.h"

#include <map>
#include <ostream>

namespace roads {

// Where she puts the keyboard (the report, or a header field), and what her letters then make
// of its text.
struct KeyboardOrigin {
    const char* name;
    const char* field;     // the header field's object name (a pattern); empty for the report
    bool selectsAll;       // clicked, then Ctrl+A: the letters replace the value
    bool readsKeysOnly;    // a date's field: its letters are a date's, the keyboard only is read
    int fromTheEnd = 3;    // the caret's letters before the end of the value (the report's text)
    // Where her letters open a panel that holds them in its box (the Visit's search, the
    // Referring's contact list), its object name; she only clicks into the field.
    const char* lettersOpen = "";
    // A pick list: left with a text none of its entries holds, it takes an entry back by its own rule.
    bool aPickList = false;
    // A header grid's cell, chosen by her click and her letters begun there (`field` is the
    // editor they open over it, the caret after them). A window or panel that takes the
    // keyboard from it takes her text as typed into the field that shows the cell's value
    // (`takenInto`), and the editor stays; its Escape leaves the value to be confirmed, which
    // the header's Reset takes back.
    const char* begunInTheCell = "";
    const char* takenInto = "";
    bool aGridCell() const { return *begunInTheCell; }
    bool inTheReport() const { return !*field; }
    bool onlyClickedInto() const { return readsKeysOnly || *lettersOpen; }
};
inline void PrintTo(const KeyboardOrigin& origin, std::ostream* out) { *out << origin.name; }

inline const KeyboardOrigin kTextOrigin{"Text", "", false, false};
inline const KeyboardOrigin kMrnOrigin{"Mrn", "^txtField11$", true, false};
inline const KeyboardOrigin kPatientNameOrigin{"PatientName", "^txtField10$", false, false};
inline const KeyboardOrigin kSpeakerOrigin{"Speaker", "^txtField20_1$", false, false, 3, "", true};
// A field of the grid's visit, typed into as a plain box.
inline const KeyboardOrigin kLocationOrigin{"Location", "^txtField13$", false, false};
inline const KeyboardOrigin kDateOrigin{"Date", "^DTPicker40$", false, true};
inline const KeyboardOrigin kVisitOrigin{"Visit", "^txtField12$", false, false, 3, "^ctlSearchCriteria$"};
inline const KeyboardOrigin kReferringOrigin{"Referring", "^txtField69$", false, false, 3, "^ctlContacts$"};
// The Location cell of the header grid's chosen visit.
inline const KeyboardOrigin kHeaderGridCellOrigin{.name = "HeaderGridCell", .field = "^txtField13_Grid$", .selectsAll = false, .readsKeysOnly = false,
                                                   .fromTheEnd = 0, .begunInTheCell = kBegunInTheCell, .takenInto = kLocationOrigin.field};

class OpenerKeysRoads : public HeaderGridCellRoad {
protected:
    // True when the keyboard is in the control of that name or in a part of it (a list's line).
    bool keyboardIn(const QString& control) const {
        const QRegularExpression name(control);
        QRect focus, field;
        for (const Shown& widget : shown()) {
            if (widget.type == QLatin1String("focus") && name.match(widget.name).hasMatch()) return true;
            if (widget.type == QLatin1String("focus")) focus = widget.rect;
            else if (name.match(widget.name).hasMatch()) field = widget.rect;
        }
        return !focus.isNull() && field.contains(focus);
    }
    // Every header field's value by its name (a list's is its line's), and the report's text.
    struct Values {
        std::map<QString, QString> fields;
        QString report;
        bool operator==(const Values&) const = default;
    };
    Values valuesNow() const {
        Values values;
        const std::vector<Shown> widgets = shown();
        for (const Shown& widget : widgets) {
            if (widget.type == QLatin1String("word::StoryView")) values.report = widget.caption;
            if (!widget.name.startsWith(QLatin1String("txtField"))) continue;
            if (widget.type == QLatin1String("QLineEdit")) values.fields[widget.name] = widget.caption;
            if (widget.type == QLatin1String("forms::ComboBox"))
                for (const Shown& line : widgets)
                    if (line.type == QLatin1String("QLineEdit") && line.name.isEmpty() && widget.rect.contains(line.rect))
                        values.fields[widget.name] = line.caption;
        }
        return values;
    }
    static QString nameOf(const char* pattern) { return QString::fromLatin1(pattern).remove(QLatin1Char('^')).remove(QLatin1Char('$')); }

    // The keyboard put in the field as she puts it there: a click, then the whole value
    // selected or the caret moved in from its end.
    void putTheKeyboardIn(const KeyboardOrigin& origin) {
        if (origin.inTheReport()) {
            ASSERT_NO_FATAL_FAILURE(clickIntoThePageAwayFromItsMiddle());
            for (int i = 0; i < origin.fromTheEnd; ++i) ASSERT_TRUE(x->key({QStringLiteral("Left")}));
            return;
        }
        if (origin.aGridCell()) {
            ASSERT_NO_FATAL_FAILURE(beginInTheLocationCell(QLatin1String(origin.begunInTheCell)));
            return;
        }
        ASSERT_NO_FATAL_FAILURE(clickOn(QLatin1String(origin.field)));
        ASSERT_TRUE(waitFor([&] { return keyboardIn(QLatin1String(origin.field)); }, 5000))
            << "the click gave " << origin.name << " no keyboard: " << focusName().toStdString();
        if (origin.onlyClickedInto()) return;
        if (origin.selectsAll) {
            ASSERT_TRUE(x->key({QStringLiteral("ctrl+a")}));
            return;
        }
        ASSERT_TRUE(x->key({QStringLiteral("End")}));
        for (int i = 0; i < origin.fromTheEnd; ++i) ASSERT_TRUE(x->key({QStringLiteral("Left")}));
    }
    // The values once the letters typed in the field landed where she left the caret (in a
    // cell, her text begun there also taken into its field as a window took the keyboard).
    static Values typedInto(Values values, const KeyboardOrigin& origin, const QString& letters) {
        if (origin.inTheReport()) {
            // The report's text ends with its last paragraph's mark, read as a space.
            const qsizetype end = QString(values.report).remove(QRegularExpression(QStringLiteral("\\s+$"))).size();
            values.report.insert(end - origin.fromTheEnd, letters);
            return values;
        }
        QString& value = values.fields[nameOf(origin.field)];
        if (origin.aGridCell()) values.fields[nameOf(origin.takenInto)] = value;
        value = origin.selectsAll ? letters : value.insert(value.size() - origin.fromTheEnd, letters);
        return values;
    }
    // The fields that read otherwise than expected, for a failure.
    static std::string changedFields(const Values& now, const Values& expected) {
        std::string changed;
        std::map<QString, QString> all = now.fields;
        all.insert(expected.fields.begin(), expected.fields.end());
        for (const auto& [name, value] : all) {
            const QString read = now.fields.count(name) ? now.fields.at(name) : QStringLiteral("(none)");
            const QString meant = expected.fields.count(name) ? expected.fields.at(name) : QStringLiteral("(none)");
            if (read != meant) changed += " " + name.toStdString() + " reads \"" + read.toStdString() + "\", not \"" + meant.toStdString() + "\";";
        }
        return changed;
    }
    // Where the letters should be, for a failure.
    static std::string textOf(const Values& values, const KeyboardOrigin& origin) {
        return (origin.inTheReport() ? values.report.right(200) : values.fields.count(nameOf(origin.field)) ? values.fields.at(nameOf(origin.field)) : QString())
            .toStdString();
    }
    // The letters landed where she left the keyboard, and nothing else changed; in a date's
    // field, the keyboard is back in it; in a field whose letters open a panel, the panel holds
    // them, and its Escape gives the field the keyboard back.
    void expectBackIn(const KeyboardOrigin& origin, const Values& before, const QString& letters, const std::string& after) {
        if (*origin.lettersOpen) {
            const QString panel = QLatin1String(origin.lettersOpen);
            EXPECT_TRUE(waitFor([&] { return holds(panel, letters); }, 10000))
                << after << ": no " << origin.lettersOpen << " holds \"" << letters.toStdString() << "\": " << whatShows();
            ASSERT_TRUE(x->key({QStringLiteral("Escape")}));
            ASSERT_TRUE(waitFor([&] { return shownAt(panel, {}, 0).isNull(); }, 10000)) << "Escape left " << origin.lettersOpen << " up";
        }
        if (origin.onlyClickedInto()) {
            EXPECT_TRUE(waitFor([&] { return keyboardIn(QLatin1String(origin.field)); }, 5000))
                << after << ": the keyboard is in " << focusName().toStdString() << ", not " << origin.name;
            EXPECT_EQ(valuesNow(), before) << after << ": a value or the report changed";
            return;
        }
        const Values expected = typedInto(before, origin, letters);
        Values now;
        waitFor([&] { return (now = valuesNow()) == expected; }, 5000);
        EXPECT_EQ(textOf(now, origin), textOf(expected, origin)) << after << ": " << origin.name << ", where the letters were typed";
        EXPECT_EQ(now.report.right(200).toStdString(), expected.report.right(200).toStdString()) << after << ": the report's end";
        EXPECT_TRUE(now == expected) << after << ": another value changed:" << changedFields(now, expected);
        // The field's own Escape takes her letters back (the cell's closes its editor, and the
        // header's Reset takes back the value it leaves to be confirmed); in the report, Backspace.
        ASSERT_TRUE(x->key(origin.inTheReport() ? QStringList(letters.size(), QStringLiteral("BackSpace")) : QStringList{QStringLiteral("Escape")}));
        Values unedited = before;
        if (origin.aGridCell()) unedited.fields.erase(nameOf(origin.field));
        ASSERT_TRUE(waitFor([&] { return valuesNow() == unedited; }, 5000)) << "her letters could not be taken back";
        if (origin.aGridCell()) {
            ASSERT_NO_FATAL_FAILURE(resetTheHeader());
            ASSERT_TRUE(waitFor([&] { return valuesNow() == unedited; }, 5000)) << "the header's Reset changed a value";
        }
    }
    // True when the panel or window of that object name shows a control that reads `text`.
    bool holds(const QString& name, const QString& text) const {
        const std::vector<Shown> widgets = shown();
        for (const Shown& around : widgets)
            if (QRegularExpression(name).match(around.name).hasMatch() && !around.rect.isEmpty())
                for (const Shown& control : widgets)
                    if (control.caption == text && control.type != QLatin1String("focus") && around.rect.contains(control.rect)) return true;
        return false;
    }
    // Letters typed where nothing takes them: a notice tells of them, no value has them.
    bool told(const QString& letters, int ms = 5000) const {
        return waitFor([&] { return !shownAt(QStringLiteral("^Not taken .*\"%1\"$").arg(letters), {}, 0).isNull(); }, ms);
    }
    // Five letters of their own for each step, none a key of a window.
    static QString lettersOf(size_t step) {
        static const QString pool = QStringLiteral("bdfghjkmpqrtvwxz");
        QString letters;
        for (size_t i = 0; i < 5; ++i) letters += pool.at(qsizetype((step * 5 + i * 3) % size_t(pool.size())));
        return letters;
    }
};

}  // namespace roads
