#include "ComponentFixture.h"
#include "platform/prompt/Prompt.h"
#include "shared/clientutil/clsKeyCheck.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyCheck, KeysThatTypeTextAreDisplayable) {
    clientutiltest::ComponentFixture component;
    prompt::Scripted prompts;
    prompt::ServiceOverride scripted(prompts);
    clsKeyCheck keys;
    for (qint16 code : {8, 32, 46, 48, 57, 65, 90, 96, 105, 107, 109, 110, 111, 186, 187, 188, 189, 190, 191, 192, 219, 220,
                        221, 222})
        EXPECT_EQ(keys.IsDisplayableKey(code), std::optional<bool>(true)) << code;
    for (qint16 code : {1, 9, 13, 27, 106, 108, 112, 37, 185, 193, 218, 223, 255, 256})
        EXPECT_EQ(keys.IsDisplayableKey(code), std::optional<bool>(false)) << code;
    EXPECT_TRUE(prompts.shown().empty());
    for (qint16 code : {0, 257}) EXPECT_FALSE(keys.IsDisplayableKey(code).has_value()) << code;
    ASSERT_EQ(prompts.shown().size(), 2u);
    EXPECT_TRUE(prompts.shown()[0].text.contains("Error 9: Subscript out of range\r\nin QNMTStateExeV10.clsKeyCheck.IsDisplayableKey."))
        << prompts.shown()[0].text.toStdString();
}

}  // namespace
