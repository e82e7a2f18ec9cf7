// The summary-log texts of the productivity events.
#include "Internal.h"
#include "modAppTrace.h"
#include "platform/runtime/Convert.h"

#include <QHash>
#include <optional>

namespace modAppTrace {
using namespace detail;

namespace {
struct EventText {
    qint32 value;
    QString before;
    QString after;
    bool withText;
};

// Events whose text is fixed or wraps the caller's text; the others are told in code.
const QHash<qint32, EventText>& fixedTexts() {
    static const QHash<qint32, EventText> table = [] {
        const EventText rows[] = {
        {2, QStringLiteral("Initial value of \"Play Silences\": "), QStringLiteral(""), true},
        {3, QStringLiteral("Initial audio speed for document: "), QStringLiteral("% of normal speed."), true},
        {7, QStringLiteral("Set \"PlaySilences\" = "), QStringLiteral(""), true},
        {8, QStringLiteral("Entered header editor."), QStringLiteral(""), false},
        {9, QStringLiteral("Left header editor"), QStringLiteral(""), false},
        {10, QStringLiteral("Entered contact list dialog"), QStringLiteral(""), false},
        {11, QStringLiteral("Left contact list dialog"), QStringLiteral(""), false},
        {12, QStringLiteral("Opened template browser dialog."), QStringLiteral(""), false},
        {13, QStringLiteral("Closed template browser dialog."), QStringLiteral(""), false},
        {14, QStringLiteral("Started HL7 search with following parameters: "), QStringLiteral(""), true},
        {15, QStringLiteral("HL7 search request completed, returning "), QStringLiteral(" records."), true},
        {16, QStringLiteral("Opened HL7 search dialog."), QStringLiteral(""), false},
        {17, QStringLiteral("Closed HL7 search dialog."), QStringLiteral(""), false},
        {18, QStringLiteral("Typed "), QStringLiteral(" keystrokes in Word before playing any audio."), true},
        {19, QStringLiteral("Typed "), QStringLiteral(" keystrokes in Word while playing the audio above."), true},
        {20, QStringLiteral("Typed "), QStringLiteral(" keystrokes in Word before starting up the audio again."), true},
        {21, QStringLiteral("Typed "), QStringLiteral(" keystrokes in Word between the time the last audio played and the time they closed the document."), true},
        {22, QStringLiteral("Pressed Alt-: shortcut."), QStringLiteral(""), false},
        {23, QStringLiteral("Pressed Alt-. shortcut."), QStringLiteral(""), false},
        {24, QStringLiteral("Pressed \"Capitalize All Selected\" shortcut."), QStringLiteral(""), false},
        {25, QStringLiteral("Pressed \"insert inline contact\" shortcut."), QStringLiteral(""), false},
        {26, QStringLiteral("Dictation requested"), QStringLiteral(""), false},
        {27, QStringLiteral("Dictation loaded"), QStringLiteral(""), false},
        {28, QStringLiteral("Pressed \"Cursor to rectangle\" shortcut."), QStringLiteral(""), false},
        {29, QStringLiteral("Pressed \"Rectangle to cursor\" shortcut."), QStringLiteral(""), false},
        {33, QStringLiteral("Opened \"Dictations in Queue\" dialog."), QStringLiteral(""), false},
        {34, QStringLiteral("Closed \"Dictations in Queue\" dialog."), QStringLiteral(""), false},
        {35, QStringLiteral("Began Workqueue refresh request."), QStringLiteral(""), false},
        {36, QStringLiteral("Workqueue refresh request completed, returning "), QStringLiteral(" entries."), true},
        {37, QStringLiteral("Started Norvanist Metrics dialog."), QStringLiteral(""), false},
        {38, QStringLiteral("Closed Norvanist Metrics dialog."), QStringLiteral(""), false},
        {40, QStringLiteral("Opened dialog to revise column layout in \"Dictations in Queue\" dialog."), QStringLiteral(""), false},
        {41, QStringLiteral("Closed dialog to revise column layout in \"Dictations in Queue\" dialog."), QStringLiteral(""), false},
        {42, QStringLiteral("Pressed \"Insert comma\" shortcut."), QStringLiteral(""), false},
        {43, QStringLiteral("WorkqueueMode = "), QStringLiteral(""), true},
        {45, QStringLiteral("Pressed \"Lowercase All Selected\" shortcut."), QStringLiteral(""), false},
        {46, QStringLiteral("Pressed \"Split Dictation\" button."), QStringLiteral(""), false},
        {47, QStringLiteral("Launched Findwell."), QStringLiteral(""), false},
        {53, QStringLiteral("ShowHelp. ContextID: "), QStringLiteral(""), true},
        {54, QStringLiteral("User reset header to original values"), QStringLiteral(""), false},
        {55, QStringLiteral("User selected a header value requiring a new header to be loaded"), QStringLiteral(""), false},
        {56, QStringLiteral("User viewed feedback link: "), QStringLiteral(""), true},
        {57, QStringLiteral("Start pause of application"), QStringLiteral(""), false},
        {58, QStringLiteral("End pause of application"), QStringLiteral(""), false},
        {59, QStringLiteral("Mouse click on field: "), QStringLiteral(""), true},
        {65, QStringLiteral("Displaying header summary"), QStringLiteral(""), false},
        {66, QStringLiteral("Main window losing focus"), QStringLiteral(""), false},
        {67, QStringLiteral("Main window regaining focus"), QStringLiteral(""), false},
        {68, QStringLiteral("Showing Addendum Dialog"), QStringLiteral(""), false},
        {69, QStringLiteral("Returning from Addendum Dialog"), QStringLiteral(""), false},
        {71, QStringLiteral("Uploaded dictation contains spelling error: "), QStringLiteral(""), true},
        {72, QStringLiteral("Uploaded dictation contains "), QStringLiteral(" spelling errors"), true},
        {73, QStringLiteral("Before spelling prompt, the dictation contains spelling error: "), QStringLiteral(""), true},
        {74, QStringLiteral("Before spelling prompt, the dictation contains "), QStringLiteral(" spelling errors"), true},
        {75, QStringLiteral("MSWord 'check spelling as you type' option is "), QStringLiteral(""), true},
        {76, QStringLiteral("QNMT Batch Spell Check option is "), QStringLiteral(""), true},
        {77, QStringLiteral("Before launching the Batch Spell Check dialog"), QStringLiteral(""), false},
        {78, QStringLiteral("After launching the Batch Spell Check dialog"), QStringLiteral(""), false},
        };
        QHash<qint32, EventText> t;
        for (const EventText& r : rows) t.insert(r.value, r);
        return t;
    }();
    return table;
}

// Events that leave the summary log untouched.
bool withoutEntry(qint32 value) {
    return value == 30 || value == 31 || value == 32 || value == 39 || value == 44 || (value >= 48 && value <= 52);
}

// Seconds into the audio of a byte offset; nothing when the text is no number or the rate is 0.
std::optional<QString> seconds(const QString& bytes, std::optional<qint32> rate) {
    try {
        if (!rate || *rate == 0) return std::nullopt;
        return rt::CStr(double(rt::CLng(bytes)) / double(*rate));
    } catch (...) {
        return std::nullopt;
    }
}
}  // namespace

QString sfnSummaryEventText(LOG_ENTRY_TYPE eventType, const QString& text) {
    const qint32 value = qint32(eventType);
    if (withoutEntry(value)) return {};
    if (const auto it = fixedTexts().constFind(value); it != fixedTexts().constEnd())
        return it->before + (it->withText ? text : QString()) + it->after;
    switch (eventType) {
    case LOG_ENTRY_TYPE::letStartPlay:
        if (const auto s = seconds(text, CurBytesPerSecond()))
            return QStringLiteral("Started playing audio at ") + *s + QStringLiteral(" seconds into dictation.");
        return QStringLiteral("Started playing audio at ") + text + QStringLiteral(" bytes into audio.");
    case LOG_ENTRY_TYPE::letStopPlay:
        // The stored rate as it stands: after the wave player cleared it there is none.
        if (const auto s = seconds(text, state().bytesPerSecond))
            return QStringLiteral("Stopped playing audio at ") + *s + QStringLiteral(" seconds into dictation.");
        return QStringLiteral("Stopped playing audio at ") + text + QStringLiteral(" bytes into audio.");
    case LOG_ENTRY_TYPE::letChangeAudioSpeed: {
        const qsizetype at = text.indexOf(QLatin1Char('@'));
        if (at < 0) return QStringLiteral("Changed audio speed for document to: ") + text + QStringLiteral(".");
        const QString speed = text.left(at).trimmed();
        if (const auto s = seconds(text.mid(at + 1).trimmed(), CurBytesPerSecond()))
            return QStringLiteral("Changed audio speed for document to: ") + speed + QStringLiteral("% at ") + *s +
                   QStringLiteral(" seconds into dictation.");
        return QStringLiteral("Changed audio speed for document to: ") + speed + QStringLiteral("%");
    }
    default:
        return QStringLiteral("ProductivityEvent ") + QString::number(value) + QStringLiteral(": ") + text;
    }
}

}  // namespace modAppTrace
