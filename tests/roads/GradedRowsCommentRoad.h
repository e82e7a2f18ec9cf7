#pragma once
// A road that starts from the comment cell of a review's graded row, in the version 10 and
// version 9 reviews: the row's comment cell clicked, where she types her comment.
#include "ExitRoad.h"

#include <gtest/gtest.h>
#include <sstream>

namespace roads {

class GradedRowsCommentRoad : public ExitRoad, public ::testing::WithParamInterface<Origin> {
protected:
    Origin origin() const override { return GetParam(); }
    // The graded row's comment cell, clicked: the cell she types her comment into.
    void clickTheGradedRowsComment() {
        const std::vector<Shown> widgets = shown();
        const QRect grid = gradingGridOf(widgets);
        QRect row;
        for (const Shown& widget : widgets)
            if (widget.type == QLatin1String("row") && grid.contains(widget.rect.center()) && widget.caption.startsWith(QLatin1String("Misspelled word")))
                row = widget.rect;
        ASSERT_FALSE(row.isNull()) << "no graded row shows: " << whatShows();
        ASSERT_TRUE(x->click(QPoint(row.right() - 100, row.center().y())));
    }
    // The comment typed into the graded row's cell, its editor open with it.
    void typeAComment(const QString& comment) {
        ASSERT_NO_FATAL_FAILURE(clickTheGradedRowsComment());
        ASSERT_TRUE(x->type(comment, 60));
        ASSERT_TRUE(waitFor([&] { return reviewOriginText().endsWith(QStringLiteral(": ") + comment); }, 5000))
            << "the comment's cell reads " << reviewOriginText().toStdString();
    }
    // The row and its cell's editor read `expected` ("Misspelled word | <the row's comment>: <the
    // editor's text>"); the cell's Escape then takes her letters back.
    void expectTheCellReadsAndTakeItBack(const QString& expected) {
        QString now;
        EXPECT_TRUE(waitFor([&] { return (now = reviewOriginText()) == expected; }, 5000))
            << "the grid reads \"" << now.toStdString() << "\" and the keyboard is in " << focusName().toStdString();
        ASSERT_TRUE(x->key({QStringLiteral("Escape")}));
        ASSERT_TRUE(waitFor([&] { return reviewOriginText().isEmpty(); }, 5000)) << "Escape left " << reviewOriginText().toStdString();
    }
};

inline std::string reviewName(const ::testing::TestParamInfo<Origin>& info) {
    std::ostringstream name;
    PrintTo(info.param, &name);
    return name.str();
}

}  // namespace roads
