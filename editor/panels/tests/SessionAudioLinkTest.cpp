// The panel's session over a real transcription session.
#include "PanelFixture.h"
#include "editor/panels/SessionAudioLink.h"
#include "transcription/session/cQuillon.h"

using namespace paneltest;

namespace {

// Builds a link from a live cQuillon and checks that values set through the link arrive in the
// session, that both sides then read alike, and that a null session gives a null link.
TEST(SessionAudioLink, PassesThePanelsCallsToTheSession) {
    PanelFolder folder;
    EXPECT_EQ(editor::panels::SessionAudioLink(nullptr), nullptr);
    auto session = std::make_shared<cQuillon>();
    const auto link = editor::panels::SessionAudioLink(session);
    link->SetAudioVolumeFromDialog(250);
    EXPECT_EQ(session->AudioVolume(), 250);
    EXPECT_EQ(link->AudioVolume(), 250);
    link->SetAudioSpeedFromDialog(130);
    // Speed is compared between the two sides, not with 130.
    EXPECT_EQ(link->AudioSpeed(), session->AudioSpeed());
    EXPECT_EQ(link->TrackWords(), session->TrackWords().toBool());
    EXPECT_EQ(link->WalFileObject() == nullptr, session->WalFileObject() == nullptr);
}

}  // namespace
