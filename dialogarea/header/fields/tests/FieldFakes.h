/*
 * Lets a test build a region from a few XML elements and watch what it does to its surroundings.
 * FieldTest owns a RecordingHeader and a RecordingArea that write into one shared call list, so a
 * test can check the order of calls across both. region() and pair() supply definition and value
 * nodes, loadState() puts a header state behind them, and statePairs() reads back what the fields
 * stored there. Failures are switched on by flags such as failUpload and failShow, which raise
 * only after the call has been recorded.
 */
#pragma once
// Header fields on a scripted header area: fixed font measures, a header form with its real
// focus state over a grid of set shape, an area that records what the fields ask of it, and a real header state file whose flushes are
// counted (a flush while flushing is off writes nothing and is not counted).
#include "dialogarea/header/clsHeaderState.h"
#include "dialogarea/header/fields/clsDialogFrame.h"
#include "dialogarea/header/fields/clsRegion.h"
#include "dialogarea/inputcontrols/PickListLinks.h"
#include "dialogarea/inputcontrols/tests/InputFakes.h"
#include "platform/runtime/Error.h"
#include "shared/editorutil/clsXMLDocument.h"

#include <QFile>
#include <QMap>

namespace fieldtest {

using namespace inputtest;

// 120 twips a character, 100 a character of any measured text, so "    " (the gap) is 400.
struct FixedMeasures : header::FieldMeasures {
    // The layout tests' rectangles are worked out from these numbers, so changing one changes the
    // expected values there.
    float HeightOfChar() override { return 240; }
    float WidthOfChar() override { return charWidth; }
    float TextWidth(const QString& s) override { return 100.0f * float(s.size()); }
    qint32 VerticalScrollBarWidth() override { return 255; }
    // GUI type 10 gets the 8-character time format and any other type the 10-character date
    // format. Measured at 100 a character they are 800 and 1000 wide.
    QString DateFormat(qint32 eGuiType) override { return eGuiType == 10 ? "hh:mm tt" : "MM/dd/yyyy"; }
    // A plain member, so a test can change the character width before it lays out or measures.
    float charWidth = 120;
};

// Reports a grid with neither a temporary row nor visible columns until a test sets the flags.
struct FakeGrid : header::GridPresence {
    bool HasTempVisitRow() const override { return tempVisitRow; }
    bool HasVisibleColumns() const override { return columns; }
    bool tempVisitRow = false, columns = false;
};

// The form records its CC-list upload; failUpload fails it as a form without its CC list does.
struct RecordingForm : header::RegionForm {
    explicit RecordingForm(dialogtest::Calls& calls) : calls(calls) {
        focus.setSetFocusOnGrid(true);
        focus.setGrid(&grid, true);
        // The handler captures this, so the form must stay at its address while the subscription
        // lives. Inside the lambda this->calls names the member, as the bare name is the
        // constructor's parameter.
        upload = focus.CCListChanged.subscribe([this] {
            // Recorded before the failure is raised, so a test sees the attempt even when the
            // upload fails.
            this->calls.add("UploadCCListXML");
            if (failUpload) rt::raise(91, "Object variable or With block variable not set");
        });
    }
    InputHeaderForm& InputForm() override { return screen; }

    dialogtest::Calls& calls;
    FakeHeaderScreen screen;
    header::FormFocusState focus;
    FakeGrid grid;
    com::Subscription upload;
    bool failUpload = false;
};

// An empty list with nothing selected (ListIndex -1) that ignores what it is told; it serves
// fields that need a list box but no rows.
struct FakeListBox : SuperListBox {
    qint16 ListIndex() const override { return -1; }
    void setListIndex(qint16) override {}
    qint32 ListCount() const override { return 0; }
    qint32 TopIndex() const override { return 0; }
    void setTopIndex(qint32) override {}
    QString List(qint32) const override { return {}; }
    void Refresh() override {}
    void SetFocus() override {}
    bool IsActiveControl() const override { return false; }
    bool Visible() const override { return false; }
    void setVisible(bool) override {}
    void setTop(float) override {}
    void setLeft(float) override {}
    void setWidth(float) override {}
};

// Answers 0 for any description, so a test can't use it to tell a found entry from a missing one.
struct FakePickList : PickList {
    SuperListBox& ListBox() override { return box; }
    qint32 DescriptionIndex(const QString&) override { return 0; }
    void ShowListBox() override {}
    void HideAllListBoxes() override {}
    FakeListBox box;
};

// The header dialog: its form, its state and its keys. It records into the area's calls, so
// a test sees the order across both.
struct RecordingHeader : header::RegionHeader {
    explicit RecordingHeader(dialogtest::Calls& calls) : calls(calls), form(calls) {}
    void MarkCurrentHeaderChanged(bool b) override { calls.add(QStringLiteral("MarkChanged %1").arg(b)); }
    void FlushCurrentHeaderState() override {
        // DoFlush has to be asked before Flush runs, as the count is about whether this very call
        // may write.
        if (state.DoFlush()) ++flushes;
        state.Flush();
    }
    clsHeaderState* CurrentHeaderState() override { return &state; }
    bool HasHeaderDialog() override { return hasHeaderDialog; }
    // Recorded as, for example, "KeyNodeValue Facilities [North] 1", the last figure being the
    // server flag. The key is looked up by description alone, and a description not in keys gives
    // an empty string.
    QString KeyNodeValue(const QString& locator, QString& description, bool server) override {
        calls.add(QStringLiteral("KeyNodeValue %1 [%2] %3").arg(locator, description).arg(server));
        return keys.value(description);
    }
    bool RetrievingChangedHeader() const override { return retrieving; }
    std::shared_ptr<PickList> SearchList(const QString& name) override {
        if (name != "Facilities") rt::raise(5, "Invalid procedure call or argument");
        // The list is a member of this header, so the pointer handed out must not be used once the
        // header is gone.
        return inputtest::unowned<PickList>(pickList);
    }

    dialogtest::Calls& calls;
    RecordingForm form;
    FakePickList pickList;
    clsHeaderState state;
    QMap<QString, QString> keys;
    qint32 flushes = 0;
    bool hasHeaderDialog = true, retrieving = false;
};

struct RecordingArea : header::RegionArea {
    explicit RecordingArea(dialogtest::Calls& calls) : calls(calls) {}
    header::FieldMeasures& Measures() override { return measures; }
    QString FormattedDate(QString& text) override {
        // The text isn't reformatted, only cut to the 10 characters of "MM/dd/yyyy", which drops a
        // time that follows the date. Text that ValidDate rejects gives a null string.
        return modCaseHeader::ValidDate(text) ? text.left(measures.DateFormat(5).size()) : QString();
    }
    qint32 ConsoleCCListInterface() override { return consoleCC; }
    qint32 SessionCCListInterface() override { return sessionCC; }
    // Each line's contacts: display-as "D:" and save-as "S:" before the long text.
    void GetCorrespondingContactFields(bool interop, const QString& search, QString& longAs, QString& displayAs,
                                       QString& saveAs, bool isCCList, const QString& description) override {
        calls.add(QStringLiteral("contacts %1 [%2] %3 %4").arg(interop ? "interop" : "list", search).arg(isCCList).arg(description));
        longAs = search;
        // The prefix goes once before the whole search text: "Smith" gives the long form "Smith",
        // the display form "D:Smith" and the save form "S:Smith". The results tell a test which of
        // the three a field has used.
        displayAs = "D:" + search;
        saveAs = "S:" + search;
    }
    void ShowDialog(qint32 type, bool enabled, bool hide, const QString& first, dialogarea::Region* source,
                    dialogarea::IInputControlImpl* hub) override {
        // The fields are type, enabled, hide, first character in brackets, the source's field type
        // and whether a hub was given: "ShowDialog 2 1 0 [S] 10 1". A call without a source shows
        // -1.
        calls.add(QStringLiteral("ShowDialog %1 %2 %3 [%4] %5 %6")
                      .arg(type)
                      .arg(enabled)
                      .arg(hide)
                      .arg(first)
                      .arg(source ? source->fieldTypeID() : -1)
                      .arg(hub != nullptr));
        if (failShow) rt::raise(91, "Object variable or With block variable not set");
    }
    void SetToolTip(const QString& text) override { tips << text; }

    dialogtest::Calls& calls;
    FixedMeasures measures;
    QStringList tips;
    qint32 consoleCC = 1, sessionCC = 1;
    bool failShow = false;
};

class FieldTest : public InputTest {
protected:
    // The recorders take the base fixture's call list, which exists before these members are
    // built. Each test starts with a state that has an empty dictation.
    FieldTest() : headerDialog(calls), area(calls) { loadState("<InfoResponse><dictation/></InfoResponse>"); }

    void loadState(const QByteArray& xml) {
        const QString path = folder.file("42.xml");
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(xml);
        // The file must be closed before Init reads it, or part of the text could still sit in the
        // buffer.
        file.close();
        headerDialog.state.Init(path);
        // Set back last, so that a test counts only the flushes that follow the load.
        headerDialog.flushes = 0;
    }
    // A region from the children of its definition node.
    std::shared_ptr<clsRegion> region(const QString& children, bool rowIdentifier = false) {
        auto doc = std::make_shared<clsXMLDocument>();
        doc->LoadXMLFromMemory("<region>" + children + "</region>");
        // The region keeps its definition node after Init, so the document is held until the
        // fixture ends.
        docs.push_back(doc);
        auto made = std::make_shared<clsRegion>(area, headerDialog, headerDialog.form.focus);
        // Init logs its errors instead of throwing, so a faulty definition still gives a region,
        // filled up to the failure.
        made->Init(doc->RetrieveNode("/region"), rowIdentifier);
        return made;
    }
    // The extra elements are put after the four basic ones, which is where tests add flags, widths
    // and node names.
    static QString def(const QString& label, int fieldType, int guiType, const QString& extra = {}) {
        return QStringLiteral("<label>%1</label><fieldTypeID>%2</fieldTypeID><guiTypeID>%3</guiTypeID><dataTypeID>1</dataTypeID>%4")
            .arg(label)
            .arg(fieldType)
            .arg(guiType)
            .arg(extra);
    }
    // A fieldValuePair node of a document of its own.
    xml::Node pair(int fieldType, const QString& value, const QString& subType = {}) {
        auto doc = std::make_shared<clsXMLDocument>();
        // A null subType leaves the element out, while an empty but non-null one writes an empty
        // element. Pass "" to get the second case.
        const QString sub = subType.isNull() ? QString() : "<ccSubFieldType>" + subType + "</ccSubFieldType>";
        doc->LoadXMLFromMemory(QStringLiteral("<fieldValuePair><fieldTypeID>%1</fieldTypeID>%2<value>%3</value></fieldValuePair>")
                                   .arg(fieldType)
                                   .arg(sub, value));
        docs.push_back(doc);
        return doc->RetrieveNode("/fieldValuePair");
    }
    // The header state's pairs of a field as "subType:value".
    QStringList statePairs(int fieldType) {
        QStringList out;
        // Asks the state's own document instead of reading 42.xml again, so no flush is needed
        // before the check.
        for (const xml::Node& node : headerDialog.state.XMLDoc().RetrieveNodeList(
                 QStringLiteral("InfoResponse/dictation/fieldValuePair[fieldTypeID='%1']").arg(fieldType)))
            out << node.selectSingleNode("ccSubFieldType").text() + ":" + node.selectSingleNode("value").text();
        return out;
    }
    QString detailLog() const { return QString::fromUtf8(readApp("Logs/detail.log")); }

    RecordingHeader headerDialog;
    RecordingArea area;
    std::vector<std::shared_ptr<clsXMLDocument>> docs;
};

}  // namespace fieldtest
