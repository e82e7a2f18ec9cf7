#pragma once
// A header grid on an offscreen form, over a real header state file and recording stand-ins
// for the header form, its fields and the header area, with scripted message boxes, and
// small builders of column definitions and result rows.
#include "dialogarea/header/grid/clsHeaderGrid.h"

#include "dialogarea/header/clsFieldValue.h"
#include "dialogarea/header/clsHeaderState.h"
#include "dialogarea/header/tests/HeaderTestSupport.h"
#include "dialogarea/inputcontrols/InputControlLinks.h"
#include "dialogarea/inputcontrols/PickListLinks.h"
#include "platform/forms/Form.h"
#include "platform/forms/Grid.h"
#include "platform/prompt/Prompt.h"
#include "platform/runtime/Dates.h"
#include "shared/editorutil/modXMLUtilities.h"

#include <QMap>
#include <gtest/gtest.h>

namespace gridtest {

// A field that keeps its value in a real field value and flushes the state on each update,
// as a header field does; its input controls read it as a header field's do.
struct FakeRegion : header::Region, inputcontrols::InputRegion {
    // The state and the log are held by reference, so both must outlive the region. The value
    // object gets the id here, because UpdateValue and UploadValue work through it.
    FakeRegion(qint16 id, clsHeaderState& state, QStringList& log) : id(id), state(state), log(log) {
        value.setFieldTypeID(id);
    }
    qint16 fieldTypeID() const override { return id; }
    QString description() const override { return QString::number(id); }
    QString Label() const override { return QString::number(id); }
    QString Caption(bool) const override { return Label(); }
    bool IsVisible() const override { return true; }
    bool IsEditable() const override { return true; }
    bool IsRequiredForUpload() const override { return requiredForUpload; }
    bool IsRequired() const override { return required; }
    bool required = false, requiredForUpload = false;
    qint32 GuiType() const override { return gui; }
    qint32 gui = 1;
    qint16 TabIndex() const override { return tabIndex; }
    qint16 tabIndex = 0;
    qint32 MaxChars() const override { return 40; }
    inputcontrols::RECT InputControlRect() const override { return {}; }
    inputcontrols::RECT LabelRect() const override { return {}; }
    qint32 CurInit() const override { return curInit; }
    void setCurInit(qint32 v) override { curInit = v; }
    clsFieldValue& FieldValueObject() override { return value; }
    inputcontrols::IInputControlImpl* InputControlImpl() const override { return nullptr; }
    void InitValue(const xml::Node&) override {}
    void setChangeInProcess(bool) override {}
    bool Changed() override { return changed; }
    void setChanged(bool b) override { changed = b; }
    void Clear() override {}
    void Reset() override {}
    // Takes the path of a real update: note the text under its numeric type, log it, compare,
    // store, then flush. Tests read values, not the value object, to see what the grid last handed
    // over.
    void UpdateValue(const QString& v, FieldValueType t) override {
        values[qint32(t)] = v;
        log << QStringLiteral("Update %1:%2 %3").arg(id).arg(qint32(t)).arg(v);
        // The comparison has to come before the store, or the old and new texts would agree each
        // time. An equal text leaves changed as it was and does not reset it, so an earlier change
        // survives a repeated update.
        if (v != value.SpecifiedValue(t)) changed = true;
        value.UpdateFieldValue(v, t);
        // Flush is requested even when the text is unchanged. Tests that count flushes therefore
        // notice if the grid updates several fields without gathering the writes.
        state.Flush();
    }
    QString UploadValue() override { return value.UploadValue(); }
    void setTabIndex(qint16) override {}
    void CreateShortCut() override {}
    QString TreeNodeName() const override { return treeNodeName; }
    QString treeNodeName;
    QString RowNodeName() const override { return {}; }
    QString DescriptionFieldName() const override { return {}; }
    QString KeyFieldName() const override { return {}; }
    QString ShortCutKey() const override { return {}; }

    qint16 id;
    clsHeaderState& state;
    QStringList& log;
    clsFieldValue value;
    QMap<qint32, QString> values;
    qint32 curInit = -1;
    bool changed = false;
};

// Where the cells' controls are made: on the grid's host form, over the grid control's
// current cell.
struct FakeInputForm : inputcontrols::InputHeaderForm {
    explicit FakeInputForm(forms::Form& host) : host(host) {}
    QString HeaderID() const override { return "H1"; }
    forms::Form& DialogControls() override { return host; }
    forms::Form& SummaryControls() override { return host; }
    // Combines the control's position on the form with the current cell's position and size inside
    // it. The caller must have made the wanted cell current, and grid must already be set, which
    // FakeForm's constructor does.
    inputcontrols::GridCellGeometry HeaderGrid() const override {
        const forms::Grid& cells = *grid->as<forms::Grid>();
        return {grid->Left(), grid->Top(), cells.CellLeft(), cells.CellTop(), cells.CellWidth(), cells.CellHeight()};
    }
    QString SearchTypeAhead() const override { return {}; }
    void setSearchTypeAhead(const QString&) override {}
    void setFramerFieldFocus(bool) override {}
    QString procedureDate() const override { return procDate; }
    forms::Form& host;
    // Not owned: the host form creates the control and FakeForm passes its pointer on.
    forms::Control* grid = nullptr;
    QString procDate;
};

// Keeps the regions by field type id and creates the three controls the grid asks for. The shared
// pointers let a mapped column and this map hold the same region, which tests check by comparing
// them.
struct FakeForm : headergrid::GridForm {
    FakeForm(forms::Form& host, clsHeaderState& state, QStringList& log) : state(state), log(log), inputForm(host) {
        // The user control is created first because the button frame and the grid are both added
        // with it as their parent.
        userControl = &host.Add(QStringLiteral("Frame"), QStringLiteral("ctlHeader"));
        userControl->setGeometry(0, 0, 9945, 4710);
        buttons = &host.Add(QStringLiteral("Frame"), QStringLiteral("fraButtons"), userControl);
        // The right edge is 375 + 1230 = 1605. The layout test derives the grid's expected left
        // edge from it.
        buttons->setGeometry(375, 1620, 1230, 1710);
        gridControl = &host.Add(QStringLiteral("MSFlexGrid"), QStringLiteral("HeaderGrid"), userControl);
        // These bounds differ from the ones expected after Init, so a grid that was not laid out
        // would show up in the layout test.
        gridControl->setGeometry(2100, 1650, 6000, 735);
        inputForm.grid = gridControl;
    }
    forms::Control& HeaderGrid() override { return *gridControl; }
    forms::Control& HeaderControl() override { return *userControl; }
    forms::Control& ButtonFrame() override { return *buttons; }
    // An unknown id gives null, and the column that asked for it stays unmapped.
    std::shared_ptr<header::Region> FindRegion(qint16 n) override {
        return regions.contains(n) ? regions.value(n) : nullptr;
    }
    void AddRegion(std::shared_ptr<header::Region> r) override {
        // A second region for the same id raises an error and does not replace the first, so
        // adding a row identifier twice fails the test.
        if (regions.contains(r->fieldTypeID())) rt::raise(457);
        regions.insert(r->fieldTypeID(), std::move(r));
        log << QStringLiteral("AddRegion");
    }
    // Builds the region from the column's fieldTypeID but does not register it; it enters the map
    // through AddRegion. Text that is not a number gives id 0.
    std::shared_ptr<header::Region> NewRowIdentifierRegion(const xml::Node& column) override {
        const qint16 id = qint16(modXMLUtilities::ChildNodeValue(column, QStringLiteral("fieldTypeID")).toInt());
        return std::make_shared<FakeRegion>(id, state, log);
    }
    // A fixed number, so a test can recognise it in a region's curInit after a load.
    qint32 CurInitCounter() override { return 7; }
    void setConfirmEnabled(bool b) override { log << QStringLiteral("Confirm %1").arg(b); }
    void AddColumnShortCuts(qint32 n) override { log << QStringLiteral("Shortcuts %1").arg(n); }
    // Counts a key as a shortcut when some shift state is set, except key 32. Key 84 with shift 2
    // is one; key 32 with shift 2 and key 84 with shift 0 are not.
    bool IsShortCut(qint16 key, qint16 shift) override { return shift != 0 && key != 32; }
    void HandleShortCut(qint16 key, qint16 shift) override { log << QStringLiteral("Shortcut %1 %2").arg(key).arg(shift); }
    void setCurrentFocusRegion(qint16 id) override { focusRegion = id; }
    void setSetFocusOnGrid(bool b) override { log << QStringLiteral("FocusOnGrid %1").arg(b); }
    inputcontrols::InputHeaderForm& InputForm() override { return inputForm; }
    // Hands out 1, 2, 3 and so on in the order of the calls. The cast throws if the region is not
    // a FakeRegion.
    void SetTabIndex(header::Region& r) override { dynamic_cast<FakeRegion&>(r).tabIndex = nextTab++; }
    qint16 focusRegion = -1;
    qint16 nextTab = 1;

    // A field of the form itself.
    FakeRegion& addField(qint16 id) {
        auto region = std::make_shared<FakeRegion>(id, state, log);
        regions.insert(id, region);
        return *region;
    }
    // The id must be present: either from addField or, for a row identifier, created during init.
    // A missing one would dereference a null pointer.
    FakeRegion& field(qint16 id) { return dynamic_cast<FakeRegion&>(*regions.value(id)); }

    clsHeaderState& state;
    QStringList& log;
    forms::Control *userControl = nullptr, *buttons = nullptr, *gridControl = nullptr;
    QMap<qint16, std::shared_ptr<header::Region>> regions;
    FakeInputForm inputForm;
};

struct FakeArea : headergrid::GridArea {
    explicit FakeArea(QStringList& log) : log(log) {}
    void MarkCurrentHeaderChanged(bool b) override { log << QStringLiteral("Changed %1").arg(b); }
    void FlushCurrentHeaderState() override {}
    // Null until the fixture's constructor sets the pointer.
    clsHeaderState* CurrentHeaderState() override { return state; }
    void RecalculateConfirmState() override { log << QStringLiteral("Recalculate"); }
    // Keeps the control's own height and sets the rest. The width of 9900 is the base for the
    // width the layout test expects.
    void SizeControlToForm(forms::Control& c) override { c.setGeometry(50, 50, 9900, c.Height()); }
    void Fire_ColumnFieldsUpdate(const QString& s) override { columnFields << s; }
    void SetToolTip(const QString& s) override { tips << s; }
    // Dates cut to ten characters.
    QString FormattedDate(QString& s) override { return rt::IsDate(s) ? s.left(10) : QString(); }
    std::shared_ptr<inputcontrols::PickList> SearchList(const QString& name) override {
        if (!pickLists.contains(name)) rt::raise(5);
        // Shares ownership with an empty pointer, so the result does not delete the list. The test
        // that put the list into pickLists keeps it alive.
        return std::shared_ptr<inputcontrols::PickList>(std::shared_ptr<void>(), pickLists.value(name));
    }
    // Flattens the call to one line of text: a missing region is logged as -1, and of the hub just
    // its presence, as 1 or 0.
    void ShowDialog(qint32 type, bool enabled, bool hideCurrent, const QString& first, dialogarea::Region* region,
                    dialogarea::IInputControlImpl* hub) override {
        log << QStringLiteral("ShowDialog %1 %2 %3 [%4] %5 %6")
                   .arg(type)
                   .arg(enabled)
                   .arg(hideCurrent)
                   .arg(first)
                   .arg(region ? region->fieldTypeID() : -1)
                   .arg(hub != nullptr);
    }
    void SetDialogFocus() override {
        log << QStringLiteral("DialogFocus");
        if (dialogFocus) dialogFocus->setFocus();
    }
    // The contact dialog's control that takes the focus, when a test shows one.
    QWidget* dialogFocus = nullptr;
    void PreserveInsertionText(qint16 key, qint16 shift) override {
        log << QStringLiteral("PreserveInsertionText %1 %2").arg(key).arg(shift);
    }
    qint32 CurrentSelectionStart() override { return 0; }
    QMap<QString, inputcontrols::PickList*> pickLists;
    QStringList tips;
    QStringList& log;
    clsHeaderState* state = nullptr;
    QStringList columnFields;
};

// "<column>" with the four numeric children and any further children.
inline QString column(int fieldType, const QString& label, const QString& extra = {}, int gui = 1, int subType = 0) {
    // Label and extra go in as raw XML, so they must be well formed. The sub type is written even
    // when it is 0, unlike in cell.
    return QStringLiteral("<column><label>%1</label><fieldTypeID>%2</fieldTypeID><guiTypeID>%3</guiTypeID>"
                          "<dataTypeID>1</dataTypeID><ccSubFieldType>%4</ccSubFieldType>"
                          "<displayWidthChars>8</displayWidthChars>%5</column>")
        .arg(label)
        .arg(fieldType)
        .arg(gui)
        .arg(subType)
        .arg(extra);
}
// Leaves the sub type element out when it is 0: cell(20, "Dr", 2) carries one, cell(12, "V1") does
// not. The value is inserted last, so a percent sign in it is not taken for a placeholder.
inline QString cell(int fieldType, const QString& value, int subType = 0) {
    return QStringLiteral("<fieldValuePair><fieldTypeID>%1</fieldTypeID>%2<value>%3</value></fieldValuePair>")
        .arg(fieldType)
        .arg(subType > 0 ? QStringLiteral("<ccSubFieldType>%1</ccSubFieldType>").arg(subType) : QString())
        .arg(value);
}
inline QString row(bool selected, const QString& cells) {
    return QStringLiteral("<resultRow><isSelected>%1</isSelected>%2</resultRow>").arg(selected ? "Y" : "N").arg(cells);
}

// The order of the members matters: the area, the form and the grid refer to the log, the host and
// the state, so they are declared after them and destroyed before them.
class HeaderGridTest : public ::testing::Test {
protected:
    HeaderGridTest() {
        area.state = &state;
        host.setWidth(12000);
        host.setHeight(8000);
    }
    // Runs for a grid that was never initialised too, since some tests set up grids of their own.
    ~HeaderGridTest() override { grid.TearDown(); }

    // Sets the grid up from column elements and columnDefinitions' other children.
    void init(const QString& columns, const QString& extra = {}) {
        // The document is a member, so its nodes can still be read after init; a test looks up
        // there what Init wrote into the columns.
        definitions.LoadXMLFromMemory(QStringLiteral("<header><columnDefinitions>") + extra + columns +
                                      QStringLiteral("</columnDefinitions></header>"));
        grid.SetParentInstance(&form);
        grid.Init(form, definitions.RetrieveNode(QStringLiteral("header")));
    }
    // Writes the dictation's state with these result rows and fills the grid, with the
    // temporary visit row behind them as the header form adds it.
    void fill(const QStringList& rows) {
        // The file must be loaded before the temporary row is appended, and the row must be there
        // before Populate copies the rows into the control. With a shown visit code column, two
        // stored rows therefore give three grid rows below the heading.
        writeState(rows);
        if (grid.HasTempVisitRow()) state.AddTemporaryVisitRow(grid.TemporaryVisitRow(), true);
        grid.Populate(state, false, false);
    }
    void writeState(const QStringList& rows) {
        const QString results = QStringLiteral("<searchResults>") + rows.join(QString()) + QStringLiteral("</searchResults>");
        folder.write("Local_1.hd3", (QStringLiteral("<InfoResponse><dictation><utteranceID>1</utteranceID></dictation>") +
                                     results + QStringLiteral("<changed>n</changed></InfoResponse>"))
                                        .toUtf8());
        state.Init(folder.path("Local_1.hd3"));
    }
    forms::Grid& control() { return *grid.GridControl(); }
    // How often the state file was written so far.
    qint32 flushes() const { return qint32(folder.trace().count(QStringLiteral("clsHeaderState.Flush"))); }
    // Follows the order of the stored rows and includes the temporary row at the end. Sorting the
    // control does not change this order.
    QStringList isSelected() {
        QStringList marks;
        for (const xml::Node& r : state.GridRows()) marks << modXMLUtilities::ChildNodeValue(r, QStringLiteral("isSelected"));
        return marks;
    }
    // The grid rows that carry the selection mark.
    QList<qint32> marked() {
        QList<qint32> rows;
        // Starts at 1 because row 0 is the heading. These are positions in the control, which
        // after a sort no longer match those of isSelected.
        for (qint32 r = 1; r < control().Rows(); ++r)
            if (grid.GridObject()->RowIsSelected(r, false)) rows << r;
        return rows;
    }
    void toggle(qint32 gridRow) {
        // SelectCurrentRow works on the control's current row, so that is set first.
        control().setRow(gridRow);
        grid.SelectCurrentRow();
    }
    QStringList boxes() {
        QStringList texts;
        for (const auto& shown : prompts.shown()) texts << shown.title + QStringLiteral("|") + shown.text;
        // Cleared after reading, so the next call reports just the boxes shown since this one.
        prompts.clear();
        return texts;
    }

    headertest::HeaderFolder folder{2};
    prompt::Scripted prompts;
    // Declared after prompts, which it refers to, and so released before it.
    prompt::ServiceOverride promptGuard{prompts};
    QStringList log;
    forms::Form host;
    clsHeaderState state;
    FakeArea area{log};
    FakeForm form{host, state, log};
    clsXMLDocument definitions;
    headergrid::clsHeaderGrid grid{area};
};

}  // namespace gridtest
