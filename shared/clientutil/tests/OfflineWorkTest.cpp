#include "ComponentFixture.h"
#include "platform/win/IniFiles.h"
#include "shared/clientutil/modQuillonClientUtils.h"

#include <gtest/gtest.h>

using namespace modQuillonClientUtils;

namespace {

void setOfflineSetting(const clientutiltest::ComponentFixture& component, const QString& value) {
    win::WritePrivateProfileString("Installation", "OfflineWorkPassword", value,
                                   component.folder().file("Installation.ini"));
}

TEST(OfflineWork, NobodyWorksOfflineWithoutTheSetting) {
    clientutiltest::ComponentFixture component;
    for (const char* password : {"", "anything"}) EXPECT_FALSE(bfnAuthorizedForOfflineWork("mt1", QString::fromUtf8(password)));
    setOfflineSetting(component, "");
    EXPECT_FALSE(bfnAuthorizedForOfflineWork("mt1", QString()));
}

TEST(OfflineWork, OnlyTheExactPassPhraseOpensOfflineWork) {
    clientutiltest::ComponentFixture component;
    const QString setting = sfnOfflineWorkPasswordSetting("Harbour Light 7");
    EXPECT_FALSE(setting.contains("Harbour"));
    EXPECT_NE(setting, sfnOfflineWorkPasswordSetting("Harbour Light 7"));  // salted
    setOfflineSetting(component, setting);
    EXPECT_TRUE(bfnAuthorizedForOfflineWork("anyone", QStringLiteral("Harbour Light 7")));
    for (const char* password : {"harbour light 7", "Harbour Light 7 ", "Harbour Light", ""})
        EXPECT_FALSE(bfnAuthorizedForOfflineWork("anyone", QString::fromUtf8(password))) << password;
}

TEST(OfflineWork, AClearTextSettingIsRefusedAndLogged) {
    clientutiltest::ComponentFixture component;
    setOfflineSetting(component, "Harbour Light 7");
    EXPECT_FALSE(bfnAuthorizedForOfflineWork("mt1", QStringLiteral("Harbour Light 7")));
    EXPECT_TRUE(component.log().contains("The OfflineWorkPassword setting is not a derived key"));
}

}  // namespace
