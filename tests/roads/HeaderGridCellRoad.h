#pragma once
// The header grid's Location cell of the dictation's own visit as she chooses it, and the
// header's Reset that takes back what its editor leaves to be confirmed: what the roads that
// put the keyboard in the cell share, and the control with the keyboard, which they read.
#include "ExitTable.h"
#include "ReviewerFixture.h"

namespace roads {

// The editor a letter opens over the header grid's Location cell, the field that shows the
// cell's value, and what she begins there.
const QString kLocationCellEditor = QStringLiteral("txtField13_Grid");
const QString kLocationField = QStringLiteral("txtField13");
inline constexpr const char* kBegunInTheCell = "Ward B";

class HeaderGridCellRoad : public RoadReviewer {
protected:
    // The control with the keyboard, by its object name.
    QString focusName() const {
        for (const Shown& widget : shown())
            if (widget.type == QLatin1String("focus")) return widget.name;
        return {};
    }

    // The header grid's row of the dictation's own visit.
    static inline const QString kChosenVisitRow = QStringLiteral("\\| V101 +\\| O101 +\\|");

    // Her click on the cell, which gives the grid the keyboard. The Location column is the
    // grid's last shown one: she clicks near the row's end (the grid's own row, not its frozen
    // part's).
    void chooseTheLocationCell() {
        QRect row;
        for (const Shown& widget : shown())
            if (widget.type == QLatin1String("row") && widget.name.startsWith(QLatin1String("HeaderGrid")) &&
                QRegularExpression(kChosenVisitRow).match(widget.caption).hasMatch())
                row = widget.rect;
        ASSERT_FALSE(row.isNull()) << "the header grid shows no row of V101: " << whatShows();
        ASSERT_TRUE(x->click(QPoint(row.right() - 12, row.center().y())));
        ASSERT_TRUE(waitFor([&] { return focusName().startsWith(QLatin1String("HeaderGrid")); }, 5000))
            << "the click gave the header grid no keyboard: " << focusName().toStdString();
    }

    // The text of the cell's editor; empty where none shows.
    QString locationCellEditorText() const {
        for (const Shown& widget : shown())
            if (widget.name == kLocationCellEditor && widget.type == QLatin1String("QLineEdit")) return widget.caption;
        return {};
    }

    // Her click on the cell and her text begun there: her first letter opens the editor over
    // it, which holds them all, the caret after them.
    void beginInTheLocationCell(const QString& begun) {
        ASSERT_NO_FATAL_FAILURE(chooseTheLocationCell());
        ASSERT_TRUE(x->type(begun, 60));
        ASSERT_TRUE(waitFor([&] { return locationCellEditorText() == begun; }, 5000))
            << "the cell's editor holds \"" << locationCellEditorText().toStdString() << "\", not her \"" << begun.toStdString() << "\": " << whatShows();
    }

    // The header's Reset, answered Yes: every value back as the dictation came.
    void resetTheHeader() {
        ASSERT_NO_FATAL_FAILURE(clickOn(QStringLiteral("^cmdResetctlGridHeader1$")));
        ASSERT_NO_FATAL_FAILURE(answer(QStringLiteral("^Quillon MT$"), QLatin1String(kResetTheHeaderBox), QStringLiteral("alt+y")));
    }
};

}  // namespace roads
