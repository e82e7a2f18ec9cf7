// The session settings and the header area's file names.
#include "DialogFakes.h"
#include "dialogarea/CaseHeaderFiles.h"
#include "dialogarea/header/HeaderFiles.h"

namespace dialogtest {
namespace {

// State is built from calls, so calls must stay declared above it. The holder doesn't store the
// state object; it asks for it through the lambda.
class SessionSettingsTest : public editortest::EditorTest {
protected:
    Calls calls;
    FakeState state{calls};
    SessionSettingsHolder holder{[this]() -> SessionSource* { return &state; }};
    clsSessionSettings& settings() { return holder.SessionSettings(); }
};

TEST_F(SessionSettingsTest, InitReadsTheStateObjectItsSettingsAndConsole) {
    // The mode is set before the init because InitSessionSettings reads the state object at that
    // moment.
    state.mode = WorkQueueModeType::PendingListReview;
    holder.InitSessionSettings(state);
    EXPECT_EQ(settings().InstitutionID(), "7");
    EXPECT_EQ(settings().Realm(), "east");
    EXPECT_EQ(settings().SecondsToWaitForSplit(), 30);
    EXPECT_EQ(settings().DaysInstructionNew(), 7);
    EXPECT_EQ(settings().QAReviewInterface(), 2);
    EXPECT_EQ(settings().MinutesBetweenSaves(), 5);
    EXPECT_TRUE(settings().LimitAltNQueue());
}

TEST_F(SessionSettingsTest, AFailingStepKeepsTheValuesBeforeItAndAFreshInitForgetsTheOldOnes) {
    holder.InitSessionSettings(state);
    clsSessionSettings* same = &settings();
    state.failAtRealm = true;
    // The location changes together with the failure, so the test can tell a value read again
    // before the failing step ("99") from one that was never reached.
    state.location = "99";
    holder.InitSessionSettings(state);
    EXPECT_EQ(&settings(), same);  // holders of the object keep reading the current options
    EXPECT_EQ(settings().LocationID(), "99");
    EXPECT_EQ(settings().Realm(), "");  // the failing step and all after it keep the fresh values
    EXPECT_FALSE(settings().PromptOnUpload());
    EXPECT_EQ(settings().SecondsToWaitForSplit(), 0);
    EXPECT_EQ(settings().QAReviewInterface(), 0);
}

TEST_F(SessionSettingsTest, WithoutSettingsOrConsoleTheGroupsKeepTheirValues) {
    state.hasSettings = false;
    state.hasConsole = false;
    holder.InitSessionSettings(state);
    EXPECT_EQ(settings().SecondsToWaitForSplit(), 0);
    EXPECT_FALSE(settings().DisplayAudioDialog());
    EXPECT_EQ(settings().CCListInterface(), 0);
    // AutoSave is true without any settings read, while the other values checked here are 0 or
    // false.
    EXPECT_TRUE(settings().AutoSave());
}

TEST_F(SessionSettingsTest, HeaderEditIsAllowedInModesZeroAndOneOnly) {
    // Each mode needs its own init. Modes 0 and 1 expect true; 2, 3 and 4 expect false.
    for (qint32 mode = 0; mode <= 4; ++mode) {
        state.mode = WorkQueueModeType(mode);
        holder.InitSessionSettings(state);
        EXPECT_EQ(settings().HeaderEditEnabled(), mode <= 1) << mode;
    }
}

TEST_F(SessionSettingsTest, TemplateURLAsksTheStateObjectUnlessItIsLocal) {
    settings().setTemplateURL("file:///local.html");
    settings().setTemplateSpec(TEMPLATE_LOCATION_SPEC::tlocLocalHTML);
    EXPECT_EQ(settings().TemplateURL(), "file:///local.html");
    // The stored local URL is still set here, yet the answer now comes from the state object. No
    // init has run, so the holder's lambda is enough to reach it.
    settings().setTemplateSpec(TEMPLATE_LOCATION_SPEC::tlocRealCGI);
    EXPECT_EQ(settings().TemplateURL(), "https://templates.example/list");
}

TEST_F(SessionSettingsTest, FileNamesComeOnlyFromCheckedIdentifiers) {
    holder.InitSessionSettings(state);
    // The names join institution 7 and location 12; the two contact names add the realm east.
    EXPECT_EQ(InstitutionFile(InstitutionFileType::Request402, settings()), appFile("SearchLists_7_12.xml"));
    EXPECT_EQ(InstitutionFile(InstitutionFileType::ContactListRoot, settings()), appFile("ContactList_7_12_east"));
    EXPECT_EQ(InstitutionFile(InstitutionFileType::ContactDeltaRoot, settings()), appFile("ContactDeltas_7_12_east"));
    EXPECT_EQ(ContactFileRoot("7", "12", "east", true), appFile("ContactDeltas_7_12_east"));
    EXPECT_THROW(modCaseHeader::HeaderFilePath("../1"), rt::Error);
    // Each tuple spoils one identifier and leaves the other two valid, so a missing check on any
    // one of them shows up.
    for (const auto& [institution, location, realm] :
         {std::tuple{"../1", "12", "east"}, std::tuple{"7", "1/2", "east"}, std::tuple{"7", "12", "../east"},
          std::tuple{"7", "12", "a\\b"}}) {
        state.institution = institution;
        state.location = location;
        state.realm = realm;
        holder.InitSessionSettings(state);
        EXPECT_THROW(InstitutionFile(InstitutionFileType::ContactListRoot, settings()), rt::Error) << institution << location << realm;
        EXPECT_THROW(ContactFileRoot(institution, location, realm, false), rt::Error) << institution << location << realm;
    }
    // Type 3 gives an empty name and no error, although the settings still hold the bad realm of
    // the last round.
    EXPECT_EQ(InstitutionFile(InstitutionFileType(3), settings()), "");
    // The count covers the whole test, so the nine throwing calls above can't each have shown a
    // prompt.
    EXPECT_EQ(prompts.shown().size(), 1u);
}

}  // namespace
}  // namespace dialogtest
