/*
 * Checks a table that maps key codes to send strings, characters and a displayable flag. One test
 * runs sample codes through each lookup, with Num Lock switched on and off in the simulated key
 * state. The other asks for codes just outside the table, where the send string lookup reports
 * through a prompt while the other lookups throw, so prompts are scripted to keep the run
 * unattended.
 */
#include "shared/editorutil/clsKeyCodes.h"
#include "platform/prompt/Prompt.h"
#include "platform/runtime/Error.h"
#include "platform/win/Input.h"

#include <gtest/gtest.h>

namespace {
// One key code and its expected results. The upper text of a digit or punctuation key is its
// shifted symbol, so 50 gives an at sign, and an empty text means the key has no such character.
struct Row {
    int code;
    QString numLockOn, numLockOff, upper, lower;
    bool displayable;
};
QString keyString(const clsKeyCodes& keys, int code, bool numLock) {
    // The lookup takes no Num Lock argument but reads the key state, so the state has to be set
    // before each call.
    win::setKeyState(win::vk::NUMLOCK, false, numLock);
    return keys.sfnSendKeyStringFromKeyCode(qint16(code));
}
}  // namespace

TEST(clsKeyCodes, TablesGiveKeyStringsAndCharacters) {
    const clsKeyCodes keys;
    const std::vector<Row> rows = {
        {65, "a", "a", "A", "a", true},          {90, "z", "z", "Z", "z", true},
        {48, "0", "0", ")", "0", true},          {50, "2", "2", "@", "2", true},
        {97, "1", "{DELETE}", "", "1", true},    {101, "5", "", "", "5", true},
        {96, "0", "{INSERT}", "", "0", true},    {105, "9", "{PGUP}", "", "9", true},
        {107, "{+}", "{+}", "+", "+", true},     {110, ".", ".", ".", "", false},
        {27, "", "", "", "", false},             {44, "", "", "", "", false},
        {106, "", "", "", "", false},            {42, "{PRTSC}", "{PRTSC}", "", "", false},
        {256, "", "", "", "", false},            {222, "'", "'", "\"", "'", true},
        {220, "\\", "\\", "|", "\\", true},      {219, "{[}", "{[}", "{", "[", true},
        {32, " ", " ", " ", " ", true},          {13, "{ENTER}", "{ENTER}", "", "", false},
        {108, "{ENTER}", "{ENTER}", "", "", false}, {112, "{F1}", "{F1}", "", "", false},
        {127, "{F16}", "{F16}", "", "", false},  {144, "{NUMLOCK}", "{NUMLOCK}", "", "", false},
        {192, "`", "`", "~", "`", true},         {186, ";", ";", ":", ";", true},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(keyString(keys, r.code, true), r.numLockOn) << r.code;
        EXPECT_EQ(keyString(keys, r.code, false), r.numLockOff) << r.code;
        EXPECT_EQ(keys.sfnUpperCaseCharFromKeyCode(r.code), r.upper) << r.code;
        // The code is passed as a double inside a variant, which has to be accepted like a whole
        // number.
        EXPECT_EQ(keys.sfnLowerCaseCharFromKeyCode(QVariant(double(r.code))), r.lower) << r.code;
        EXPECT_EQ(keys.IsDisplayableKey(qint16(r.code)), r.displayable) << r.code;
    }
    qint32 displayable = 0;
    // Going through the codes 1 to 256 catches a key wrongly marked displayable that no row above
    // names. The groups add up to 61.
    for (int code = 1; code <= 256; ++code) displayable += keys.IsDisplayableKey(qint16(code));
    EXPECT_EQ(displayable, 1 + 10 + 26 + 10 + 3 + 7 + 4);
}

TEST(clsKeyCodes, CodesOutsideTheTablesFail) {
    prompt::Scripted prompts;
    prompt::ServiceOverride scripted(prompts);
    const clsKeyCodes keys;
    // The table runs from 1 to 256, so these are its nearest neighbours on either side.
    for (int code : {0, 257}) {
        // This lookup does not throw: it shows the error in a prompt and returns an empty string.
        EXPECT_EQ(keys.sfnSendKeyStringFromKeyCode(qint16(code)), "");
        ASSERT_EQ(prompts.shown().size(), 1u);
        EXPECT_TRUE(prompts.shown()[0].text.contains("Error 9: Subscript out of range\r\nin ")) << prompts.shown()[0].text.toStdString();
        EXPECT_TRUE(prompts.shown()[0].text.contains("clsKeyCodes.sfnSendKeyStringFromKeyCode."));
        // Emptied so that the next code can again expect exactly one prompt.
        prompts.clear();
        for (auto call : {std::function<void()>([&] { keys.sfnUpperCaseCharFromKeyCode(code); }),
                          std::function<void()>([&] { keys.sfnLowerCaseCharFromKeyCode(QString::number(code)); }),
                          std::function<void()>([&] { keys.IsDisplayableKey(qint16(code)); })}) {
            try {
                call();
                ADD_FAILURE() << code;
            } catch (const rt::Error& e) {
                EXPECT_EQ(e.number(), rt::err::SubscriptOutOfRange);
                EXPECT_TRUE(e.description().contains("Raised at line "));
            }
        }
    }
    try {
        // The lowest 16-bit number, which has no positive counterpart in 16 bits, fails with an
        // overflow and not with the subscript error.
        keys.IsDisplayableKey(-32768);
        ADD_FAILURE();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::err::Overflow);
    }
    // Text is accepted when it holds a number, as above, but a letter is not taken as its own key
    // code.
    EXPECT_THROW(keys.sfnUpperCaseCharFromKeyCode("A"), rt::Error);
}
