/*
 * Checks the standard text of error numbers and how exceptions of other kinds turn into an
 * rt::Error.
 */
#include "platform/runtime/Error.h"

#include <gtest/gtest.h>
#include <stdexcept>

TEST(Error, StandardTextsAndUnknownNumbers) {
    EXPECT_EQ(rt::standardErrorText(13), "Type mismatch");
    EXPECT_EQ(rt::standardErrorText(457),
              "This key is already associated with an element of this collection");
    // A number without a text of its own gets the general one.
    EXPECT_EQ(rt::standardErrorText(31999), "Application-defined or object-defined error");
}

TEST(Error, ForeignExceptionsBecomeErrors) {
    // currentAsError is called inside the handler because it needs the exception being handled. A
    // thrower that throws nothing yields number 0, which no check below expects.
    auto convert = [](auto thrower) {
        try {
            thrower();
        } catch (...) {
            return rt::currentAsError();
        }
        return rt::Error(0, {});
    };
    // Running out of memory has its own number, 7; the runtime_error below becomes 51 and keeps
    // its message as the description.
    EXPECT_EQ(convert([] { throw std::bad_alloc(); }).number(), 7);
    rt::Error e = convert([] { throw std::runtime_error("boom"); });
    EXPECT_EQ(e.number(), 51);
    EXPECT_EQ(e.description(), "boom");
    EXPECT_EQ(convert([] { rt::raise(9); }).description(), "Subscript out of range");
}
