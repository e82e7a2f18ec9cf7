#pragma once
// What every input control does with its platform controls: naming them by the field,
// making the field's label, placing a control on a rectangle or over the grid's current
// cell, selecting a text box's text, and the message of a required field that may not be blanked.
#include "InputControlLinks.h"

#include <QString>

class QLineEdit;

namespace forms {
class Control;
}

namespace inputcontrols {

// "txtField12", "txtField12_Grid", "txtSummaryField12"; prefix "txtField", "DTPicker" and the like.
QString FieldControlName(const QString& sPrefix, qint16 nFieldTypeID, bool bGrid);
// "lblField" or "lblSummaryField" and the fieldTypeID, with the region's caption and tab index.
forms::Control& DefineLabel(InputRegion& objRegion, InputHeaderForm& objHeader, bool bIsSummary);
// The form a field's controls are made on: the header form's user control, or the summary's.
forms::Form& FieldHost(InputHeaderForm& objHeader, bool bIsSummary);
// A control of the type sProgId named sName (sName, "_" and the header ID when another header
// form's control has that name) on the field's host form; on the header form it goes inside
// the header's dialog container, the summary has none.
forms::Control& AddFieldControl(InputHeaderForm& objHeader, bool bIsSummary, const QString& sProgId, const QString& sName);
// A hidden text box named sName on the field's host form, after the label in the tab order,
// with the trace line of its tab index under sTraceSource.
forms::Control& AddFieldTextBox(InputHeaderForm& objHeader, bool bIsSummary, const QString& sName, InputRegion& objRegion,
                                const QString& sTraceSource);
// The keystroke log's prefix: "Grid", the header ID, "_", the label and "_TextBox_" in a grid cell.
QString KeyLogName(InputRegion& objRegion, InputHeaderForm& objHeader, bool bGrid);
// On the header form the control and its label follow show; in a grid cell a hide hides the
// control. False for a grid cell being shown, which the caller places.
bool ShowOrHideOnForm(forms::Control& objControl, forms::Control* objLabel, bool bGrid, bool bShow);
// Over the grid's current cell, shown and focused; in front when asked.
void PlaceOverGridCell(forms::Control& objControl, const GridCellGeometry& grid, bool bToFront);
// Over the grid's current cell, in front, focused.
void CoverGridCell(forms::Control& objControl, const GridCellGeometry& grid);
void SelectTextInTextBox(QLineEdit& textBox);
// The caption without its access-key mark and colon ("&Admission Date:" -> "Admission Date");
// an empty caption gives the grid's generic text.
QString RequiredFieldMessage(const QString& sLabelCaption);
void ShowRequiredFieldMessage(const QString& sLabelCaption);
// F3 in a text box: a required field says it cannot be blanked (False); any other is emptied
// (True), and the control then tells its value as it does.
bool BlankUnlessRequired(bool bRequired, QLineEdit& textBox, const QString& sLabelCaption, const QString& sSource);

}  // namespace inputcontrols
