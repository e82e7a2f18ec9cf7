#pragma once
// A table's rows against their pins: every row has its pin, with the same number, and every
// pin its row. The failure names the row, its table and the file its pin belongs in.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pinned {

struct Pin {
    const char* name;
    int number;
};

struct Row {
    std::string name;
    int number;
};

template <size_t N>
void expectPinned(const std::vector<Row>& rows, const Pin (&pins)[N], const char* table, const char* pinFile) {
    std::map<std::string, int> pinnedNumbers;
    for (const Pin& pin : pins) pinnedNumbers[pin.name] = pin.number;
    for (const Row& row : rows) {
        const auto pin = pinnedNumbers.find(row.name);
        if (pin == pinnedNumbers.end()) {
            ADD_FAILURE() << row.name << " = " << row.number << " of " << table << " is not pinned in " << pinFile;
            continue;
        }
        EXPECT_EQ(row.number, pin->second) << row.name << " of " << table << " was renumbered: stored numbers never change";
        pinnedNumbers.erase(pin);
    }
    for (const auto& [name, number] : pinnedNumbers)
        ADD_FAILURE() << name << " = " << number << " is pinned in " << pinFile << " but gone from " << table
                      << ": stored numbers never go";
}

}  // namespace pinned
