// Her right click in the editor of a header grid cell she is typing in opens the editor's own
// menu; left by Escape or a click aside, the editor stays open with her text and caret, and the
// letters she types on at once go on after her text, never into a new editor over the value she
// had typed.
#include "ExitRoad.h"

#include <gtest/gtest.h>

namespace roads {
namespace {

class CellEditorsOwnMenuRoad : public ExitRoad {
protected:
    Origin origin() const override { return Origin::HeaderGridCell; }
    std::optional<Shown> cellEditor() const {
        for (const Shown& widget : shown())
            if (widget.name == kLocationCellEditor && widget.type == QLatin1String("QLineEdit")) return widget;
        return std::nullopt;
    }
};

TEST_F(CellEditorsOwnMenuRoad, EachExitLeavesHerTextInTheOpenEditor) {
    ASSERT_NO_FATAL_FAILURE(openTheOriginsDictation());
    const QString typed = QLatin1String(kBegunInTheCell);
    const char* const exits[] = {"Escape", "aside", "Escape", "aside"};
    for (size_t step = 0; step < std::size(exits); ++step) {
        const QString exit = QLatin1String(exits[step]);
        SCOPED_TRACE(exit.toStdString());
        ASSERT_NO_FATAL_FAILURE(putTheKeyboardAtTheOrigin());
        ASSERT_TRUE(x->click(cellEditor()->rect.center(), XSession::Button::Right));
        ASSERT_FALSE(shownAt(QStringLiteral("^Select All\\b"), QStringLiteral("menuitem"), 10000).isNull()) << "no menu of the editor: " << whatShows();
        QThread::msleep(XSession::kReadingMs);
        // Aside: the grid's column title, which takes no keyboard.
        if (exit == QLatin1String("aside")) {
            ASSERT_NO_FATAL_FAILURE(clickOn(QStringLiteral("^lblField13$")));
        } else {
            ASSERT_TRUE(x->key({exit}));
        }
        const QString letters = lettersOf(step);
        ASSERT_TRUE(x->type(letters, step % 2 ? 60 : 0));
        QString now;
        EXPECT_TRUE(waitFor([&] { return (now = locationCellEditorText()) == typed + letters; }, 5000)) << "the cell's editor holds \"" << now.toStdString() << "\"";
        EXPECT_TRUE(waitFor([&] { return focusName() == kLocationCellEditor; }, 5000)) << "the keyboard is in " << focusName().toStdString();
        // The cell's Escape takes her text back; the header's Reset leaves Location as it came.
        ASSERT_TRUE(x->key({QStringLiteral("Escape")}));
        ASSERT_TRUE(waitFor([&] { return !cellEditor(); }, 5000)) << "Escape left the cell's editor";
        ASSERT_NO_FATAL_FAILURE(resetTheHeader());
    }
}

}  // namespace
}  // namespace roads
