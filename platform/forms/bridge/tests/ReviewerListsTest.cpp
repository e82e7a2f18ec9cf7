/*
 * Checks how an XML response becomes the entries of a combo box and how the chosen name is read
 * back. Fill loads the names of one kind into the combo, ShowSelection then brings the preselected
 * entry into view, and ChosenName follows the combo from there on. The order matters: between Fill
 * and ShowSelection the choice still reads as empty.
 */
#include "platform/forms/Form.h"
#include "platform/forms/bridge/ReviewerLists.h"
#include "platform/forms/bridge/SmartCombobox.h"
#include "platform/runtime/Error.h"

#include <gtest/gtest.h>

namespace {

using forms::bridge::ReviewerList;
using forms::bridge::SmartCombobox;
using forms::bridge::TranscriptionistList;

// The response spells the second login MT1 while the test asks for mt1, so the preselection has to
// ignore case and ChosenName has to give back the response's spelling.
const QString kList = QStringLiteral(
    "<InfoResponse><transcriptionist>mt2</transcriptionist><transcriptionist>MT1</transcriptionist>"
    "<reviewer>qa1</reviewer><reviewer>qa2</reviewer></InfoResponse>");

TEST(ReviewerLists, TranscriptionistListPreselectsTheLoginAndReportsTheChoice) {
    SmartCombobox combo;
    TranscriptionistList list;
    list.Fill(kList, combo, QStringLiteral("mt1"));
    EXPECT_EQ(combo.EntryCount(), 2);
    EXPECT_EQ(list.ChosenName(), QString()) << "nothing shown before the call after the fill";
    combo.ShowSelection();
    EXPECT_EQ(list.ChosenName(), QStringLiteral("MT1"));
    combo.setCurrentIndex(0);
    EXPECT_EQ(list.ChosenName(), QStringLiteral("mt2"));

    list.Fill(QStringLiteral("<InfoResponse/>"), combo, QStringLiteral("mt1"));
    combo.ShowSelection();
    EXPECT_EQ(combo.EntryCount(), 0) << "a fill replaces the entries";
    EXPECT_EQ(list.ChosenName(), QString());
}

TEST(ReviewerLists, ReviewerListPreselectsNothingAndRefusesText) {
    SmartCombobox combo;
    ReviewerList list;
    list.Fill(kList, combo);
    combo.ShowSelection();
    EXPECT_EQ(combo.EntryCount(), 2);
    EXPECT_EQ(list.ChosenName(), QString());
    try {
        list.Fill(QStringLiteral("not xml"), combo);
        // Reached only when Fill throws nothing for text that is not XML.
        FAIL();
    } catch (const rt::Error& error) {
        EXPECT_EQ(error.number(), -1);
    }
}

TEST(ReviewerLists, FormsMakeTheComboByItsIdentifier) {
    forms::bridge::registerSmartCombobox();
    forms::Form form;
    auto& control = form.Add(QStringLiteral("ReviewGridBridgeV10Ctl.SmartCombobox"), QStringLiteral("SmartCombobox1"));
    EXPECT_NE(control.as<SmartCombobox>(), nullptr);
}

}  // namespace
