#pragma once
// A road's rows of one origin in stretches of about the same length, in their order, each a
// test of its own at a desk of its own: they run side by side, and none runs long.
#include "ExitRoad.h"

#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace roads {

// The rows a stretch holds: with the stretch's own start (the program, its login, the
// dictation opened), some 12 rows end within half a minute on a busy machine.
inline constexpr size_t kRowsAStretch = 12;
inline size_t stretchesOf(size_t rows) { return std::max<size_t>(1, (rows + kRowsAStretch - 1) / kRowsAStretch); }
inline std::vector<ExitRow> stretchOf(const std::vector<ExitRow>& rows, size_t stretch) {
    const size_t stretches = stretchesOf(rows.size());
    const size_t from = rows.size() * stretch / stretches, to = rows.size() * (stretch + 1) / stretches;
    return {rows.begin() + qsizetype(from), rows.begin() + qsizetype(to)};
}

using OriginAndStretch = std::tuple<Origin, size_t>;

// Each origin with each stretch of its rows.
inline std::vector<OriginAndStretch> originsAndStretches(const std::vector<Origin>& origins,
                                                         const std::function<std::vector<ExitRow>(Origin)>& rowsOf) {
    std::vector<OriginAndStretch> tests;
    for (const Origin origin : origins)
        for (size_t stretch = 0; stretch < stretchesOf(rowsOf(origin).size()); ++stretch) tests.emplace_back(origin, stretch);
    return tests;
}

inline std::string originAndStretch(const ::testing::TestParamInfo<OriginAndStretch>& info) {
    std::ostringstream name;
    PrintTo(std::get<0>(info.param), &name);
    name << "_" << std::get<1>(info.param);
    return name.str();
}

// The road of one stretch of an origin's rows.
class StretchOfExitRoad : public ExitRoad, public ::testing::WithParamInterface<OriginAndStretch> {
protected:
    Origin origin() const override { return std::get<0>(GetParam()); }
    size_t stretch() const { return std::get<1>(GetParam()); }
    // Every window the program showed is one of the stretch's rows, the criteria picker a
    // review's origins begin with (a grade given through it), or the panel letters typed into
    // the origin open (Visit's search, Referring's contact list).
    void expectARowForEveryWindowOfTheStretch(std::vector<ExitRow> rows) const {
        if (isAReviewOrigin(origin())) rows.push_back({origin(), "Picker", "alt+backslash", "", "^SmartCombobox$", "Escape"});
        if (const std::optional<PanelItsLettersOpen> opened = panelItsLettersOpen(origin()))
            rows.push_back({origin(), "PanelItsLettersOpen", "", "", opened->panel, opened->leftBy});
        expectARowForEveryWindowShown(rows);
    }
};

}  // namespace roads
