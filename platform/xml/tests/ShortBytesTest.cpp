#include "platform/xml/ShortBytes.h"

#include <string>
#include <gtest/gtest.h>

using xml::detail::holdsByte;
using xml::detail::sameBytes;

// The word loads cover every length and every place: a difference, or the byte looked
// for, at any one position of a run of 0 to 20 bytes is found, and nothing else is.
TEST(ShortBytes, FindADifferenceOrAByteAtEveryPlaceOfEveryLength) {
    for (std::size_t n = 0; n <= 20; ++n) {
        const std::string run(n, 'a');
        EXPECT_TRUE(sameBytes(run, std::string(n, 'a'))) << n;
        EXPECT_FALSE(holdsByte(run, '\n')) << n;
        EXPECT_FALSE(sameBytes(run, std::string(n + 1, 'a'))) << n;
        for (std::size_t at = 0; at < n; ++at) {
            std::string other = run;
            other[at] = '\n';
            EXPECT_FALSE(sameBytes(run, other)) << n << " at " << at;
            EXPECT_TRUE(holdsByte(other, '\n')) << n << " at " << at;
            // A byte beyond ASCII is not mistaken for the one looked for.
            other[at] = char(0x8A);
            EXPECT_FALSE(holdsByte(other, '\n')) << n << " at " << at;
        }
    }
}
