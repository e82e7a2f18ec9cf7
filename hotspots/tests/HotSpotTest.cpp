#include "hotspots/clsHotSpot.h"
#include <gtest/gtest.h>
TEST(HotSpot, Defaults) { hotzone::clsHotSpot h; EXPECT_EQ(h.PartnerDateIndex(), -1); }
