// The institution's console features and formatting values.
#include "SettingsFixture.h"

#include "state/settings/clsConsoleSettings.h"

#include <gtest/gtest.h>

using namespace QNMTState;
using namespace QNMTState::testing;

namespace {

// Writes small XML files under the names clsConsoleSettings looks for, lets it read them and
// checks the typed values that result. Init is given the location, the institution and the realm,
// and reads the feature file named after them. Init402Settings takes the institution and location
// from the host and reads the search list file. Values that a file does not supply keep what they
// held before, so several tests set a value first and then check that it survived.
QByteArray features(std::initializer_list<std::pair<const char*, const char*>> rows) {
    QByteArray text = "<InfoResponse>";
    for (const auto& [name, setting] : rows)
        text += QByteArray("<applicationOptionRow><optionName>") + name + "</optionName><optionSetting>" + setting +
                "</optionSetting></applicationOptionRow>";
    // The extra element is no feature row, and the reader has to pass over it.
    return text + "<other/></InfoResponse>";
}

}  // namespace

class ConsoleSettings : public ::testing::Test, public SettingsFixture {};

TEST_F(ConsoleSettings, AFeatureIsOnOnlyForY) {
    // 2 stands for on and 1 for off. One letter y in either case turns the feature on, while "YES"
    // and an empty setting do not.
    for (const auto& [setting, expected] : {std::pair{"y", 2}, {"Y", 2}, {"N", 1}, {"YES", 1}, {"", 1}}) {
        // The second row repeats the feature with "N", which must not undo an earlier "Y".
        write("AppConsoleFeatures_42_7_Norvane.xml", features({{"searchCCList", setting}, {"searchCCList", "N"}}));
        // A new object each time, because an off feature leaves the old value and an earlier "y"
        // would carry over.
        clsConsoleSettings console(host);
        console.Init("7", "42", "Norvane");
        EXPECT_EQ(qint32(console.CCListInterface()), expected) << setting;
    }
}

TEST_F(ConsoleSettings, EveryFeatureOfTheFile) {
    write("AppConsoleFeatures_42_7_Norvane.xml",
          features({{"templateInterface", "Y"}, {"mtInstruction", "Y"}, {"mtReviewInterface", "Y"}, {"XPLMU", "Y"},
                    {"assignPendedDictationOwner", "Y"}, {"customDateFormat", "Y"}, {"disableAmendment", "N"}}));
    clsConsoleSettings console(host);
    // Set before Init, so that the "N" for disableAmendment can be seen to leave the value alone.
    console.setDisableAmendment(true);
    console.Init("7", "42", "Norvane");
    EXPECT_EQ(console.TemplateInterface(), TemplateInterfaceType::V8Interface);
    EXPECT_EQ(console.MTInstruction(), MTInstructionType::UseV9);
    EXPECT_EQ(console.QAReviewInterface(), QAReviewInterfaceType::v10Interface);
    EXPECT_EQ(console.PendingReasonInterface(), PendingReasonInterfaceType::v10Interface);
    EXPECT_EQ(console.AssignPendedDictationOwnerType(), AssignPendOwnerType::UsePostV9);
    EXPECT_TRUE(console.UseCustomDateFormat());
    EXPECT_TRUE(console.DisableAmendment());  // an off feature leaves the value alone
    // This feature has no row in the file and stays off.
    EXPECT_FALSE(console.EnhancedInTextMTReviewInterface());
}

TEST_F(ConsoleSettings, AMissingFileKeepsTheDefaultsAndNamesThePath) {
    clsConsoleSettings console(host);
    console.Init("7", "42", "Norvane");
    EXPECT_EQ(console.CCListInterface(), CCListInterfaceType::V6Interface);
    EXPECT_EQ(console.MTInstruction(), MTInstructionType::DoNotUse);
    EXPECT_TRUE(detailLog().contains(file("AppConsoleFeatures_42_7_Norvane.xml") + " does not exist."));
}

TEST_F(ConsoleSettings, NamesThatLeaveTheFolderAreRefused) {
    // The files lie where these names would lead and have the feature on, so V6Interface below
    // comes from refusing the name and not from a missing file.
    write("AppConsoleFeatures_../x_7_Norvane.xml", features({{"searchCCList", "Y"}}));
    write("AppConsoleFeatures_42_7_../../Norvane.xml", features({{"searchCCList", "Y"}}));
    // The first and last institutions are not all digits, and the second realm is no plain name,
    // so each pair breaks one rule.
    for (const auto& [institution, realm] : {std::pair{"../x", "Norvane"}, {"42", "../../Norvane"}, {"4 2", "Norvane"}}) {
        clsConsoleSettings console(host);
        console.Init("7", institution, realm);
        EXPECT_EQ(console.CCListInterface(), CCListInterfaceType::V6Interface) << institution << ' ' << realm;
    }
    EXPECT_TRUE(errorsLog().contains("the IDs must be digits and the realm a plain name"));
    // A refused name gives an empty path.
    EXPECT_EQ(clsConsoleSettings::FeatureFile("/a", "../x", "7", "R"), "");

    // Init402Settings has no parameters, so the IDs to refuse come from the host.
    host.institutionID = "../x";
    host.locationID = "7";
    clsConsoleSettings console(host);
    console.Init402Settings();
    EXPECT_TRUE(detailLog().contains("No institution file for institution ../x and location 7"));
}

TEST_F(ConsoleSettings, InstitutionValuesOfTheSearchListFile) {
    host.institutionID = "42";
    host.locationID = "7";
    write("SearchLists_42_7.xml", "<InfoResponse><institution><institutionRow><doTableFormatting>Y</doTableFormatting>"
                                  "<tableLineLengthLimit>72</tableLineLengthLimit></institutionRow></institution></InfoResponse>");
    clsConsoleSettings console(host);
    // Set to True first, because the file has no element for it and a reset would otherwise go
    // unnoticed.
    console.setInsertOneSpaceAfterPeriod(true);
    console.Init402Settings();
    EXPECT_TRUE(console.DoTableFormatting());
    EXPECT_EQ(console.MaxTableLineLength(), 72);
    EXPECT_TRUE(console.InsertOneSpaceAfterPeriod());  // missing: kept, only traced
    EXPECT_TRUE(detailLog().contains("Length = 72"));
    EXPECT_TRUE(detailLog().contains("NodeText: Y. DoTableFormatting = True"));
    EXPECT_TRUE(detailLog().contains("Initialized 402 XML"));

    // The second file has an empty limit and no doTableFormatting at all.
    write("SearchLists_42_7.xml", "<InfoResponse><institution><institutionRow><tableLineLengthLimit></tableLineLengthLimit>"
                                  "</institutionRow></institution></InfoResponse>");
    // The same object reads again, so the 72 checked next is left over from the first file.
    console.Init402Settings();
    EXPECT_EQ(console.MaxTableLineLength(), 72);  // not a whole number: logged, kept
    // The first file had this element, so the entry comes from the second read. A missing
    // doTableFormatting is logged as an error with its full path, unlike the missing period
    // setting above.
    EXPECT_TRUE(errorsLog().contains("Node is nothing: InfoResponse/institution/institutionRow/doTableFormatting"));
}
