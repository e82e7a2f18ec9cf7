// A header form filled from dictation after dictation, and the header update its changes make.
#include "HeaderFormSupport.h"

#include <limits>

using namespace headertest;

namespace {

using HeaderValues = HeaderFormFixture;

TEST_F(HeaderValues, EachDictationReplacesTheLastAndUnknownFieldsAreTraced) {
    clsHeaderInstance& form = load("21", pair("10", "Smith") + pair("11", "M1") + pair("99", "x"));
    EXPECT_EQ(form.HeaderID(), "5");
    EXPECT_EQ(region(10).UploadValue(), "Smith");
    EXPECT_EQ(region(11).UploadValue(), "M1");
    EXPECT_TRUE(folder.trace().contains("Received data for fieldTypeID 99 but there is no header field for it."));
    EXPECT_EQ(form.CurrentFocusRegion(), 10);
    EXPECT_EQ(form.CurrentInputControl(), &hub(10).impl);

    // A dictation without pairs leaves no field holding the last one's values.
    load("22", "");
    for (qint16 id : {10, 11, 30, 42, 48, 50, 81}) EXPECT_EQ(region(id).UploadValue(), "") << id;
    EXPECT_TRUE(folder.exists("Downloads/Local_22.hd3"));
    EXPECT_FALSE(form.InitializingValues());
}

TEST_F(HeaderValues, TwoPairsOfOneFieldBothReachIt) {
    load("21", pair("10", "Smith"));
    // A second pair of the same type in the same pass adds to the field.
    load("23", pair("11", "A") + "<fieldValuePair><fieldTypeID>11</fieldTypeID><value>B</value>"
                                  "<ccSubFieldType>1</ccSubFieldType></fieldValuePair>");
    EXPECT_EQ(region(11).FieldValueObject().ValuePairNodes()->Count(), 2);
    EXPECT_EQ(region(10).UploadValue(), "");
}

TEST_F(HeaderValues, TheInitialisationCounterWrapsToZero) {
    clsHeaderInstance& form = load("21", "");
    form.setCurInitCounter(std::numeric_limits<qint32>::max());
    form.InitializeValues(state());
    EXPECT_EQ(form.CurInitCounter(), 0);
    form.InitializeValues(state());
    EXPECT_EQ(form.CurInitCounter(), 1);
}

TEST_F(HeaderValues, PriorityAtOrBelowTheHighLevelIsBoldRed) {
    struct Case {
        const char* priority;
        qint16 level;
        const char* font;
    };
    for (const Case& c : {Case{"1", 1, "1 255"}, Case{"2", 1, "0 0"}, Case{"", 1, "1 255"}, Case{"x", 3, "1 255"}}) {
        host.session.priority = c.priority;
        host.session.highPriorityLevel = c.level;
        load("21", pair("42", c.priority));
        EXPECT_EQ(hub(42).fonts.value(hub(42).fonts.size() - 1), c.font) << c.priority;
    }
}

TEST_F(HeaderValues, TheDueDateTurnsLocalAndAnUnreadableOneEndsEmpty) {
    load("21", pair("48", "2026-01-02 10:00"));
    EXPECT_EQ(region(48).UploadValue(), "1/2/2026 11:00");
    EXPECT_FALSE(region(48).Changed());
    EXPECT_EQ(modXMLUtilities::ChildNodeValue(region(48).FieldValueObject().Node(FieldValueType::Default), "originalValue"),
              "2026-01-02 10:00");
    load("22", pair("48", "soon"));
    EXPECT_EQ(region(48).UploadValue(), "");
}

TEST_F(HeaderValues, TheGridGetsSearchResultsAndOneTemporaryVisitRow) {
    // The grid is made with the form, so the temporary visit row is switched on afterwards.
    load("21", "");
    host.session.grid->tempVisitRow = true;
    clsHeaderInstance& form = load("21", "");
    form.InitializeValues(state());
    EXPECT_FALSE(state().SearchResults().isNull());
    EXPECT_EQ(state().XMLDoc().RetrieveNodeList("InfoResponse/searchResults/resultRow").length(), 1);
    EXPECT_TRUE(taken().contains("Populate 0 0"));
}

TEST_F(HeaderValues, PatientValuesStayOutOfTheTraceBelowHeavyDebug) {
    for (qint32 level : {2, 4}) {
        trace::current().appTrace().traceLevel = level;
        QString note, productivity;
        load("21", pair("10", "Smith"));
        region(10).UpdateValue("Jones", FieldValueType::Default);
        form().UploadValuesXML(productivity, note);
        EXPECT_EQ(folder.trace().contains("Jones"), level == 4) << level;
        EXPECT_EQ(folder.trace().contains("Smith"), level == 4) << level;
    }
}

using HeaderUpdate = HeaderFormFixture;

TEST_F(HeaderUpdate, ChangedFieldsGoInFormOrderWithTheirProductivityText) {
    clsHeaderInstance& form = load("21", pair("10", "Smith") + pair("11", "M1"));
    EXPECT_FALSE(form.ConfirmEnabled());
    region(11).UpdateValue("M2", FieldValueType::Default);
    region(10).UpdateValue("Jones", FieldValueType::Default);
    form.RecalculateConfirmState();
    EXPECT_TRUE(form.ConfirmEnabled());
    EXPECT_TRUE(control(0, kReset).enabled);

    QString required, productivity, note;
    bool requiredForUpload = false;
    const QString update = form.UploadValuesXML(required, productivity, requiredForUpload, note);
    EXPECT_EQ(update, "<dictation><fieldValuePair><value>Jones</value><fieldTypeID>10</fieldTypeID></fieldValuePair>"
                      "<fieldValuePair><value>M2</value><fieldTypeID>11</fieldTypeID></fieldValuePair></dictation>");
    EXPECT_EQ(productivity, "2:10,11");
    EXPECT_EQ(note, "The error below occurred while attempting to change the following fields: \r\nPatient Name changed to: "
                    "Jones\r\nMRN changed to: M2");
    EXPECT_EQ(required, "");
    EXPECT_FALSE(requiredForUpload);
}

TEST_F(HeaderUpdate, AnEmptiedRequiredFieldIsListedAndLeftOut) {
    clsHeaderInstance& form = load("21", pair("10", "Smith"));
    region(10).UpdateValue("", FieldValueType::Default);
    QString required, productivity, note;
    bool requiredForUpload = false;
    EXPECT_EQ(form.UploadValuesXML(required, productivity, requiredForUpload, note), "<dictation/>");
    EXPECT_EQ(required, "\r\nPatient Name");
    EXPECT_TRUE(requiredForUpload);
    EXPECT_EQ(productivity, "0:");
    // A missing required value enables Confirm, so that it brings up the warning.
    form.RecalculateConfirmState();
    EXPECT_TRUE(form.ConfirmEnabled());
}

TEST_F(HeaderUpdate, ASelectedTemporaryVisitRowAddsItsPairAndARequiredSelectionIsListed) {
    clsHeaderInstance& form = load("21", pair("10", "Smith"));
    FakeGrid& grid = *host.session.grid;
    grid.tempVisitRow = grid.tempVisitRowSelected = true;
    grid.selectionRequired = true;
    QString required, productivity, note;
    bool requiredForUpload = true;
    EXPECT_EQ(form.UploadValuesXML(required, productivity, requiredForUpload, note),
              "<dictation><fieldValuePair><value>T</value><fieldTypeID>12</fieldTypeID></fieldValuePair></dictation>");
    EXPECT_EQ(required, "\r\nVisit (select row from grid)");
    EXPECT_FALSE(requiredForUpload);
    grid.tempVisitRowSelected = false;
    EXPECT_EQ(form.UploadValuesXML(required, productivity, requiredForUpload, note), "<dictation/>");
}

TEST_F(HeaderUpdate, ReviewModesKeepConfirmOff) {
    for (qint32 mode : {2, 4}) {
        host.session.mode = mode;
        clsHeaderInstance& form = load("21", pair("10", "Smith"));
        region(10).UpdateValue("Jones", FieldValueType::Default);
        form.RecalculateConfirmState();
        EXPECT_EQ(region(10).UploadValue(), "Jones") << mode;
        EXPECT_FALSE(form.ConfirmEnabled()) << mode;
        EXPECT_FALSE(control(0, kConfirm).enabled) << mode;
    }
}

TEST_F(HeaderUpdate, ACCListChangePostsAloneAndIsRecorded) {
    clsHeaderInstance& form = load("21", pair("10", "Smith") + pair("50", "Dr A"));
    taken();
    region(10).UpdateValue("Jones", FieldValueType::Default);
    region(50).UpdateValue("Dr B", FieldValueType::Default);
    form.UploadCCListXML();
    EXPECT_EQ(posts(), QStringList{"Post 21 <dictation><fieldValuePair><value>Dr B</value><fieldTypeID>50</fieldTypeID>"
                                   "</fieldValuePair></dictation> 0 0 []"});
    EXPECT_FALSE(region(50).Changed());
    EXPECT_TRUE(region(10).Changed());
    const xml::Node record = state().XMLDoc().RetrieveNode("InfoResponse/UpdateState/dictation");
    ASSERT_FALSE(record.isNull());
    EXPECT_EQ(record.selectNodes("fieldValuePair").length(), 7);
    // The record keeps the posted values on disk too.
    EXPECT_TRUE(QString::fromUtf8(folder.read("Downloads/Local_21.hd3")).contains("<UpdateState>"));
}

}  // namespace
