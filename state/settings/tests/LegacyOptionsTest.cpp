// The legacy INI file: its reader and writer, the typed properties generated from its
// table, their check, and the number test.
#include "SettingsFixture.h"

#include "state/settings/LegacyOptionTable.h"
#include "state/settings/TypedValue.h"

#include "platform/win/Files.h"
#include "platform/win/IniFiles.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace QNMTState {
// Calls WriteOptionValue directly, past the property setters, so that a test can hand it IDs that
// must be refused.
struct LegacyOptionsProbe {
    static void write(clsOptions& o, qint32 id, const QString& value) { o.WriteOptionValue(id, value); }
};
}  // namespace QNMTState

using namespace QNMTState;
using namespace QNMTState::testing;
using typed::fromVariant;

namespace {

// One row of the option table in a form a loop can walk. The conversion is held as the text of the
// macro argument, and let is empty for a property that can only be read.
struct LegacyWalked {
    const char* name;
    qint32 option;
    QString conversion;
    QString validated;
    std::function<QVariant(clsOptions&)> get;
    std::function<void(clsOptions&, const QVariant&)> let;
};

// The row's Acc column is pasted onto LEGACY_SETTER_ to choose one of these two macros. Get gives
// a null pointer, which makes an empty function, and GetLet gives a lambda calling the setter. Any
// other word in that column would not compile.
#define LEGACY_SETTER_Get(Name, Type) nullptr
#define LEGACY_SETTER_GetLet(Name, Type) [](clsOptions& o, const QVariant& v) { o.set##Name(fromVariant<Type>(v)); }
// The parameters must match the columns of QNMT_LEGACY_OPTIONS in number and order, even those not
// used here. The comma at the end turns the expanded rows into one initializer list.
#define LEGACY_ROW(Name, Type, Acc, Option, Conv, Valid, GetFail, LetFail, Hook, Check)                 \
    LegacyWalked{#Name, Option, #Conv, #Valid, [](clsOptions& o) { return typed::toVariant(o.Name()); }, \
                 LEGACY_SETTER_##Acc(Name, Type)},
// The rows are built on the first call and kept, so the reference stays good for the whole run.
const std::vector<LegacyWalked>& legacyRows() {
    static const std::vector<LegacyWalked> rows = {QNMT_LEGACY_OPTIONS(LEGACY_ROW)};
    return rows;
}

}  // namespace

class LegacyOptions : public ::testing::Test, public SettingsFixture {
protected:
    // Writes the file and points the one legacy object at it, so a second call in a test would
    // change the object already in use. The default text has a section and no keys, which makes
    // every option missing.
    clsOptions& options(const QByteArray& ini = "[QuillonClientOptions]\r\n") {
        write("QuillonClient.ini", ini);
        legacy.setOptionIniFile(file("QuillonClient.ini"));
        return legacy;
    }
    void stored(qint32 id, const QString& text) {
        // Reading through clsOptions leaves the file hidden, so the mark is cleared before this
        // direct write. Going past clsOptions lets a test store values its check would not accept.
        win::SetFileAttributes(file("QuillonClient.ini"), win::FILE_ATTRIBUTE_NORMAL);
        win::WritePrivateProfileString("QuillonClientOptions", QString::fromLatin1(LegacyOptionKey(id)), text,
                                       file("QuillonClient.ini"));
    }
    QString iniText() const { return QString::fromLatin1(read("QuillonClient.ini")); }

    // Members are built in the order they are declared and destroyed in reverse. The scope is
    // therefore in place before legacy is constructed and outlasts it.
    trace::ContextScope scope{host.component};
    clsOptions legacy;
};

TEST_F(LegacyOptions, KeysMatchInAnyCaseAndLongValuesAreCut) {
    // The section and the transcriptionist key are in lower case and are still found. LoginID
    // reads the transcriptionist key, so a property's name need not be its key in the file.
    clsOptions& o = options("[quillonclientoptions]\r\ntranscriptionist=jsmith\r\nLocationID=\r\nRealm=" +
                            QByteArray(300, 'r') + "\r\nQuillonVersion=9.1\r\n");
    EXPECT_EQ(o.LoginID(), "jsmith");
    EXPECT_EQ(o.LocationID(), "");
    // Of the 300 characters in the file 254 come back, and the rest are dropped without an error.
    EXPECT_EQ(o.sfnGetOptionValue(46), QString(254, 'r'));
    EXPECT_EQ(o.QuillonVersion(), "9.1");
    // These IDs give an empty text and a line in the log, not an error, so a caller cannot tell
    // them from an empty option such as LocationID above.
    for (qint32 id : {4, 51, 128, 130, 131}) EXPECT_EQ(o.sfnGetOptionValue(id), "");
    EXPECT_TRUE(detailLog().contains("Unexpected Option Type"));
    EXPECT_TRUE(hidden("QuillonClient.ini"));
}

// Hidden from its first read on, the file keeps the same hidden mark through reads and writes:
// it is never shown between the two settings that would clear and set it again.
TEST_F(LegacyOptions, AHiddenFileKeepsItsMarkThroughReadsAndWrites) {
    clsOptions& o = options("[QuillonClientOptions]\r\ntranscriptionist=jsmith\r\n");
    EXPECT_EQ(o.LoginID(), "jsmith");
    ASSERT_TRUE(hidden("QuillonClient.ini"));
    // The hidden mark is a file of its own beside the INI file. Its inode number shows whether it
    // is still the same file or was removed and made again, which a plain check that it exists
    // would miss.
    const auto markInode = [&] {
        // Zeroed first, because stat leaves it untouched when the mark is missing. The inode then
        // reads 0, which the assertion below rules out.
        struct stat mark {};
        ::stat(QFile::encodeName(file(".QuillonClient.ini.hidden")).constData(), &mark);
        return mark.st_ino;
    };
    const ino_t mark = markInode();
    ASSERT_NE(mark, ino_t(0));
    EXPECT_EQ(o.LoginID(), "jsmith");
    o.setCommPort("COM2");
    EXPECT_TRUE(iniText().contains("COM2"));
    EXPECT_TRUE(hidden("QuillonClient.ini"));
    EXPECT_EQ(markInode(), mark);
}

TEST_F(LegacyOptions, WritesRefuseTheVersionAndNeverCreateTheFile) {
    clsOptions& o = options("[QuillonClientOptions]\r\nQuillonVersion=9.1\r\n");
    o.setCommPort("COM2");
    EXPECT_TRUE(iniText().contains("ComPort=COM2"));
    // The same write leaves two lines in the log, one naming the option COMPORT and one with the
    // key as spelled in the file, ComPort.
    EXPECT_TRUE(detailLog().contains("Storing new COMPORT value: COM2"));
    EXPECT_TRUE(detailLog().contains("Writing new ComPort value: COM2"));

    // Each refused ID shows exactly one box and leaves the file's text as it was. The boxes are
    // cleared on each pass so that the count is for one ID only.
    for (qint32 id : {7, 4}) {
        prompts.clear();
        const QString before = iniText();
        LegacyOptionsProbe::write(o, id, "10.0");
        ASSERT_EQ(prompts.shown().size(), 1u);
        EXPECT_TRUE(prompts.shown()[0].text.contains(QStringLiteral("Unexpected Option Value: %1").arg(id)));
        EXPECT_EQ(iniText(), before);
    }
    // Not every ID without a property setter call here is refused: 129 goes through and is written
    // under its key.
    LegacyOptionsProbe::write(o, 129, "True");
    EXPECT_TRUE(iniText().contains("XPLMPromptOnUpload=True"));

    // A missing file: the write is reported, and the file does not come into being.
    QFile::remove(file("QuillonClient.ini"));
    prompts.clear();
    o.setClientID("C2");
    EXPECT_EQ(prompts.shown().size(), 1u);
    EXPECT_FALSE(QFile::exists(file("QuillonClient.ini")));
    // Reading from the missing file gives an empty text, and it must not bring the file into being
    // either.
    EXPECT_EQ(o.ClientID(), "");
    EXPECT_FALSE(QFile::exists(file("QuillonClient.ini")));
}

TEST_F(LegacyOptions, EveryRowConvertsItsTextAndStoresItsLet) {
    clsOptions& o = options();
    prompts.setUnattended(true);  // a check that would ask leaves the text as it is
    for (const LegacyWalked& row : legacyRows()) {
        SCOPED_TRACE(row.name);
        struct Case {
            QString text;
            QVariant value;
            QVariant let;
            // The values stand for the text in the file, what the getter makes of it, what is
            // handed to the setter, and the text that must then be stored. Rows with a conversion
            // not named below keep the plain text case.
            QString stored;
        } c{"abc", QString("abc"), QString("xyz"), "xyz"};
        if (row.conversion == "Boolean") c = {"-1", true, false, "False"};
        // A fraction in the file is no error for an Integer row: "2.5" reads as 2.
        if (row.conversion == "Integer") c = {"2.5", 2, 3, "3"};
        if (row.conversion == "Double") c = {"1.5", 1.5, 2.25, "2.25"};
        // A Variant row hands back the text itself, so "3" stays a string, while the number 4
        // given to the setter is stored as "4".
        if (row.conversion == "Variant") c = {"3", QVariant(QString("3")), 4, "4"};
        stored(row.option, c.text);
        EXPECT_EQ(row.get(o), c.value);
        // A row that can only be read is done once its getter has been checked.
        if (!row.let) continue;
        row.let(o, c.let);
        EXPECT_EQ(o.sfnGetOptionValue(row.option), c.stored);
    }
    // The password can be read back from the object, but it must not reach the file.
    o.setPassword("secret");
    EXPECT_EQ(o.password(), "secret");
    EXPECT_FALSE(iniText().contains("secret"));
}

TEST_F(LegacyOptions, FailuresShowTheirBoxOrNothing) {
    clsOptions& o = options();
    // TrainingMode and SaveWordDocs both read a missing key as false. The first reports it in a
    // box and the second says nothing, so the result alone does not show that the conversion
    // failed.
    EXPECT_FALSE(o.TrainingMode());  // missing key: type mismatch in a box
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.contains("in QNMTStateExe.clsOptions.TrainingMode."));
    prompts.clear();
    EXPECT_FALSE(o.SaveWordDocs());  // quiet
    EXPECT_TRUE(prompts.shown().empty());

    // An ID without a rule is refused in the check's own box.
    QString url = "u";
    o.ValidateOption(20, "DevURL", url);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.shown()[0].text.contains("Unexpected option passed to be validated: DevURL"));
    EXPECT_EQ(url, "u");
}

TEST_F(LegacyOptions, TheCheckAsksUntilAnAnswerPassesAndWritesBackOnce) {
    clsOptions& o = options();
    // Two wrong answers, then a valid one: three boxes, one write.
    stored(15, "0");
    // The stored 0 opens the first box, "abc" the second and "0" the third, where 12 passes. Each
    // box names the value that has just failed, and the 12 is then found in the file.
    prompts.input(QString("abc"));
    prompts.input(QString("0"));
    prompts.input(QString("12"));
    EXPECT_EQ(o.NumberOfDictationsInCache(), 12);
    ASSERT_EQ(prompts.shown().size(), 3u);
    EXPECT_EQ(prompts.shown()[0].title, "Invalid Option Value");
    EXPECT_EQ(prompts.shown()[0].text, "The current value of the NumberOfDictationsInCache entry in the Quillon Options "
                                       "file is: 0\r\nIt must be a number above 0.  Please enter a number below:");
    EXPECT_TRUE(prompts.shown()[1].text.contains("is: abc\r\n"));
    EXPECT_EQ(o.sfnGetOptionValue(15), "12");

    // TRUE preset; a passing value is left as stored.
    prompts.clear();
    // No answer is queued here, so the box returns its preset TRUE, which is stored in capitals as
    // given. The "false" of option 24 passes without a box, which is why the count below is still
    // 1.
    stored(23, "yes");
    EXPECT_TRUE(o.ScriptingEnabled());
    EXPECT_EQ(o.sfnGetOptionValue(23), "TRUE");
    stored(24, "false");
    EXPECT_FALSE(o.SuppressNameChangeErrors());
    EXPECT_EQ(prompts.shown().size(), 1u);

    // Cancel brings the box back, naming the empty answer, until one passes.
    prompts.clear();
    // A 1 does not count as a Boolean for this check. The answer "false" is then stored in its own
    // spelling, not as "False".
    stored(31, "1");
    prompts.input(std::nullopt);
    prompts.input(QString("false"));
    EXPECT_FALSE(o.PromptOnUpload());
    ASSERT_EQ(prompts.shown().size(), 2u);
    EXPECT_TRUE(prompts.shown()[1].text.contains("File is: \r\n")) << prompts.shown()[1].text.toStdString();
    EXPECT_EQ(o.sfnGetOptionValue(31), "false");

    // Range 0 to 4: 4.5 rounds to 4 and passes; a let of 7 asks and stores the answer.
    prompts.clear();
    stored(17, "4.5");
    EXPECT_EQ(o.TraceLevel(), TRACE_LEVEL(4));
    prompts.input(QString("3"));
    o.setTraceLevel(TRACE_LEVEL(7));
    // The single box belongs to the 7. The count also covers the read above, so it shows that 4.5
    // passed without asking.
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].text,
              "The value of the TraceLevel entry is: 7\r\nIt must be between 0 and 4.  Please enter a valid value below:");
    EXPECT_EQ(o.sfnGetOptionValue(17), "3");
}

TEST_F(LegacyOptions, MiniDumpLevelsUpToSeven) {
    clsOptions& o = options();
    // A passing value keeps its text, so "0.5" is not rounded to a whole number in v. The range
    // ends at 7: 7.5 and 8 fail, and so do -1 and an empty text.
    for (const auto& [value, passes] : std::vector<std::pair<QString, bool>>{
             {"0", true}, {"7", true}, {"0.5", true}, {"7.5", false}, {"-1", false}, {"", false}, {"8", false}}) {
        SCOPED_TRACE(value.toStdString());
        // A value that passes uses neither answer. Starting from a new script keeps them from
        // being left over for the next value.
        prompts = prompt::Scripted();
        prompts.input(std::nullopt);  // cancelled: asked again
        prompts.input(QString("3"));
        QString v = value;
        o.ValidateOption(38, "MiniDumpLevel", v);
        EXPECT_EQ(prompts.shown().size(), passes ? 0u : 2u);
        EXPECT_EQ(v, passes ? value : QString("3"));
    }
}

TEST_F(LegacyOptions, TheFileIsListedItemByItem) {
    // The value is split at the comma and loses its quotes, so this one line of the file gives two
    // items in the log.
    clsOptions& o = options("[QuillonClientOptions]\r\nRealm=a,\"b\"\r\n");
    o.LogIniFileContents();
    const QString log = detailLog();
    const qsizetype heading = log.indexOf("******** Contents of Quillon INI File ********");
    ASSERT_GE(heading, 0);
    // Each item on a bare line: "a" and the unquoted "b" of one line.
    const QString listed = log.mid(heading);
    EXPECT_TRUE(listed.contains(QRegularExpression("\tRealm=a\r?\n")));
    EXPECT_TRUE(listed.contains(QRegularExpression("\tb\r?\n")));
}

TEST_F(LegacyOptions, TheStoreListsTheFileAndHidesIt) {
    // The file has to be there before the store is made. The store then lists and hides it without
    // going through the legacy object.
    options("[QuillonClientOptions]\r\nTraceLevel=2\r\n");
    clsSettings& s = newSettings();
    s.LogIniFileContents();
    EXPECT_TRUE(detailLog().contains(QRegularExpression("\tTraceLevel=2\r?\n")));
    EXPECT_TRUE(hidden("QuillonClient.ini"));
}

TEST(NumberChecks, TheBoundsOfTheNumberTest) {
    struct Case {
        QVariant value;
        bool number, positive, fromZero;
    };
    // The limit of 32767 is on the upper side only: -40000 is a number, but 32767.5 and 32768 are
    // not, nor is 40000 given as an integer. Blanks around the digits are allowed, letters after
    // them are not, and an empty or unset value is no number.
    for (const Case& c : {Case{QString("32767"), true, true, true}, Case{QString("32768"), false, false, false},
                          Case{QString("32767.5"), false, false, false}, Case{QString("-40000"), true, false, false},
                          Case{QString("0"), true, false, true}, Case{QString("-1"), true, false, false},
                          Case{QString("0.5"), true, true, true}, Case{QString(" 12 "), true, true, true},
                          Case{QString("12abc"), false, false, false}, Case{QString(""), false, false, false},
                          Case{QVariant(), false, false, false}, Case{QVariant(40000), false, false, false}}) {
        SCOPED_TRACE(c.value.toString().toStdString());
        EXPECT_EQ(bfnIsValidNumber(c.value), c.number);
        EXPECT_EQ(bfnIsValidPositiveNumber(c.value, false), c.positive);
        // The second argument only decides about zero. With true, 0 passes as well, while -1 still
        // fails.
        EXPECT_EQ(bfnIsValidPositiveNumber(c.value, true), c.fromZero);
    }
}
