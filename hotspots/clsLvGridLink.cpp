/*
 * Shows a clsGrid in a list view control. Init caches the grid's values, columns and widths;
 * ConstructListView then builds the headers, fills the rows and compares the checked rows. Field
 * values arrive as one flat list, which is cut into rows by the column count, with a per-column
 * character deciding how each value is shown. RefreshListView reloads the rows from the grid.
 * clsLvGridLinks owns a set of links and tears them down when it ends.
 */
#include "clsLvGridLink.h"

#include "LibraryContext.h"
#include "clsGrid.h"
#include "clsHotSpots.h"
#include "frmDoLvEvents.h"
#include "modHotSpotUtils.h"

#include "platform/forms/Control.h"
#include "platform/forms/ListView.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"
#include "shared/trace/modAppTrace.h"

namespace hotzone {
namespace {

using GCC = GRIDCOLUMN_CHARACTER;

// Text colour for values of invisible columns, which stay in the row but should not stand out on a
// white background.
constexpr qint64 white = 0xFFFFFF;
// The list view keeps this much of its width for its border and scroll bar.
constexpr double widthMargin = 80;
// Rows added before the one early repaint of a long fill.
constexpr qint32 rowsBeforeRepaint = 25;

}  // namespace

clsLvGridLink::~clsLvGridLink() {
    auto proc = procedure(QStringLiteral("clsLvGridLink.Class_Terminate"));
    proc.topLevel([&] {
        proc.step();
        frmDoLvEvents::Unload();
        traceLine(proc.source(), QStringLiteral("Exiting sub"));
    });
}

// Rejects both a missing control and one that is not a list view, so callers can use the reference
// without a test.
forms::ListView& clsLvGridLink::view() const {
    if (!m_lv || !m_lv->as<forms::ListView>()) rt::raise(rt::err::ObjectNotSet);
    return *m_lv->as<forms::ListView>();
}

const clsGridColumns& clsLvGridLink::columns() const {
    if (!m_colGridColumns) rt::raise(rt::err::ObjectNotSet);
    return *m_colGridColumns;
}

// Must come before ConstructListView. The control is kept as a raw pointer and is not owned, so it
// has to outlive the link or be given up through ReleaseListView.
void clsLvGridLink::Init(forms::Control* lv, const std::shared_ptr<clsGrid>& objGrid, const clsHotSpots& colMappedHotSpots) {
    auto proc = procedure(QStringLiteral("clsLvGridLink.Init"));
    proc.inner([&] {
        m_objGrid = objGrid;
        m_lv = lv;
        proc.step();
        if (objGrid && objGrid->Initialized()) {
            // The cached values come from the grid as it is now; an uninitialized grid leaves the
            // earlier ones untouched.
            m_objFieldValues = NodeCursor(objGrid->GridFieldValues());
            m_colGridColumns = objGrid->GridColumns();
            m_dTotalColumnWidth = objGrid->TotalColumnWidth();
            m_lNumGridColumns = objGrid->NumGridColumns();
            objGrid->DetermineSelectionMode(colMappedHotSpots);
        } else {
            traceLine(proc.source(), QStringLiteral("Grid object unitialized."));
        }
        m_bInitialized = true;
    });
}

// Does nothing but clear the populated flag when Init has not run. The control passed here
// replaces the one given to Init.
void clsLvGridLink::ConstructListView(forms::Control* objLV) {
    auto proc = procedure(QStringLiteral("clsLvGridLink.ConstructListView"));
    proc.inner([&] {
        if (!m_bInitialized) {
            m_bListViewPopulated = false;
            return;
        }
        // Set before the fill, because a construction error inside PopulateListView clears it
        // again; setting it afterwards would hide that error.
        m_bListViewPopulated = true;
        m_lv = objLV;
        proc.step();
        if (columns().Count() == 0) {
            logError(proc.source(), QStringLiteral("There are no columns defined for this listview. Making it invisible"));
            view().setVisible(false);
            return;
        }
        PopulateListView(m_lv);
        // Reads the check marks of the list items, so the rows have to be filled first.
        CheckConstraintValues();
    });
}

void clsLvGridLink::PopulateListView(forms::Control* objLV) {
    auto proc = procedure(QStringLiteral("clsLvGridLink.PopulateListView"));
    proc.inner([&] {
        bool hasCheckBoxes = false;
        proc.step();
        // Comes before the rows, since the fill relies on the column characters and date formats
        // prepared here.
        InitColCharacteristics(hasCheckBoxes);
        if (hasCheckBoxes) view().setCheckboxes(true);
        const qint32 values = m_objFieldValues.length();
        // The flat list has to make whole rows: 12 values in 4 columns are 3 rows, while 13 leave
        // a remainder of 1 and are refused, because a partial row would mean misplaced values.
        if (values % m_lNumGridColumns != 0) {
            RecordListViewConstructionError(
                QStringLiteral("The number of field values in columnData node cannot be divided exactly ") +
                QStringLiteral(" to the number of columnheader.  Number of field values: ") + QString::number(values) +
                QStringLiteral(".  Number of columns: ") + QString::number(m_lNumGridColumns));
            return;
        }
        proc.step();
        frmDoLvEvents::Init(this, m_lNumGridColumns);
        m_lRowCount = 0;
        // The fill reads from the cursor's position onward, so it is put back to the start.
        m_objFieldValues.reset();
        FillFieldValues(m_lNumGridColumns);
    });
}

void clsLvGridLink::RecordListViewConstructionError(const QString& sMessage) {
    m_bListViewPopulated = false;
    logError(QStringLiteral("clsLvGridLink.RecordListViewConstructionError"), sMessage);
}

// Adds the headers and records for each column how its values are to be shown. It appends to the
// header list, so headers from an earlier build must be cleared first, as RefreshListView does.
void clsLvGridLink::InitColCharacteristics(bool& bHasCheckBoxes) {
    auto proc = procedure(QStringLiteral("clsLvGridLink.InitColCharacteristics"));
    proc.inner([&] {
        bHasCheckBoxes = false;
        proc.step();
        const clsGridColumns& all = columns();
        const double lvWidth = m_lv ? m_lv->Width() : 0;
        double scale = 0, equalWidth = 0;
        if (m_dTotalColumnWidth > 0) {
            // Stretches the grid's widths to the control: with a control width of 1080 and a
            // column total of 500 the scale is (1080 - 80) / 500 = 2, so a column of width 100
            // gets 200.
            scale = (lvWidth - widthMargin) / m_dTotalColumnWidth;
        } else {
            logError(proc.source(), QStringLiteral("Sum of column widths = 0."));
            // Without usable widths each column gets an equal share of the whole control width.
            equalWidth = lvWidth / double(all.Count());
        }
        // Both lists run parallel to the grid's columns, check box columns included, so a value's
        // position in its row indexes them directly.
        m_larrColCharacters = QList<qint32>(all.Count(), 0);
        m_sarrDateFormats = QStringList(all.Count(), QString());
        qint32 i = 0;
        for (const auto& column : all) {
            proc.step();
            // Check box columns get no header, because their value becomes the row's check mark
            // and not a cell.
            if (column->GuiType() == HOTSPOT_GUI_TYPE::gtCheckBox) {
                bHasCheckBoxes = true;
                m_larrColCharacters[i++] = qint32(GCC::gccCheckBox);
                continue;
            }
            double width = 0;
            // An invisible column still gets a header, of width 0, so that the cells after it stay
            // under their own headers.
            if (!column->IsVisible()) {
                m_larrColCharacters[i] = qint32(GCC::gccInvisible);
            } else {
                if (column->DataType() == HOTSPOT_DATATYPE::hsdtDate) {
                    m_larrColCharacters[i] = qint32(GCC::gccVisibleDate);
                    m_sarrDateFormats[i] = column->DateFormat();
                } else {
                    m_larrColCharacters[i] = qint32(GCC::gccGenericVisible);
                }
                width = m_dTotalColumnWidth > 0 ? scale * column->Width() : equalWidth;
            }
            view().columnHeaders().Add(column->Caption(), width);
            ++i;
        }
    });
}

// Reads the values row by row; position is the column within the row, and 0 starts a new list
// item. With 3 columns it runs 0, 1, 2, 0, so the fourth value opens the second row.
void clsLvGridLink::FillFieldValues(qint32 lNumColumns) {
    auto proc = procedure(QStringLiteral("clsLvGridLink.FillFieldValues"));
    proc.inner([&] {
        forms::ListView& lv = view();
        proc.step();
        // Keeps the remainder at the end of the loop from dividing by zero.
        if (lNumColumns == 0) rt::raise(rt::err::DivisionByZero);
        qint32 position = 0;
        std::shared_ptr<forms::ListItem> item;
        bool textSet = false;
        for (xml::Node field = m_objFieldValues.nextNode(); field; field = m_objFieldValues.nextNode()) {
            proc.step();
            if (position == 0) {
                // The equality test makes this happen once during a fill that counts up through
                // this number, so the user sees the first rows early without a repaint for each
                // one.
                if (++m_lRowCount == rowsBeforeRepaint) lv.Refresh();
                textSet = false;
                item = lv.listItems().Add();
            }
            QString value = field.text();
            // The word NULL, in any case and with blanks around it, is shown as an empty cell.
            if (rt::Trim(value).toUpper() == QLatin1String("NULL")) value.clear();
            const qint32 character = position < m_larrColCharacters.size() ? m_larrColCharacters[position] : 0;
            switch (GCC(character)) {
            case GCC::gccGenericVisible:
            case GCC::gccVisibleDate: {
                const QString shown = GCC(character) == GCC::gccGenericVisible
                                          ? value
                                          : rt::Format(modHotSpotUtils::sfnDatePart(value), m_sarrDateFormats[position]);
                // The first cell of a row is the item's own text and later ones are sub-items. For
                // the columns check box, name and date, the name becomes the text and the date the
                // first sub-item.
                if (!textSet) {
                    item->setText(shown);
                    item->setToolTipText(shown);
                    textSet = true;
                } else {
                    item->listSubItems().Add(shown, shown);
                }
                break;
            }
            case GCC::gccInvisible:
                // Invisible values are stored like visible ones, so that sub-item positions stay
                // aligned and the value can be read back from the row.
                if (!textSet) {
                    item->setText(value);
                    item->setForeColor(white);
                    textSet = true;
                } else {
                    item->listSubItems().Add(value).setForeColor(white);
                }
                break;
            case GCC::gccCheckBox:
                // A value that is no boolean is logged and leaves the row unchecked; the rest of
                // the fill goes on.
                try {
                    item->setChecked(rt::CBool(value));
                } catch (const rt::Error&) {
                    logError(proc.source(), QStringLiteral("CheckBox Field Value did not evaluate to a boolean."));
                    item->setChecked(false);
                }
                break;
            default:
                logError(proc.source(), QStringLiteral("Unknown field characteristic value: ") + QString::number(character));
                break;
            }
            position = (position + 1) % lNumColumns;
        }
    });
}

void clsLvGridLink::RefreshListView() {
    auto proc = procedure(QStringLiteral("clsLvGridLink.RefreshListView"));
    proc.topLevel([&] {
        if (!m_lv) return;
        // Column characters are missing if the headers were not built yet, so they are built now.
        // A failure in this step is ignored and the refresh carries on with the rows.
        if (m_larrColCharacters.isEmpty()) {
            try {
                view().columnHeaders().Clear();
                bool hasCheckBoxes = false;
                InitColCharacteristics(hasCheckBoxes);
            } catch (...) {
            }
        }
        proc.step();
        // The fill appends, so the old rows must go first or they would be shown twice.
        view().listItems().Clear();
        if (!m_objGrid) rt::raise(rt::err::ObjectNotSet);
        m_objGrid->RefreshGridValues();
        // The grid's list as it stands now: rows added since Init are shown too.
        m_objFieldValues = NodeCursor(m_objGrid->GridFieldValues());
        m_objFieldValues.reset();
        FillFieldValues(m_lNumGridColumns);
    });
}

// Takes the constraint value of each constraining column from the first checked row when none is
// set, then compares the others with it. Checked rows with "A", "A" and "B" store "A" and bring up
// the message at the third.
void clsLvGridLink::CheckConstraintValues() {
    const xml::NodeList checked = m_objGrid->CheckedRows();
    if (checked.length() == 0) return;
    forms::ListView& lv = view();
    for (const auto& item : lv.listItems()) {
        if (!item->Checked()) continue;
        for (const auto& column : columns()) {
            if (!column->ConstrainsChoices()) continue;
            const qint32 position = m_objGrid->lfnColumnIndex(column->Caption());
            // Column 0 is the item's own text; higher positions are read as sub-items.
            const QString value = position == 0 ? item->Text() : item->SubItems(position);
            // A value left from an earlier check is kept and compared too, not replaced.
            if (column->CurrentConstraintValue().isEmpty()) {
                column->setCurrentConstraintValue(value);
            } else if (column->CurrentConstraintValue() != value) {
                trace::ContextScope scope(libraryContext());
                modAppTrace::MsgBox(QStringLiteral("Please note: this table contains selected records which have different ") +
                                        column->Caption() + QStringLiteral(" values."),
                                    4096, QString(), 3);
                // One message is enough: the first difference ends the whole check, so later
                // columns and rows are not looked at.
                return;
            }
        }
    }
}

// Forgets the control without touching it, so it suits a control that is going away.
// RefreshListView and TearDown then skip it.
void clsLvGridLink::ReleaseListView() {
    m_lv = nullptr;
    m_bListViewPopulated = false;
}

void clsLvGridLink::TearDown() {
    auto proc = procedure(QStringLiteral("clsLvGridLink.TearDown"));
    proc.topLevel([&] {
        proc.step();
        // The control is emptied if it is still held; the event form is torn down in either case.
        if (m_lv) {
            view().listItems().Clear();
            view().columnHeaders().Clear();
        }
        frmDoLvEvents::TearDown();
    });
}

// Runs TearDown on each link even if someone else still shares it, so such a link stays alive with
// an emptied list view.
clsLvGridLinks::~clsLvGridLinks() {
    for (const auto& link : m_links) link->TearDown();
}

// The new link is blank; the caller must run Init on it before building a list view.
std::shared_ptr<clsLvGridLink> clsLvGridLinks::Add() {
    m_links.push_back(std::make_shared<clsLvGridLink>());
    return m_links.back();
}

std::shared_ptr<clsLvGridLink> clsLvGridLinks::Item(qint32 index) const {
    auto proc = procedure(QStringLiteral("clsLvGridLinks.Item"));
    return proc.inner([&] {
        // Positions are 1-based: 1 gives the first link, while 0 and anything above the count
        // raise an error before the vector is touched.
        if (index < 1 || index > Count()) rt::raise(rt::err::SubscriptOutOfRange);
        return m_links[size_t(index - 1)];
    });
}

}  // namespace hotzone
