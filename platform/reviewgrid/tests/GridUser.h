#pragma once
// What a user does in a review grid's table, by mouse and key.
#include <QCoreApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace gridtest {

inline void clickCell(QTableWidget& table, qint32 row, qint32 column) {
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.visualItemRect(table.item(row, column)).center());
}

// F2 on the current cell, its text replaced by the one typed, Enter.
inline void typeInCell(QTableWidget& table, const QString& text) {
    QTest::keyClick(&table, Qt::Key_F2);
    QLineEdit* editor = nullptr;  // the open one: a closed editor goes later
    for (QLineEdit* open : table.findChildren<QLineEdit*>())
        if (open->isVisible()) editor = open;
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the table commits an edit after the key
}

}  // namespace gridtest
