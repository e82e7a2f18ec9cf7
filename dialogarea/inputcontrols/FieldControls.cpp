/*
 * Makes, names, places, shows and blanks the platform controls behind the input fields, on either
 * the header form or the summary. The functions keep no state of their own: the region supplies
 * the caption, label rectangle and tab index, and the header supplies the host form. Labels and
 * text boxes are created hidden. A control on the form is then shown together with its label,
 * while one for a grid cell is placed over the cell by its caller.
 */
#include "FieldControls.h"

#include "platform/forms/Control.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/prompt/Prompt.h"
#include "shared/trace/modAppTrace.h"

#include <QLineEdit>

namespace inputcontrols {

QString FieldControlName(const QString& sPrefix, qint16 nFieldTypeID, bool bGrid) {
    return sPrefix + QString::number(nFieldTypeID) + (bGrid ? QStringLiteral("_Grid") : QString());
}

// Tab indexes are set on the form that holds the control, so creation and tab order both go
// through this choice.
forms::Form& FieldHost(InputHeaderForm& objHeader, bool bIsSummary) {
    return bIsSummary ? objHeader.SummaryControls() : objHeader.DialogControls();
}

// With header ID 40, a second txtField12 becomes txtField12_40. Callers should keep the returned
// control instead of looking it up by the name they asked for.
forms::Control& AddFieldControl(InputHeaderForm& objHeader, bool bIsSummary, const QString& sProgId, const QString& sName) {
    forms::Form& host = FieldHost(objHeader, bIsSummary);
    // The header forms share one collection of controls: a field that another header form
    // shows already gets this header's ID after its name, as a pick list's always has.
    const QString name = host.controls().Contains(sName) ? sName + QLatin1Char('_') + objHeader.HeaderID() : sName;
    return host.Add(sProgId, name, bIsSummary ? nullptr : objHeader.DialogContainer());
}

// Makes the label in the tab position just before its field. It stays hidden until
// ShowOrHideOnForm shows it with the control.
forms::Control& DefineLabel(InputRegion& objRegion, InputHeaderForm& objHeader, bool bIsSummary) {
    const QString prefix = bIsSummary ? QStringLiteral("lblSummaryField") : QStringLiteral("lblField");
    forms::Control& label =
        AddFieldControl(objHeader, bIsSummary, QStringLiteral("Label"), FieldControlName(prefix, objRegion.fieldTypeID(), false));
    // The caption takes no key of the main window's, where the Alt keys are the menus' and
    // the editor's commands: the header form's shortcut table gives the field its key. The
    // summary has no keys of its own, and shows no marked letter.
    if (auto* own = dynamic_cast<forms::Label*>(label.widget())) own->setAccessKeyShownOnly(true);
    // The header form asks for the caption with true, the summary with false.
    label.setText(objRegion.Caption(!bIsSummary));
    FieldHost(objHeader, bIsSummary).setTabIndex(label, objRegion.TabIndex());
    modCaseHeader::PositionControl(label, objRegion.LabelRect());
    label.widget()->setVisible(false);
    return label;
}

// Gives the box no position or size; that is left to the caller.
forms::Control& AddFieldTextBox(InputHeaderForm& objHeader, bool bIsSummary, const QString& sName, InputRegion& objRegion,
                                const QString& sTraceSource) {
    forms::Form& host = FieldHost(objHeader, bIsSummary);
    forms::Control& box = AddFieldControl(objHeader, bIsSummary, QStringLiteral("TextBox"), sName);
    box.widget()->setVisible(false);
    // The label has the region's own index, so a region uses two in a row: with 6, the label gets
    // 6 and the box 7.
    host.setTabIndex(box, objRegion.TabIndex() + 1);
    // The index is read back from the host, so the trace shows the one in effect, not the one
    // asked for.
    modAppTrace::GlobalTrace(sTraceSource, QStringLiteral("TextBox \"") + objRegion.Label() + QStringLiteral("\" tabindex = ") +
                                               QString::number(host.TabIndex(box)));
    return box;
}

// For the label Site and header 40 this gives Site_TextBox_ on the form and Grid40_Site_TextBox_
// in the grid.
QString KeyLogName(InputRegion& objRegion, InputHeaderForm& objHeader, bool bGrid) {
    const QString name = objRegion.Label() + QStringLiteral("_TextBox_");
    return bGrid ? QStringLiteral("Grid") + objHeader.HeaderID() + QStringLiteral("_") + name : name;
}

bool ShowOrHideOnForm(forms::Control& objControl, forms::Control* objLabel, bool bGrid, bool bShow) {
    // Nothing is touched in this case: the control needs the cell's rectangle first, which
    // PlaceOverGridCell applies.
    if (bGrid && bShow) return false;
    objControl.widget()->setVisible(bShow);
    // The label may be null, and a grid cell's control leaves it alone.
    if (!bGrid && objLabel) objLabel->widget()->setVisible(bShow);
    return true;
}

void PlaceOverGridCell(forms::Control& objControl, const GridCellGeometry& grid, bool bToFront) {
    // The cell's position counts from the grid's corner, so the two are added: a grid at 100 with
    // a cell at 40 puts the control at 140.
    objControl.setGeometry(grid.GridLeft + grid.CellLeft, grid.GridTop + grid.CellTop, grid.CellWidth, grid.CellHeight);
    objControl.widget()->setVisible(true);
    if (bToFront) objControl.ZOrder(0);
    // Focus comes after showing, because a hidden widget cannot hold the keyboard focus.
    objControl.widget()->setFocus();
}

void CoverGridCell(forms::Control& objControl, const GridCellGeometry& grid) { PlaceOverGridCell(objControl, grid, true); }

void SelectTextInTextBox(QLineEdit& textBox) {
    textBox.setSelection(0, int(textBox.text().size()));
    textBox.update();
}

QString RequiredFieldMessage(const QString& sLabelCaption) {
    if (sLabelCaption.isEmpty()) return QStringLiteral("This field must contain a value.  You cannot blank it out.");
    QString name = sLabelCaption;
    // Removes every colon and ampersand, not just the last or first: "&Time: From:" becomes "Time
    // From".
    name.remove(QLatin1Char(':')).remove(QLatin1Char('&'));
    return QStringLiteral("The ") + name + QStringLiteral(" field must contain a value.  You cannot blank it out.");
}

void ShowRequiredFieldMessage(const QString& sLabelCaption) {
    modAppTrace::MsgBox(RequiredFieldMessage(sLabelCaption), prompt::style::SystemModal, QStringLiteral("Quillon MT"), 3);
}

bool BlankUnlessRequired(bool bRequired, QLineEdit& textBox, const QString& sLabelCaption, const QString& sSource) {
    // Checked before anything changes, so a required field keeps its text and the user only sees
    // the message.
    if (bRequired) {
        ShowRequiredFieldMessage(sLabelCaption);
        return false;
    }
    modAppTrace::GlobalTrace(sSource, QStringLiteral("User pressed F3 to blank out value."));
    // QLineEdit sends textChanged but not textEdited for setText, so a caller that listens for
    // typing must report the new value itself when this returns true.
    textBox.setText(QString());
    return true;
}

}  // namespace inputcontrols
