#pragma once
// Runs a check once for each place of a table, the place a template argument: a check that
// instantiates a template on the place's row makes the compiler's note of a failure name it.
#include <cstddef>
#include <utility>

template <std::size_t count, typename Check>
consteval bool checkEachRow(Check check) {
    [&]<std::size_t... place>(std::index_sequence<place...>) { (check.template operator()<place>(), ...); }(std::make_index_sequence<count>());
    return true;
}
