// The audio panel's speed and volume keys pressed in a header field: the header shows the panel,
// and the letters she types on at once pass through it back to the field she was in, with its
// selection or caret, never to the header's first field (Patient Name typed over).
#include "OpenedAndLeftRoad.h"

#include <gtest/gtest.h>

namespace roads {
namespace {

const std::vector<Opened>& speedAndVolumeKeys() {
    static const std::vector<Opened> keys = {
        {"Faster", {}, "^AudioProgressControl$", {"none"}, false, true, "alt+2", {}, {}, "", "", true},
        {"Softer", {}, "^AudioProgressControl$", {"none"}, false, true, "alt+3", {}, {}, "", "", true},
    };
    return keys;
}

class AudioKeysFromTheHeaderRoad : public OpenedAndLeftRoad, public ::testing::WithParamInterface<KeyboardOrigin> {};

TEST_P(AudioKeysFromTheHeaderRoad, HerLettersPassThroughThePanelToTheFieldSheWasIn) {
    ASSERT_NO_FATAL_FAILURE(startTheProgram());
    ASSERT_EQ(getNext(), QStringLiteral("101"));
    ASSERT_NO_FATAL_FAILURE(leaveEach(GetParam(), speedAndVolumeKeys()));
}

INSTANTIATE_TEST_SUITE_P(FromTheHeader, AudioKeysFromTheHeaderRoad,
                         ::testing::Values(kMrnOrigin, kPatientNameOrigin, kSpeakerOrigin, kLocationOrigin),
                         [](const ::testing::TestParamInfo<KeyboardOrigin>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace roads
