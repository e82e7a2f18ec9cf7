#include "components/QNMTEnums/Registration.h"
#include "components/QNMTEnums/clsDummy.h"
#include "platform/com/Factory.h"

#include <gtest/gtest.h>

TEST(OptionTypeCount, IsTheHighestOptionIdAndComesFromTheCreatedObject) {
    QNMTEnums::RegisterClasses();
    auto dummy = com::create<clsDummy>(QStringLiteral("QNMTEnumsV10.clsDummy"));
    EXPECT_EQ(dummy->OptionTypeCount(), 131);
    EXPECT_EQ(dummy->OptionTypeCount(), qint32(OPTION_TYPE::optPromptViewHeaderOnUpload));
}
