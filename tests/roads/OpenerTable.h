#pragma once
// Every opener of the program, read from its own tables: each tool of the tool bar (its menu,
// clicked, and the key its caption names), each entry of the document's File menu, and each key
// of the shortcut template; and what each opens, the road's rows (EveryOpenerRoadTest): a window
// or panel with its exits, or the work it does instead, said. OpenersTest fails naming an
// opener that has no row here, and a row that names no opener of the program.
#include "ExitTable.h"
#include "OpenerControlRows.h"
#include "editor/framer/DSOFramer.h"
#include "editor/toolbar/ToolTable.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <vector>

namespace roads {

// An opener as a person uses it: the key she presses (as xdotool names it) and the menu she
// clicks through, either empty where it has none.
struct Opener {
    QString name;  // the tool's name, "File>" and the entry's text, or "Keys>" and the template's command
    QString key;
    QStringList menu;
    QString refusedInAReview;  // the action a review refuses it as, in a box; empty where it runs there
};

// A key as a caption or the template names it ("Alt+Shift+W", "Alt-S", "Alt+\", "Alt+Shift+!"),
// as xdotool presses it: a character Shift makes by the key she presses with it (a US keyboard's).
inline QString xdotoolKey(const QString& named) {
    static const std::map<QString, QString> symbols = {
        {"\\", "backslash"}, {"!", "1"},     {">", "period"},       {"<", "comma"},        {".", "period"},
        {",", "comma"},      {":", "semicolon"}, {"]", "bracketright"}, {"[", "bracketleft"}, {"?", "slash"},
    };
    QStringList parts = named.split(QRegularExpression(QStringLiteral("[+-](?=.)")));
    QString last = parts.takeLast();
    last = symbols.count(last) ? symbols.at(last) : last.size() == 1 ? last.toLower() : last;
    for (QString& part : parts) part = part.toLower();
    return (parts << last).join(QLatin1Char('+'));
}

// The first key a caption names in its own parentheses ("Get Next Dictation (Alt+N)").
inline QString captionKey(const QString& caption) {
    static const QRegularExpression named(QStringLiteral("\\(\\s*((?:(?:Alt|Ctrl|Shift)[+-])+[^\\s)])\\s*\\)"));
    const QRegularExpressionMatch key = named.match(caption);
    return key.hasMatch() ? xdotoolKey(key.captured(1)) : QString();
}

// A key of the shortcut template, by the word processor's code: the key's own code with 256
// for Shift, 512 for Ctrl and 1024 for Alt.
inline QString templateKey(int code) {
    QStringList parts;
    if (code & 512) parts << QStringLiteral("ctrl");
    if (code & 1024) parts << QStringLiteral("alt");
    if (code & 256) parts << QStringLiteral("shift");
    const int key = code & 0xff;
    parts << (key >= 0x70 && key <= 0x7b ? QStringLiteral("F%1").arg(key - 0x6f) : QString(QChar(key)).toLower());
    return parts.join(QLatin1Char('+'));
}

// Every opener of the program. A strip tool that opens a band's menu is the first step of its
// entries' menus, and a tool with no caption is a gap in the strip: neither is one of its own.
inline std::vector<Opener> programOpeners(const QString& templateKeysFile) {
    using namespace editor::toolbar;
    std::vector<Opener> openers;
    const auto stripCaption = [](qint32 id) -> QString {
        for (qint32 i = 0; i < kToolCount; ++i)
            if (kTools[i].id == id) return QString::fromUtf8(kTools[i].caption);
        return {};
    };
    for (qint32 i = 0; i < kToolCount; ++i) {
        const ToolRow& tool = kTools[i];
        const bool opensABand = std::any_of(kBands, kBands + kBandCount, [&](const BandRow& band) { return band.openedBy == tool.id; });
        if (opensABand || !*tool.caption) continue;
        Opener opener{QString::fromUtf8(tool.name).trimmed(), captionKey(QString::fromUtf8(tool.caption)), {},
                      tool.guard == Guard::None ? QString() : QString::fromUtf8(tool.guardText)};
        for (qint32 b = 0; b < kBandCount; ++b)
            if (QLatin1String(kBands[b].name) == QLatin1String(tool.band) && kBands[b].openedBy)
                opener.menu = QStringList{stripCaption(kBands[b].openedBy), QString::fromUtf8(tool.caption)};
        if (QLatin1String(tool.band) == QLatin1String("qnToolbar")) opener.menu = QStringList{QString::fromUtf8(tool.caption)};
        openers.push_back(opener);
    }
    const auto fileMenuEntry = [&](const char* text) {
        openers.push_back({QStringLiteral("File>") + QLatin1String(text), {}, {QStringLiteral("File"), QLatin1String(text)}, {}});
    };
    for (const editor::DSOFramer::FileMenuItem& item : editor::DSOFramer::kFileMenu) fileMenuEntry(item.text);
    fileMenuEntry(editor::DSOFramer::kFileMenuExit);
    QFile keys(templateKeysFile);
    if (keys.open(QIODevice::ReadOnly))
        for (const QJsonValue binding : QJsonDocument::fromJson(keys.readAll()).array())
            openers.push_back({QStringLiteral("Keys>") + binding[QLatin1String("command")].toString().section(QLatin1Char('.'), -1),
                               templateKey(binding[QLatin1String("keyCode")].toInt()), {}, {}});
    return openers;
}

// The windows and panels the openers open with their exits, beside those of ExitTable.h
// (found there by name); `keys` is the opener's.
inline const std::vector<WindowExit>& openedWindows() {
    static const std::vector<WindowExit> windows = [] {
        std::vector<WindowExit> all = windowsWithTheirExits();
        const std::vector<WindowExit> more = {
            {"AudioPanel", "", "", "^AudioProgressControl$", {"Escape", "alt+5"}},
            {"HeaderSummary", "", "", "^ctlHeaderSummary", {"alt+shift+e"}},
            {"DateRange", "", "^Quillon MT - Enter Date Range$", "^Start Date:$", {"Escape", "alt+l", "wm-close"}, true, true},
            // Its title is not the program's name (it was "Kestrel | Norvane Quillon" in the text): read by its text.
            {"NoHighPriority", "", ".", "^No high priority dictations are currently available", {"Escape", "Return", "click:OK", "wm-close"},
             true, false, true, false, true},
            // A review's dictation was edited: the key shows its tracked changes, no box.
            {"NoTrackChanges", "", "^Quillon MT$", "^This dictation was never edited by the MT\\. No Track changes are available\\.$",
             {"Escape", "Return", "click:OK", "wm-close"}, true, false, false},
            {"Macros", "", "^Macros$", ".", {"Escape", "click:Cancel", "wm-close"}},
            {"CustomizeKeyboard", "", "^Customize Keyboard$", ".", {"Escape", "click:Close", "wm-close"}},
            {"AutoCorrect", "", "^AutoCorrect$", ".", {"Escape", "click:Cancel", "wm-close"}},
            {"WordOptions", "", "^Word Options$", ".", {"Escape", "click:Cancel", "wm-close"}},
            {"NewDocument", "", "^New$", ".", {"Escape", "click:Cancel", "wm-close"}},
            {"Open", "", "^Open$", ".", {"Escape", "click:Cancel", "wm-close"}},
            {"SaveAs", "", "^Save As$", ".", {"Escape", "click:Cancel", "wm-close"}},
            {"Print", "", "^Print$", ".", {"Escape", "click:Cancel", "wm-close"}},
            {"PrintPreview", "", "Print Preview", ".", {"Escape", "wm-close"}},
            // A review's tool in a transcription: a box says the mode has it not.
            {"NotInThisMode", "", "^Quillon MT$", "^'.*' is (not|only) (available|supported)", {"Escape", "Return", "click:OK", "wm-close"}, false, false, false},
            {"SplitBox", "", "^Quillon MT$", "^Do you want to split the highlighted text from the remainder of the dictation and upload it\\?",
             {"alt+n", "Escape", "click:No", "wm-close"}, false, false, false},
            {"NoOnlineTools", "", "^Quillon MT$", "Online Tools", {"Escape", "Return", "click:OK", "wm-close"}, false, false, false},
            // Its resume puts the keyboard in the document, wherever she paused (docs/KEYS.md): left by
            // each exit from the report and a header field by OpenedAndLeftRoadTest.
            {"Paused", "", "^Quillon MT - Paused$", "^Quillon MT is currently paused$", {"alt+r", "click:Resume Editing", "wm-close"}, false, false, false},
        };
        all.insert(all.end(), more.begin(), more.end());
        return all;
    }();
    return windows;
}

inline const WindowExit* openedWindow(const QString& name) {
    for (const WindowExit& window : openedWindows())
        if (QLatin1String(window.name) == name) return &window;
    return nullptr;
}

// The rows of the tools, the document's menus and the shortcut template's keys.
inline const std::vector<OpenerRow>& toolRows() {
    static const char* const kReviewsOwn = "moves to a pending reason of the review; in a transcription it does nothing, no box";
    static const char* const kOpensABand = "opens its band's menu: each entry of it is a row of its own, walked through the menu";
    static const char* const kDoesItsWork = "does its work in the document or the audio, no window";
    static const char* const kDesktop = "opens in the desktop's own browser or viewer, no window of the program";
    static const std::vector<OpenerRow> rows = {
        // The strip's tools that open the bands.
        {"AudioMenuBtn", "", kOpensABand}, {"EditMenuBtn", "", kOpensABand}, {"DictationMenuBtn", "", kOpensABand},
        {"UtilitiesMenu", "", kOpensABand}, {"Help", "", kOpensABand}, {"Macros", "", kOpensABand},
        {"QAReviewMenu", "", kOpensABand}, {"PendingReasonMenu", "", kOpensABand},
        // The strip.
        {"PlaySilentPartsN", "", kDoesItsWork}, {"PlaySilentPartsR", "", kDoesItsWork},
        {"SplitDictation", "SplitBox"},
        {"Uploadcurrenttranscriptionandc", "", "the upload's question of a dictation not heard, then a new dictation made at the servlet (OpenedAndLeftRoadTest)"},
        {"Createnewdocumentwithnodictated", "", "makes a dictation at the servlet; Get Next's box, which comes with its answer, asks to close the one open (OpenedAndLeftRoadTest)"},
        {"MoveCursorToQA", "NotInThisMode"},
        {"Record Macro", "", "without the word processor's trust of its macro projects (a demo's) a long box of the steps to it; with it the word processor's Record Macro dialog"}, {"StopMacro", "", "hidden until a recording starts"},
        // Audio.
        {"Play", "", kDoesItsWork}, {"Pause", "", kDoesItsWork}, {"RewindToBegin", "", kDoesItsWork}, {"Rewind", "", kDoesItsWork},
        {"FastForward", "", kDoesItsWork}, {"ShowAudionProgress", "AudioPanel"}, {"AdjustVolume", "AudioPanel"},
        {"AdjustAudioSpeed", "AudioPanel"},
        // Editing.
        {"InsertColon", "", kDoesItsWork}, {"InsertPeriod", "", kDoesItsWork}, {"InsertComma", "", kDoesItsWork},
        {"Capitalize", "", kDoesItsWork}, {"Lowercase", "", kDoesItsWork}, {"MoveTextCursor", "", kDoesItsWork},
        {"MoveVoiceCursor", "", kDoesItsWork}, {"InsertContact", "ContactList"}, {"InsertTemplate", "TemplateList"},
        // Dictations.
        {"ViewWorkQueue", "WorkQueue"}, {"GetNextDictation", "NextBox"}, {"Uploadcurrentdictationandgetnext", "NotHeardBox"},
        {"UploadCurrentDictation", "NotHeardBox"}, {"ShowAmendmentDialog", "LinkSearch"}, {"RetriveHighpriority", "NoHighPriority"},
        {"ShowInstructions", "", "the road's dictation has no MT instructions: no panel (EveryWindow's ctlMTInstruction row on 111; PanelToggleKeys' NoInstructions)"},
        {"ShowInstructuionsDialog", "", "opens only for a dictation with instructions (EveryWindow's frmInstructions row)"},
        {"HideInstructions", "", "hidden: the shown panel's own tool, the same key as ShowInstructions"},
        // Utilities.
        {"AddPending", "PendingNote"}, {"TranscriptionMetrics", "DateRange"}, {"QuillonMTOption", "Options"},
        {"SearchforDictation", "", kDesktop}, {"OnlineTools", "NoOnlineTools"},
        {"PauseQuillon", "Paused", "", true},
        // Help.
        {"QuillonMTHelp", "Help"}, {"AboutQuillonMT", "About"}, {"QuillonMTUserGuide", "", kDesktop}, {"FeatureNotes", "", kDesktop},
        {"ReportProblem", "ProblemReport"}, {"DownloadMicrosoftDebugger", "", kDesktop}, {"Training", "", kDesktop},
        {"QAReviewTraining", "", kDesktop},
        // Word Tools.
        {"RunorEditMacro", "Macros"}, {"CustomizeKeyboard", "CustomizeKeyboard"}, {"AutoCorrect", "AutoCorrect"},
        {"WordOptions", "WordOptions"}, {"ToggleTrackChanges", "NoTrackChanges"},
        // The review's and the pending reasons' bands, hidden in a transcription; their keys say so.
        {"Add In-text Error", "NotInThisMode", "", true}, {"Add Error in Grid Only", "NotInThisMode", "", true},
        {"Move Cursor to Grid", "NotInThisMode", "", true}, {"Add Comment to Last Error", "NotInThisMode", "", true},
        {"Highlight Next Revision", "NotInThisMode", "", true}, {"Highlight Previous Revision", "NotInThisMode", "", true},
        {"Undo Selected Revision", "NotInThisMode", "", true}, {"Toggle Displayed Revisions", "NotInThisMode", "", true},
        {"Highlight Next Error", "NotInThisMode", "", true}, {"Hightlight Previous Error", "NotInThisMode", "", true},
        {"Toggle MT Review Display", "NotInThisMode", "", true}, {"Toggle 100% Grade", "NotInThisMode", "", true},
        {"Revise Grading Score", "NotInThisMode", "", true}, {"Add In-text Pending Reason", "NotInThisMode", "", true},
        {"Add Pending Reason in Grid Only", "NotInThisMode", "", true}, {"Move Cursor to Pending Reason Grid", "NotInThisMode", "", true},
        {"Add Comment to Last Pending Reason", "NotInThisMode", "", true}, {"Highlight Next Pending Reason", "", kReviewsOwn},
        {"Hightlight Previous Pending Reason", "", kReviewsOwn}, {"Toggle Pending Reason Display", "NotInThisMode", "", true},
        {"Resolve Selected Pending Reason", "NotInThisMode", "", true},
        // The document's File menu.
        {"File>New", "NewDocument"}, {"File>Open...", "Open"}, {"File>Close", "CloseTheDocumentBox"},
        {"File>Save", "", "saves the document where it is, no window (Ctrl+S: OpenedAndLeftRoadTest)"}, {"File>Save As...", "SaveAs"}, {"File>Print...", "Print"},
        {"File>Print Preview", "PrintPreview"}, {"File>Exit", "CloseTheDocumentBox"},
        // The shortcut template.
        {"Keys>Play", "", kDoesItsWork}, {"Keys>Pause", "", kDoesItsWork}, {"Keys>Rewind", "", kDoesItsWork},
        {"Keys>FastForward", "", kDoesItsWork}, {"Keys>Reset", "", kDoesItsWork}, {"Keys>SelectCurrentWalRecord", "", kDoesItsWork},
        {"Keys>TogglePlaySilence", "", kDoesItsWork}, {"Keys>ToggleTrackChanges", "NoTrackChanges"},
        {"Keys>SendAltE", "", "moves the keyboard to the header and back (HeaderFieldKeyRoadTest)"}, {"Keys>SendAltC", "ContactList"},
        {"Keys>ShowHeaderSummary", "HeaderSummary"}, {"Keys>SetAudioSpeedNormal", "", kDoesItsWork},
    };
    return rows;
}

// Every row: the tools' and the controls'.
inline const std::vector<OpenerRow>& openerRows() {
    static const std::vector<OpenerRow> rows = [] {
        std::vector<OpenerRow> all = toolRows();
        all.insert(all.end(), controlRows().begin(), controlRows().end());
        return all;
    }();
    return rows;
}

// The rows of that opener's name (a name the tools and the template share has one each).
inline std::vector<const OpenerRow*> rowsOf(const QString& opener) {
    std::vector<const OpenerRow*> rows;
    for (const OpenerRow& row : openerRows())
        if (QLatin1String(row.opener) == opener) rows.push_back(&row);
    return rows;
}

// A text the rows point at, kept for the run.
inline const char* keptText(const QString& text) {
    static std::deque<QByteArray> texts;
    return texts.emplace_back(text.toUtf8()).constData();
}

// The box a review answers a tool it refuses with, in place of its window.
inline WindowExit refusedInAReview(const Opener& opener) {
    const QString shows = QStringLiteral("^This action \\(%1\\) is disabled").arg(QRegularExpression::escape(opener.refusedInAReview));
    return {"RefusedInAReview", "", "^Quillon MT$", keptText(shows), {"Escape", "Return", "click:OK", "wm-close"}};
}

// A header field's, where the keyboard is in the header (its grid's cell among them).
inline bool isAHeaderOrigin(Origin origin) { return origin != Origin::Text && !isAReviewOrigin(origin); }
// A key the header keeps for itself: Alt+Shift and a digit goes to a column of its grid.
inline bool theHeaderKeeps(const QString& key) { return QRegularExpression(QStringLiteral("^alt\\+shift\\+[0-9]$")).match(key).hasMatch(); }

// The road's rows from the origin: each opener that opens a window or panel there, by its key
// and by its menu, that EveryExit (ExitTable.h) does not open so already. The first way is left
// by each exit, the letters typed on at once after it (read with it in one batch), and typed
// after its key at once too where the window is one of its own and comes without the servlet's
// answer; every way is also left by its first exit with the letters typed on at 60 ms while the
// editor runs.
inline std::vector<ExitRow> openerExits(Origin origin, const QString& templateKeysFile) {
    std::vector<ExitRow> rows;
    for (const Opener& opener : programOpeners(templateKeysFile))
        for (const OpenerRow* row : rowsOf(opener.name)) {
            if (!*row->window) continue;
            // A window the road does not know is told, named, by Openers' check of the rows;
            // its row is left out here so that the road's binary still lists its tests.
            const WindowExit* opened = openedWindow(QLatin1String(row->window));
            if (!opened) continue;
            std::optional<WindowExit> window = asFrom(*opened, origin);
            if (isAReviewOrigin(origin)) window = opener.refusedInAReview.isEmpty() ? inAReview(*window, origin) : refusedInAReview(opener);
            if (!window || !opensFrom(*window, origin)) continue;
            QStringList ways;
            if (!opener.key.isEmpty() && !(isAHeaderOrigin(origin) && theHeaderKeeps(opener.key))) ways << opener.key;
            // The review's bands are hidden in a transcription, and their keys not.
            if (!opener.menu.isEmpty() && QLatin1String(row->window) != QLatin1String("NotInThisMode")) ways << QString(kMenu) + opener.menu.join(QLatin1Char('>'));
            if (row->sharesItsRun) ways = ways.mid(0, 1);
            bool first = true;
            for (const QString& way : ways) {
                const auto known = [&](const WindowExit& other) {
                    return QLatin1String(other.name) == QLatin1String(row->window) && QLatin1String(other.keys) == way;
                };
                if (std::any_of(windowsWithTheirExits().begin(), windowsWithTheirExits().end(), known)) continue;
                const char* keys = keptText(way);
                const char* name = keptText(QStringLiteral("%1 (%2)").arg(QLatin1String(window->name), opener.name));
                ExitRow one{origin, name, keys, window->title, window->shows, window->exits.front()};
                if (first && !row->sharesItsRun && lettersTypedOnAtOnceAreKeptOut(*window, way)) {
                    ExitRow atOnce = one;
                    atOnce.atOnce = true;
                    rows.push_back(atOnce);
                }
                if (first && row->sharesItsRun) rows.push_back(one);
                if (first && !row->sharesItsRun)
                    for (const char* exit : window->exits) {
                        one.exit = exit;
                        rows.push_back(one);
                    }
                one.exit = window->exits.front();
                one.paced = true;
                if (!row->sharesItsRun) rows.push_back(one);
                first = false;
            }
        }
    return rows;
}

}  // namespace roads
