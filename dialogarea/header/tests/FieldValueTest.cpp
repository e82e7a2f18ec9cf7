/*
 * Drives a field value over fieldValuePair elements and checks what it leaves in the XML. The
 * fixture parses the pairs and hands each to the value under its sub type. Updating a loaded pair
 * with a new text saves the first text beside it, flags the pair and reports to the header link,
 * and a reset goes back to the saved text. The last tests cover the trace level at which texts are
 * written and the distinct list of a multi-select field.
 */
#include "HeaderTestSupport.h"
#include "dialogarea/header/HeaderLinks.h"
#include "dialogarea/header/clsFieldValue.h"
#include "dialogarea/header/clsMultiSelectFieldVal.h"

#include <gtest/gtest.h>

using headertest::HeaderFolder;

namespace {

// Takes both kinds of report into one list, so a test can check their order as well as their
// number. The bool is printed as a digit, so a true mark reads "Mark 1".
struct RecordingHeader : header::CurrentHeaderLink {
    QStringList calls;
    void MarkCurrentHeaderChanged(bool changed) override { calls << QStringLiteral("Mark %1").arg(changed); }
    void FlushCurrentHeaderState() override { calls << "Flush"; }
};

// The value holds a pointer to current, so current has to stay declared before it: members are
// destroyed in reverse order, and the link then outlives its user.
struct FieldValues : ::testing::Test {
    // A field whose elements are those of the document, in its order.
    void load(const QString& pairs) {
        ASSERT_TRUE(doc.loadXML("<dictation>" + pairs + "</dictation>"));
        // The field type is set here and not taken from the pairs. A test may load pairs of type
        // 50, and the value still works as field 30.
        value.setFieldTypeID(30);
        for (const xml::Node& pair : doc.selectNodes("dictation/fieldValuePair")) {
            const QString sub = pair.selectSingleNode("ccSubFieldType").text();
            // A pair without ccSubFieldType counts as 0, the Default form; 1 is displayAs and 3 is
            // SaveAs.
            value.InitValue(pair, FieldValueType(sub.isEmpty() ? 0 : sub.toInt()));
        }
    }
    QString child(FieldValueType type, const char* name) const { return value.Node(type).selectSingleNode(name).text(); }
    bool has(FieldValueType type, const char* name) const { return !value.Node(type).selectSingleNode(name).isNull(); }

    HeaderFolder folder{2};
    RecordingHeader current;
    xml::Document doc;
    clsFieldValue value{&current};
};

TEST_F(FieldValues, TheFirstValueIsKeptAcrossChanges) {
    load("<fieldValuePair><fieldTypeID>30</fieldTypeID><value>A</value></fieldValuePair>");
    value.UpdateFieldValue("B", FieldValueType::Default);
    value.UpdateFieldValue("C", FieldValueType::Default);
    EXPECT_EQ(child(FieldValueType::Default, "originalValue"), "A");
    EXPECT_EQ(value.DisplayValue(), "C");
    EXPECT_EQ(child(FieldValueType::Default, "changed"), "y");
    EXPECT_TRUE(value.Changed());
    // Two differing updates give four reports, each mark ahead of its flush.
    EXPECT_EQ(current.calls, (QStringList{"Mark 1", "Flush", "Mark 1", "Flush"}));

    current.calls.clear();
    value.UpdateFieldValue("C", FieldValueType::Default);
    EXPECT_TRUE(current.calls.isEmpty()) << "the same text marks and writes nothing";

    value.ClearChangeFlags();
    EXPECT_FALSE(value.Changed());
    // Going back to A also drops the saved element and writes changed as n. The next update, to D,
    // therefore saves A afresh, and Reset(true) restores it but leaves changed at y.
    value.Reset(false);
    EXPECT_EQ(value.DisplayValue(), "A");
    EXPECT_FALSE(has(FieldValueType::Default, "originalValue"));
    EXPECT_EQ(child(FieldValueType::Default, "changed"), "n");
    value.UpdateFieldValue("D", FieldValueType::Default);
    value.Reset(true);
    EXPECT_EQ(child(FieldValueType::Default, "changed"), "y");
}

TEST_F(FieldValues, AMissingValueChangesFromAndBackToEmpty) {
    load("<fieldValuePair><fieldTypeID>30</fieldTypeID></fieldValuePair>");
    value.UpdateFieldValue("X", FieldValueType::Default);
    // The text of a missing element reads empty too, so this check is needed to tell a saved empty
    // original from none at all.
    EXPECT_TRUE(has(FieldValueType::Default, "originalValue"));
    EXPECT_EQ(child(FieldValueType::Default, "originalValue"), "");
    value.Reset(true);
    EXPECT_EQ(value.DisplayValue(), "");
}

TEST_F(FieldValues, APickListFieldKeepsItsKeyBesideItsDescription) {
    load("<fieldValuePair><fieldTypeID>30</fieldTypeID><value>Consult</value><key>C1</key></fieldValuePair>");
    value.setUploadValueType(FieldValueType::Key);
    EXPECT_EQ(value.UploadValue(), "C1");
    value.UpdateFieldValue("Letter", FieldValueType::Default);
    value.UpdateFieldValue("L9", FieldValueType::Key);
    // The key lives as a child of the Default pair, next to the description, and its first text is
    // saved there under its own name. That is why Node() gives null for Key while SpecifiedValue()
    // still finds L9.
    EXPECT_EQ(child(FieldValueType::Default, "originalKey"), "C1");
    EXPECT_EQ(value.SpecifiedValue(FieldValueType::Key), "L9");
    EXPECT_TRUE(value.Node(FieldValueType::Key).isNull());
    auto strings = value.FieldValueStrings();
    ASSERT_EQ(strings->Count(), 1);
    EXPECT_EQ(strings->item("0")->Value(), "Letter") << "the key is never among the texts";
    value.Reset(false);
    EXPECT_EQ(value.DisplayValue(), "Consult");
    EXPECT_EQ(value.UploadValue(), "C1");

    value.InitKey("K2");
    EXPECT_EQ(value.UploadValue(), "K2");
}

TEST_F(FieldValues, AKeySavedWithoutAValueSavedSurvivesAReset) {
    // The saved key has no saved value beside it. Reset(true) then leaves both texts alone: the
    // upload value stays K and doesn't become OK.
    load("<fieldValuePair><fieldTypeID>30</fieldTypeID><value>V</value><key>K</key><originalKey>OK</originalKey>"
         "<changed>Y</changed></fieldValuePair>");
    value.setUploadValueType(FieldValueType::Key);
    EXPECT_FALSE(value.Changed()) << "only a lower-case y counts";
    value.Reset(true);
    EXPECT_EQ(value.DisplayValue(), "V");
    EXPECT_EQ(value.UploadValue(), "K");
}

TEST_F(FieldValues, AContactFieldShowsItsThreeForms) {
    load("<fieldValuePair><fieldTypeID>50</fieldTypeID><ccSubFieldType>1</ccSubFieldType><value>Dr A</value></fieldValuePair>"
         "<fieldValuePair><fieldTypeID>50</fieldTypeID><ccSubFieldType>2</ccSubFieldType><value>Dr Anne A</value></fieldValuePair>"
         "<fieldValuePair><fieldTypeID>50</fieldTypeID><ccSubFieldType>3</ccSubFieldType><value>17</value></fieldValuePair>");
    value.setDisplayValueType(FieldValueType::displayAs);
    value.setUploadValueType(FieldValueType::SaveAs);
    EXPECT_EQ(value.DisplayValue(), "Dr A");
    EXPECT_EQ(value.UploadValue(), "17");
    auto strings = value.FieldValueStrings();
    ASSERT_EQ(strings->Count(), 3);
    EXPECT_EQ(strings->item(1)->ValueType(), FieldValueType::displayAs);
    // The string key of an entry is the number of its form, so "3" finds the SaveAs text.
    EXPECT_EQ(strings->item("3")->Value(), "17");
    // A form can be in the list once: a second SaveAs raises, even with another text.
    EXPECT_THROW(strings->Add("again", FieldValueType::SaveAs), rt::Error);
}

TEST_F(FieldValues, AFormTheFieldLacksReadsEmpty) {
    // Without a sub type this pair is loaded as Default, so asking for displayAs finds no pair.
    // The read gives an empty text and logs an error instead of raising.
    load("<fieldValuePair><fieldTypeID>50</fieldTypeID><value>plain</value></fieldValuePair>");
    value.setDisplayValueType(FieldValueType::displayAs);
    EXPECT_EQ(value.DisplayValue(), "");
    EXPECT_TRUE(folder.errors().contains("clsFieldValue.ValuePairValue"));
    EXPECT_FALSE(value.Changed());
    // Setting the flag has no effect here while the displayed form has no pair.
    value.setChanged(true);
    EXPECT_FALSE(value.Changed());

    // Updating a form that is not there creates its pair, with the text escaped in the XML and
    // read back unescaped. The new pair takes type 30 from the value, not the 50 of the loaded
    // pair, and gets neither a saved original nor a changed element.
    value.UpdateFieldValue("A & <B>", FieldValueType::SaveAs);
    EXPECT_EQ(value.SpecifiedValue(FieldValueType::SaveAs), "A & <B>");
    EXPECT_EQ(value.Node(FieldValueType::SaveAs).xml(),
              "<fieldValuePair><value>A &amp; &lt;B&gt;</value><fieldTypeID>30</fieldTypeID><ccSubFieldType>3</ccSubFieldType>"
              "</fieldValuePair>");
}

TEST_F(FieldValues, ValuesReachOnlyTheHeavyDebugTrace) {
    // The level is part of every text, so a word traced in one pass can't be taken for one of the
    // other: at 2 none of the three may appear, at 4 all of them must.
    for (qint32 level : {2, 4}) {
        trace::current().appTrace().traceLevel = level;
        clsFieldValue field;
        xml::Document pair;
        ASSERT_TRUE(pair.loadXML(QStringLiteral("<fieldValuePair><value>Secret%1</value></fieldValuePair>").arg(level)));
        field.InitValue(pair.documentElement(), FieldValueType::Default);
        clsFieldValStrings strings;
        strings.Add(QStringLiteral("Hidden%1").arg(level), FieldValueType::Default);
        clsMultiSelectFieldVal multi;
        multi.AddValue(QStringLiteral("Cell%1").arg(level));
        const QString text = folder.trace();
        for (const char* word : {"Secret", "Hidden", "Cell"})
            EXPECT_EQ(text.contains(QStringLiteral("%1%2").arg(word).arg(level)), level == 4) << word << level;
    }
}

TEST(MultiSelect, DistinctValuesInTheirFirstSpelling) {
    clsMultiSelectFieldVal multi;
    EXPECT_EQ(multi.FormattedCurrentValue("\n"), "");
    // The text is split at the line feeds and the second a is dropped. The later A equals a
    // without regard to case, so the first spelling stays, and the empty text adds nothing.
    multi.AddValue("a\nb\na");
    multi.AddValue("A");
    multi.AddValue("");
    EXPECT_EQ(multi.FormattedCurrentValue("\n"), "a\nb");
    multi.RemoveValue("B");
    // B took out b, again without regard to case. A single value is left, so no part of the
    // separator appears.
    EXPECT_EQ(multi.FormattedCurrentValue("%9"), "a");
    multi.Clear();
    // Only the line feed separates values; the carriage return stays at the end of x and comes out
    // before the separator.
    multi.AddValue("x\r\ny");
    EXPECT_EQ(multi.FormattedCurrentValue("|"), "x\r|y");
}

}  // namespace
