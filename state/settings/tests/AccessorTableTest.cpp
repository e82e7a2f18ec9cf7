// The typed option properties, walked row by row from the table that generates them,
// and the rows that depart from the pattern.
#include "SettingsFixture.h"

#include "state/settings/OptionRules.h"
#include "state/settings/SettingsAccessorTable.h"
#include "state/settings/SettingsInternal.h"
#include "state/settings/TypedValue.h"

#include <gtest/gtest.h>

using namespace QNMTState;
using namespace QNMTState::testing;

namespace {

using typed::fromVariant;

// Expands the accessor table into one vector of rows, each holding an option number, the table's
// columns as text, and lambdas that call the typed getter and setter. The walking tests put a text
// into an option with ApplyValueToSetting, read it through the getter, and check the stored text,
// the boxes and the logs against what the row's columns promise. Rows whose hook changes the
// pattern get tests of their own, with option numbers written out. Each test begins with
// everyTree, which sets up the option trees on the fixture's shared host and files.
struct Walked {
    const char* name;
    qint32 option;
    // This and the next four fields are the table's tokens turned into text, so the tests compare
    // them with the exact spelling used in the table.
    QString conversion;
    QString validated;
    QString getFailure;
    QString letFailure;
    QString hook;
    QString checkName;  // the name the check's box shows
    std::function<QVariant(clsSettings&)> get;
    std::function<void(clsSettings&, const QVariant&)> let;  // empty for a get-only row
};

// WALK_ROW pastes the row's Acc column onto WALK_SETTER_ to pick one of these two macros. The
// nullptr becomes an empty std::function, which the tests must check before calling let.
#define WALK_SETTER_Get(Name, Type) nullptr
#define WALK_SETTER_GetLet(Name, Type) [](clsSettings& s, const QVariant& v) { s.set##Name(fromVariant<Type>(v)); }
// The parameters must stay in the order of the table's columns. Check is a string literal, and
// *Check looks at its first character: an empty literal gives the property's own name for the box.
#define WALK_ROW(Name, Type, Acc, Option, Conv, Default, Valid, GetFail, LetFail, Hook, Check, Forwarding)   \
    Walked{#Name, Option, #Conv, #Valid, #GetFail, #LetFail, #Hook, *Check ? Check : #Name,                  \
           [](clsSettings& s) { return typed::toVariant(s.Name()); }, WALK_SETTER_##Acc(Name, Type)},
const std::vector<Walked>& walkedRows() {
    // Built once, on the first call, and then shared by the tests as constant data.
    static const std::vector<Walked> rows = {QNMT_SETTINGS_ACCESSORS(WALK_ROW)};
    return rows;
}

// A text that converts, what it gives; a value to let, the text it stores.
struct ConversionCase {
    QString text;
    QVariant value;
    QVariant let;
    QString stored;
};
// The key is the spelling of the row's conversion column. A conversion not named here is treated
// as a String, whose text comes back unchanged.
ConversionCase conversionCase(const QString& conversion) {
    if (conversion == "Boolean") return {"-1", true, false, "False"};
    // 101.5 must give 102, so a conversion that merely cut off the fraction would fail.
    if (conversion == "Integer") return {"101.5", 102, 2, "2"};
    // 6.5 must give 6, where rounding halves upward would give 7. With the Integer case this pins
    // down rounding a half to the even neighbour.
    if (conversion == "Long") return {"6.5", 6, 7, "7"};
    if (conversion == "Double") return {"1.5", 1.5, 2.25, "2.25"};
    if (conversion == "Variant") return {"3", QVariant(QString("3")), 4, "4"};
    return {"abc", QString("abc"), QString("xyz"), "xyz"};
}

// A store with every tree: local, realm, the login's and the roaming tree.
clsSettings& everyTree(SettingsFixture& f) {
    clsSettings& s = f.newSettings();
    // Set ahead of InitLoginSpecificOptions, which is handed no login of its own.
    f.host.login = "jsmith";
    s.InitLocalOptions();
    s.InitRealmOptions();
    s.InitLoginSpecificOptions();
    f.write("LabTest.ini", "");
    f.write("QuillonClient.ini", "");
    // The answer carries no options, so the tests start from a tree without values and put in the
    // texts they need.
    s.InitializeRoamingOptionsXML("<InfoResponse><Options/></InfoResponse>");
    return s;
}

// Message boxes are shown; the check's input box cannot be.
class NoInputBox : public prompt::Scripted {
public:
    // Gives back a default answer without recording anything, while the message boxes still go
    // through Scripted and can be found in shown().
    prompt::InputAnswer askText(const QString&, const QString&, const QString&, bool) override { return {}; }
};

// A value the option's rule refuses, and one it passes.
std::pair<QString, QString> refusedAndPassing(const settings::CheckRule& rule) {
    switch (rule.kind) {
    case settings::CheckRule::PositiveNumber: return {"0", "5"};
    case settings::CheckRule::NumberFromZero: return {"-3", "5"};
    // The passing text is in capitals on purpose: the test compares the stored text exactly, so
    // the answer must be kept as typed and not rewritten as "False".
    case settings::CheckRule::TrueOrFalse: return {"1", "FALSE"};
    case settings::CheckRule::MiniDumpLevel: return {"9", "3"};
    // Leaves the switch for the return below, which takes one above the highest value as refused
    // and the lowest value itself as passing. A range of 1 to 10 would give "11" and "1".
    case settings::CheckRule::Range: break;
    }
    return {QString::number(rule.high + 1), QString::number(rule.low)};
}

}  // namespace

class AccessorTable : public ::testing::Test, public SettingsFixture {};

TEST_F(AccessorTable, EveryRowConvertsItsTextAndStoresItsLet) {
    clsSettings& s = everyTree(*this);
    prompts.setUnattended(true);  // a check that would ask leaves the text as it is
    for (const Walked& row : walkedRows()) {
        SCOPED_TRACE(row.name);
        const ConversionCase c = conversionCase(row.conversion);
        s.ApplyValueToSetting(row.option, c.text);
        // The raw text must have been stored unchanged, or the typed read on the next line would
        // prove nothing about the conversion.
        ASSERT_EQ(s.sfnGetOptionValue(row.option), c.text);
        EXPECT_EQ(row.get(s), c.value);
        if (!row.let) continue;
        row.let(s, c.let);
        // The small values of conversionCase, such as 2 for an Integer, lie below the lowest zoom
        // of 25, so the row with this hook stores the limit instead of the given value.
        EXPECT_EQ(s.sfnGetOptionValue(row.option), row.hook == "WordZoomLimits" ? "25" : c.stored);  // clamped
    }
}

// Feeds "abc" to each row whose conversion can fail and checks that the error goes where the row's
// getFailure column says: out to the caller, into a box, or only into the log.
TEST_F(AccessorTable, ATextThatDoesNotConvertGivesTheRowsFailure) {
    clsSettings& s = everyTree(*this);
    for (const Walked& row : walkedRows()) {
        if (row.conversion == "String" || row.conversion == "Variant") continue;  // every text converts
        if (row.hook == "GraceCounter" || row.hook == "ReleaseNotePair") continue;  // they absorb it: own cases
        SCOPED_TRACE(row.name);
        // Only what the check can never replace reaches the conversion: its box not shown.
        NoInputBox prompts;
        // The local prompts hides the fixture's member of that name. Both objects are made anew
        // for each row, so the boxes searched below belong to this row alone.
        const prompt::ServiceOverride boxes(prompts);
        s.ApplyValueToSetting(row.option, "abc");
        // The closing dot keeps a name from matching a longer one that starts with it, as
        // EnabledForMTReview would match EnabledForMTReviewOriginal.
        const QString location = QStringLiteral("in QNMTStateExe.clsSettings.%1.").arg(row.name);
        QVariant value;
        // With either of these the error leaves the getter, as number 13, type mismatch. They
        // differ in the description: only Raise adds the "Raised at line" text.
        if (row.getFailure == "None" || row.getFailure == "Raise") {
            const rt::Error e = errorOf([&] { row.get(s); });
            EXPECT_EQ(e.number(), 13);
            EXPECT_EQ(e.description().contains("Raised at line"), row.getFailure == "Raise");
        } else {
            value = row.get(s);
        }
        // Looks for the property's location in the text, so a box shown for some other reason
        // during the read does not count.
        const bool boxed = std::any_of(prompts.shown().begin(), prompts.shown().end(),
                                       [&](const auto& shown) { return shown.text.contains(location); });
        const bool logged = loggedError(QStringLiteral("clsSettings.") + row.name);
        // A prefix test, so every spelling that begins with Box counts. Whether such a row also
        // logs is not checked here.
        if (row.getFailure.startsWith("Box")) {
            EXPECT_TRUE(boxed);
        } else if (row.getFailure == "Log") {
            EXPECT_FALSE(boxed);
            EXPECT_TRUE(logged);
        } else {
            EXPECT_FALSE(boxed);
            EXPECT_FALSE(logged);
        }
        // These getters threw, so there is no returned value to look at.
        if (row.getFailure == "None" || row.getFailure == "Raise") continue;
        // The failure value is 0, which as a double also covers a Boolean False. Two hooks differ:
        // EmptyIs1500 gives -1 for a text that is no number, although an empty text gives 1500,
        // and FailureIsTrueStored gives True.
        if (row.hook == "EmptyIs1500") EXPECT_EQ(value.toInt(), -1);
        else if (row.hook == "FailureIsTrueStored") EXPECT_TRUE(value.toBool());
        else EXPECT_EQ(value.toDouble(), 0.0);
        // The excepted hook writes its True back into the option, so "abc" is gone there.
        if (row.hook != "FailureIsTrueStored") {
            EXPECT_EQ(s.sfnGetOptionValue(row.option), "abc");  // a check without its box wrote nothing
        }
    }
}

// Every checked row with a value its rule refuses: the typed get, and the state's read of
// the option's text, ask in the rule's box and go on with her answer, which is stored.
TEST_F(AccessorTable, EveryCheckedOptionWithABadValueIsAskedFor) {
    enum class Read { TypedGet, CheckedText };
    for (const Walked& row : walkedRows()) {
        const settings::CheckRule* rule = settings::findRule(settings::kRules, row.option);
        // Rows that the table marks as unchecked, or whose option has no rule, have no box to ask
        // in.
        if (row.validated == "No" || !rule) continue;
        const auto [refused, passing] = refusedAndPassing(*rule);
        for (const Read read : {Read::TypedGet, Read::CheckedText}) {
            SCOPED_TRACE(QStringLiteral("%1 = %2, read %3").arg(row.name, refused).arg(int(read)).toStdString());
            // Each read needs a new store: the first one replaces the refused text with her
            // answer, and the second would then find nothing to ask about.
            clsSettings& s = everyTree(*this);
            prompts = prompt::Scripted();
            s.ApplyValueToSetting(row.option, refused);
            // The answer has to be queued before the read, which asks for it while it runs.
            prompts.input(passing);
            if (read == Read::TypedGet) row.get(s);
            else EXPECT_EQ(s.sfnGetCheckedOptionValue(row.option, "unset"), passing);
            // Exactly one box: the passing answer is accepted without asking again. The check is
            // an ASSERT because the next lines index the first entry.
            ASSERT_EQ(prompts.shown().size(), 1u);
            EXPECT_EQ(prompts.shown()[0].title, rule->title);
            EXPECT_EQ(prompts.shown()[0].text, QStringLiteral("The current value of the ") + row.checkName +
                                                   " entry downloaded from the server is invalid: " + refused +
                                                   ".\r\nIt must be " + rule->request);
            EXPECT_EQ(s.sfnGetOptionValue(row.option), passing);
        }
    }
    // An option that holds nothing gives the reader's own value, unasked.
    clsSettings& s = everyTree(*this);
    prompts = prompt::Scripted();
    EXPECT_EQ(s.sfnGetCheckedOptionValue(15, "1"), "1");
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(AccessorTable, RowsThatDepartFromThePattern) {
    clsSettings& s = everyTree(*this);
    prompts.setUnattended(true);

    // LocationID: empty reads "1".
    s.ApplyValueToSetting(13, "");
    EXPECT_EQ(s.LocationID(), "1");
    s.ApplyValueToSetting(13, "7");
    EXPECT_EQ(s.LocationID(), "7");

    // The empty-option fills store their text first; a missing RDR option reads "True" unwritten.
    s.ApplyValueToSetting(98, "");
    EXPECT_FALSE(s.EnabledForMTReviewOriginal());
    EXPECT_EQ(s.sfnGetOptionValue(98), "False");
    s.ApplyValueToSetting(123, "");
    EXPECT_TRUE(s.EnabledForRDR());
    EXPECT_EQ(s.sfnGetOptionValue(123), "True");

    // Either review permission makes EnabledForMTReview.
    s.ApplyValueToSetting(128, "True");
    EXPECT_TRUE(s.EnabledForMTReview());
    s.ApplyValueToSetting(128, "False");
    EXPECT_FALSE(s.EnabledForMTReview());

    // ForceCrash: empty is False at once; MaximumEntriesInWorkQueue: empty is 1500, traced.
    s.ApplyValueToSetting(37, "");
    EXPECT_FALSE(s.ForceCrash());
    s.ApplyValueToSetting(125, "");
    EXPECT_EQ(s.MaximumEntriesInWorkQueue(), 1500);
    EXPECT_TRUE(detailLog().contains("No setting value found. Using default: 1500"));

    // RemoveUntouchedDownloads: a text that is no Boolean is False, unreported.
    s.ApplyValueToSetting(41, "");
    EXPECT_FALSE(s.RemoveUntouchedDownloads());
    s.ApplyValueToSetting(41, "True");
    EXPECT_TRUE(s.RemoveUntouchedDownloads());

    // LogShipperSetting from the log-in (1) and log-off (2) options; a profile without them
    // uploads nothing, with no error box.
    prompts.clear();
    EXPECT_EQ(s.LogShipperSetting(), LOGSHIPPER_SETTING(0));
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(prompts.shown().empty()) << prompts.shown().front().text.toStdString();
    s.setLogShipperAtLogIn(true);
    s.setLogShipperAtLogOff(false);
    // The two options add up: log-in alone gives 1, and both together give 1 + 2 = 3.
    EXPECT_EQ(s.LogShipperSetting(), LOGSHIPPER_SETTING(1));
    s.setLogShipperAtLogOff(true);
    EXPECT_EQ(s.LogShipperSetting(), LOGSHIPPER_SETTING(3));

    // CommPort traces the new port before it is stored.
    s.setCommPort("COM3");
    EXPECT_TRUE(detailLog().contains("Storing new COMPORT value: COM3"));
}

TEST_F(AccessorTable, TheSecondHalfsDepartures) {
    clsSettings& s = everyTree(*this);
    prompts.setUnattended(true);
    s.ApplyValueToSetting(78, "");
    EXPECT_TRUE(s.ShowWin9XShortCutWarning());  // unreadable: True, stored for the login
    EXPECT_EQ(s.sfnGetOptionValue(78), "True");
    s.ApplyValueToSetting(62, "");
    EXPECT_TRUE(s.RetrievedOriginalWordOptions());
    s.ApplyValueToSetting(121, "");
    EXPECT_EQ(s.DayInstructionNew(), 0);
    // The trace is written for an empty text too.
    EXPECT_TRUE(detailLog().contains("sValue "));
    s.setDisplayAudioDialog(false);
    EXPECT_EQ(s.sfnGetOptionValue(106), "False");
    // The setter also passes the value on to the host, exactly once.
    EXPECT_EQ(host.audioSettings, std::vector<bool>({false}));
    s.setLogHooks(true);
    // Setting LogHooks is enough to turn the keyboard hook's logging on.
    EXPECT_TRUE(s.LogKeyboardHook());
    // Halves go to the even neighbour: 100.5 goes down to 100 and 101.5 up to 102.
    for (const auto& [text, cutoff] : std::vector<std::pair<QString, int>>{{"100.5", 100}, {"101.5", 102}}) {
        s.ApplyValueToSetting(95, text);
        EXPECT_EQ(s.RTFTextUploadCutoff(), cutoff);
    }
    s.ApplyValueToSetting(60, "");
    // Unlike the empty options above, this one has no fallback: the error reaches the caller and
    // names the property.
    const rt::Error e = errorOf([&] { s.WordSmartQuotes(); });
    EXPECT_TRUE(e.description().contains("in QNMTStateExe.clsSettings.WordSmartQuotes"));
    EXPECT_TRUE(s.RequireConfirmationInPLMMode());
}

TEST_F(AccessorTable, WordZoomIsClampedOnWriteOnly) {
    clsSettings& s = everyTree(*this);
    // Nothing has been stored yet, so this is the default.
    EXPECT_EQ(s.WordZoom(), 100);
    struct Case {
        qint16 given;
        const char* stored;
        const char* box;
    };
    // Both limits, 25 and 500, are allowed and stay silent. The values just outside, 24 and 501,
    // are stored as the nearer limit and bring up one box that names it.
    for (const Case& c : {Case{25, "25", ""}, Case{500, "500", ""}, Case{24, "25", "minimum"},
                          Case{-1, "25", "minimum"}, Case{501, "500", "maximum"}, Case{400, "400", ""}}) {
        SCOPED_TRACE(c.given);
        prompts.clear();
        s.setWordZoom(c.given);
        EXPECT_EQ(s.sfnGetOptionValue(118), c.stored);
        if (*c.box) {
            ASSERT_EQ(prompts.shown().size(), 1u);
            EXPECT_TRUE(prompts.shown()[0].text.contains(c.box));
        } else {
            EXPECT_TRUE(prompts.shown().empty());
        }
    }
    EXPECT_TRUE(detailLog().contains("Value too low (-1). Setting to 25"));
    // ApplyValueToSetting goes around the setter, so 900 is stored, and the getter returns it
    // without applying the limit of 500.
    s.ApplyValueToSetting(118, "900");
    EXPECT_EQ(s.WordZoom(), 900);
}

TEST_F(AccessorTable, HeaderPromptOnUploadByItsText) {
    clsSettings& s = everyTree(*this);
    // With nothing stored, the getter falls back to UserForced and traces that it found no match.
    EXPECT_EQ(s.PromptViewHeaderOnUpload(), PROMPTVIEWHEADERONUPLOADTYPE::UserForced);
    EXPECT_TRUE(detailLog().contains("Could not find promptType:"));
    for (const auto type : {PROMPTVIEWHEADERONUPLOADTYPE::NoPrompt, PROMPTVIEWHEADERONUPLOADTYPE::UserChooses,
                            PROMPTVIEWHEADERONUPLOADTYPE::UserForced}) {
        s.setPromptViewHeaderOnUpload(type);
        EXPECT_EQ(s.PromptViewHeaderOnUpload(), type);
    }
    // The text is matched with its case, so this lower-case spelling counts as unknown and gives
    // the fallback.
    s.ApplyValueToSetting(131, "user chooses");
    EXPECT_EQ(s.PromptViewHeaderOnUpload(), PROMPTVIEWHEADERONUPLOADTYPE::UserForced);
    s.setPromptViewHeaderOnUpload(PROMPTVIEWHEADERONUPLOADTYPE(3));
    // Checks the stored text and not the getter, which returns UserForced for an unknown text as
    // well and would hide a wrong write.
    EXPECT_EQ(s.sfnGetOptionValue(131), "User Forced");
}

TEST_F(AccessorTable, PedalBounceBackTellsTheEditorThenTraces) {
    clsSettings& s = everyTree(*this);
    s.setPedalBounceBack(1.5);
    EXPECT_EQ(s.sfnGetOptionValue(29), "1.5");
    EXPECT_EQ(host.bounceBacks, std::vector<double>({1.5}));
    EXPECT_TRUE(detailLog().contains("Set to 1.5"));
}

TEST_F(AccessorTable, WorkQueueModeHoldsToThePermissions) {
    clsSettings& s = everyTree(*this);
    prompts.setUnattended(true);
    struct Case {
        const char* stored;
        WorkQueueModeType mode;
        const char* afterwards;
    };
    // These permissions decide the table below: 98 grants the review of originals, while 128 is
    // empty and counts as refused once its getter has filled it.
    s.ApplyValueToSetting(44, "False");
    s.ApplyValueToSetting(98, "True");
    s.ApplyValueToSetting(128, "");
    // An unknown text, such as the lower-case one, reads as Normal and is left stored. A known
    // mode without its permission also reads as Normal, but is overwritten with "Transcription".
    for (const Case& c : {Case{"", WorkQueueModeType::Normal, ""},
                          Case{"pending list management", WorkQueueModeType::Normal, "pending list management"},
                          Case{"QA Review", WorkQueueModeType::MTReviewOriginal, "QA Review"},
                          Case{"MT Review Original", WorkQueueModeType::MTReviewOriginal, "MT Review Original"},
                          Case{"Reviewed Document Retrieval", WorkQueueModeType::RDR, "Reviewed Document Retrieval"},
                          Case{"Pending List Management", WorkQueueModeType::Normal, "Transcription"},
                          Case{"MT Review Current", WorkQueueModeType::Normal, "Transcription"}}) {
        SCOPED_TRACE(c.stored);
        s.ApplyValueToSetting(99, c.stored);
        EXPECT_EQ(s.WorkQueueMode(), c.mode);
        EXPECT_EQ(s.sfnGetOptionValue(99), c.afterwards);
    }
    EXPECT_EQ(s.sfnGetOptionValue(128), "False");  // the permission's own fill

    s.setWorkQueueMode(WorkQueueModeType::MTReviewOriginal);
    // The host's review interface picks the spelling: this one before v10Interface is set and "MT
    // Review Original" after it. The getter reads both as the same mode.
    EXPECT_EQ(s.sfnGetOptionValue(99), "QA Review");
    host.qaReviewInterface = QAReviewInterfaceType::v10Interface;
    s.setWorkQueueMode(WorkQueueModeType::MTReviewOriginal);
    EXPECT_EQ(s.sfnGetOptionValue(99), "MT Review Original");
    s.setWorkQueueMode(WorkQueueModeType(5));
    // An unmatched mode stores an empty text, which reads back as Normal like the first case of
    // the table.
    EXPECT_EQ(s.sfnGetOptionValue(99), "");
    EXPECT_EQ(s.WorkQueueMode(), WorkQueueModeType::Normal);
}
