#pragma once
// A shown list box whose window fits exactly five rows, with its debugger output kept.
#include "listbox/SuperListBox.h"
#include "platform/win/Machine.h"

#include <QListWidget>
#include <QScrollBar>
#include <gtest/gtest.h>

class ListBoxFixture : public ::testing::Test {
protected:
    static constexpr int rows = 5;

    void SetUp() override {
        box.resize(200, 100);
        box.show();
        const int frame = box.list1()->height() - box.list1()->viewport()->height();
        box.resize(200, frame + rows * (box.list1()->fontMetrics().height() + 2));
    }

    void fill(int count) {
        for (int i = 0; i < count; ++i) {
            QString item = QStringLiteral("item %1").arg(i);
            box.AddItem(item);
        }
        box.Refresh();
    }

    QStringList shownRows() const {
        QStringList texts;
        for (int r = 0; r < box.list1()->count(); ++r) texts << box.list1()->item(r)->text();
        return texts;
    }

    bool reported() const {
        for (const QString& line : debug.lines())
            if (line.startsWith(QLatin1String("RichListBox.Faux MSGBOX:  Error"))) return true;
        return false;
    }

    win::DebugOutputCapture debug;
    RichListBox::SuperListBox box;
};
