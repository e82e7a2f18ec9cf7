#pragma once
// Working in a mode as the queue chooser leaves it: the profile loaded (its defaults when
// the test loaded none), the user's right to that mode alone granted and the mode stored
// in the settings, where the state object reads it.
#include "state/core/clsStateMain.h"
#include "state/settings/clsSettings.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

namespace QNMTState::testing {

inline void workIn(clsStateMain& state, WorkQueueModeType mode) {
    clsSettings* settings = state.Options();
    ASSERT_NE(settings, nullptr) << "the mode is the settings'; the session has none yet";
    if (!settings->RoamingOptionsInitialized()) settings->InitializeRoamingOptionsXML(QString());  // the profile's defaults
    settings->setEnabledForPendingListReview(mode == WorkQueueModeType::PendingListReview);
    settings->setEnabledForMTReviewOriginal(mode == WorkQueueModeType::MTReviewOriginal);
    settings->setEnabledForMTReviewCurrent(mode == WorkQueueModeType::MTReviewCurrent);
    state.SetWorkQueueMode(mode);
    ASSERT_EQ(state.WorkQueueMode(), mode);
}

// The server's stored profile of a user, with the given options (id, value): where the
// login chain finds the user's mode and rights.
inline QByteArray serverProfile(std::initializer_list<std::pair<int, const char*>> options) {
    QByteArray xml = "<?xml version=\"1.0\"?><InfoResponse><Personalized>1</Personalized><Options>";
    for (const auto& [id, value] : options)
        xml += "<option><optionID>" + QByteArray::number(id) + "</optionID><value>" + value + "</value></option>";
    return xml + "</Options></InfoResponse>";
}

}  // namespace QNMTState::testing
