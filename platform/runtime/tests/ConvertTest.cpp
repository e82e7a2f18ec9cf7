/*
 * Feeds tables of sample values to the rt rounding and conversion functions and compares the
 * answers with expected ones. Failures are expected as runtime error numbers: errorOf runs a call
 * and gives the number raised, or 0. Where a row can fail, the loop checks the number first and
 * asks for the value only when no error is due, because an rt::Error thrown outside errorOf would
 * end the test.
 */
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Rounding.h"

#include "ErrorOf.h"

#include <gtest/gtest.h>
#include <functional>

TEST(Rounding, HalvesGoToEven) {
    // An exact half goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4, and the negatives
    // mirror this. 1e16 is too large for a double to hold a fraction and must come back unchanged.
    const struct { double in, out; } cases[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4, 2}, {2.6, 3}, {-0.4, 0}, {1e16, 1e16},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::roundHalfEven(c.in), c.out) << c.in;
    EXPECT_DOUBLE_EQ(rt::Round(2.345, 2), 2.34);  // 234.5 after scaling, to even
    EXPECT_DOUBLE_EQ(rt::Round(0.125, 2), 0.12);
    // Near a half and far from one, each as its fifteen digits show it.
    const struct { double in; int decimals; double out; } scaled[] = {
        {1.005, 2, 1.0},  {1.015, 2, 1.02},     {2.675, 2, 2.68},   {-2.345, 2, -2.34}, {0.1249999, 2, 0.12},
        {0.1250001, 2, 0.13}, {123456.789, 1, 123456.8}, {-7.77777, 3, -7.778}, {1e300, 2, 1e300}, {5e-324, 3, 0},
        {16384000.0 / 1024, 4, 16000}, {2.00005, 4, 2.0}, {2.00015, 4, 2.0002}, {12345678.12345, 4, 12345678.1234},
    };
    // 1.005 scales to 100.5 in fifteen digits, which goes to the even 100 and gives 1.0, while
    // 1.015 scales to 101.5 and gives 1.02. The binary value just beside a half must not decide
    // the result.
    for (const auto& c : scaled) EXPECT_DOUBLE_EQ(rt::Round(c.in, c.decimals), c.out) << c.in << " to " << c.decimals;
    EXPECT_EQ(errorOf([] { rt::Round(1, -1); }), 5);
}

TEST(Convert, TextToWholeNumbers) {
    // The two error columns differ where a value fits 32 bits but not 16: "32768" passes CLng and
    // raises 6 in CInt. Rounding comes before the range check, so "-32768.5" goes to the even
    // -32768 and fits both, while "2147483647.5" rounds up out of range.
    const struct { const char* text; qint32 lng; int lngError; int intError; } cases[] = {
        {"42", 42, 0, 0},
        {"  -17  ", -17, 0, 0},
        {"2.5", 2, 0, 0},
        {"3.5", 4, 0, 0},
        {"-2.5", -2, 0, 0},
        {"1,234", 1234, 0, 0},
        {"1e3", 1000, 0, 0},
        {"&H1F", 31, 0, 0},
        {"&HFFFF", -1, 0, 0},  // four hex digits are a 16-bit value
        {"&O17", 15, 0, 0},
        {"32767", 32767, 0, 0},
        {"32768", 32768, 0, 6},
        {"-32768.5", -32768, 0, 0},
        {"2147483647", 2147483647, 0, 6},
        {"2147483647.5", 0, 6, 6},
        {"-2147483648", -2147483648, 0, 6},
        {"", 0, 13, 13},
        {"abc", 0, 13, 13},
        {"12abc", 0, 13, 13},
        {"True", 0, 13, 13},
        {"1e", 0, 13, 13},
        {"1e400", 0, 6, 6},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(errorOf([&] { rt::CLng(text); }), c.lngError) << c.text;
        EXPECT_EQ(errorOf([&] { rt::CInt(text); }), c.intError) << c.text;
        if (!c.lngError) {
            EXPECT_EQ(rt::CLng(text), c.lng) << c.text;
        }
        // A number too large for CLng is still numeric, as "2147483647.5" is; texts that raise 13
        // are not, and neither is "1e400".
        EXPECT_EQ(rt::IsNumeric(text), c.lngError != 13 && QByteArray(c.text) != "1e400") << c.text;
    }
    EXPECT_EQ(rt::CInt(-0.5), 0);
    // Half to even takes 32767.5 to 32768, one past the 16-bit range.
    EXPECT_EQ(errorOf([] { rt::CInt(32767.5); }), 6);
    EXPECT_DOUBLE_EQ(rt::CDbl(QStringLiteral(" 1.25E-2 ")), 0.0125);
    EXPECT_DOUBLE_EQ(rt::CDbl(QStringLiteral("-.5")), -0.5);
}

TEST(Convert, TextToBoolean) {
    // The words count in any case and with blanks around them; other text must be a number, and
    // any nonzero one is true. The value column of the error rows is not read.
    const struct { const char* text; bool value; int error; } cases[] = {
        {"True", true, 0},  {"tRUE", true, 0}, {"FALSE", false, 0}, {" false ", false, 0}, {"0", false, 0},
        {"-1", true, 0},    {"0.0", false, 0}, {"2.5", true, 0},    {"", false, 13},       {"yes", false, 13},
        {"Truee", false, 13},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(errorOf([&] { rt::CBool(text); }), c.error) << c.text;
        if (!c.error) {
            EXPECT_EQ(rt::CBool(text), c.value) << c.text;
        }
    }
}

TEST(Convert, ValReadsTheLeadingNumber) {
    // Val stops at the first character that cannot continue the number and raises nothing: "12abc"
    // gives 12 where CLng raises 13, and "1,000" gives 1 because a comma ends it. Blanks, tabs and
    // line feeds are skipped even between digits, so " 1 2 3" gives 123.
    const struct { const char* text; double value; } cases[] = {
        {"", 0},           {"abc", 0},         {"12abc", 12},      {" 1 2 3", 123},   {"-3.5kg", -3.5},
        {"1,000", 1},      {"2.5e2x", 250},    {"1e", 1},          {"1d2", 100},      {"&H10", 16},
        {"&O10", 8},       {"\t4\n2", 42},     {"1.2.3", 1.2},     {"+7", 7},         {".5", 0.5},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(rt::Val(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(Convert, NumbersAndBooleansToText) {
    // Fifteen significant digits are shown, which hides the binary remainder of 0.1 + 0.2. The
    // exponent form starts at 1E+15 and below 0.0001, with at least two exponent digits, and
    // negative zero loses its sign.
    const struct { double value; const char* text; } cases[] = {
        {0, "0"},           {-0.0, "0"},          {42, "42"},
        {-1.5, "-1.5"},     {0.1 + 0.2, "0.3"},   {1.0 / 3, "0.333333333333333"},
        {1e15, "1E+15"},    {123456789012345, "123456789012345"},
        {0.0001, "0.0001"}, {0.00001, "1E-05"},   {-2.5e-7, "-2.5E-07"},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::CStr(c.value), QString::fromUtf8(c.text)) << c.text;
    EXPECT_EQ(rt::CStr(true), "True");
    EXPECT_EQ(rt::CStr(false), "False");
    EXPECT_EQ(rt::CStr(qint32(-7)), "-7");
}
