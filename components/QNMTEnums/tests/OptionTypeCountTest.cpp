#include "components/QNMTEnums/Registration.h"
#include "components/QNMTEnums/clsDummy.h"
#include "components/enums/SessionEnums.h"
#include "platform/com/Factory.h"

#include <gtest/gtest.h>

// The count the created object gives is the highest option of the table, however many rows
// the table has grown to.
TEST(OptionTypeCount, IsTheHighestOptionIdAndComesFromTheCreatedObject) {
    QNMTEnums::RegisterClasses();
    auto dummy = com::create<clsDummy>(QStringLiteral("QNMTEnumsV10.clsDummy"));
    const NamedValue<OPTION_TYPE>* highest = &kOptionTypes[0];
    for (const NamedValue<OPTION_TYPE>& row : kOptionTypes)
        if (row.value > highest->value) highest = &row;
    EXPECT_EQ(dummy->OptionTypeCount(), qint32(highest->value))
        << "the highest option of QUILLON_OPTION_TYPES (components/enums/SessionEnums.h) is " << highest->name;
}
