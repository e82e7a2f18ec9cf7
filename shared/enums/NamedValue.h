#pragma once
// A member of an enumeration made from a table, with its name as the table writes it: the
// rows the build and the tests walk.
template <class Enumeration>
struct NamedValue {
    Enumeration value;
    const char* name;
};
