#pragma once
// The visit and order grid of a header form in the running editor: the grid's links bound
// to the header form (clsHeaderInstance with its user control) and to the header area
// (modCaseHeader, the dialog manager and the insertion text).
#include "HeaderGridLinks.h"

#include <functional>
#include <memory>

class clsHeaderInstance;

namespace header {
class clsHeaderControl;
class RegionArea;
}  // namespace header

namespace headergrid {

// Makes the grid of a header element with columns, with objForm as its parent, and sets it
// up: its columns with their fields and cell input controls, its place beside the buttons'
// frame on the form's user control and its shortcuts. The form's fields exist already and
// its user control (a grid header) has placed its buttons' frame. selectionStart gives the
// word processor's selection start for the trace (0 without one). Releasing the grid tears
// it down; it must go before the form and its user control.
std::unique_ptr<header::HeaderGrid> NewHeaderGrid(clsHeaderInstance& objForm, header::clsHeaderControl& objControl,
                                                  header::RegionArea& objArea, const xml::Node& objHeader,
                                                  std::function<qint32()> selectionStart = {});
// The same for a form drawn in the form engine's user control (its HeaderControlWrapper);
// error 91 for a form drawn nowhere.
std::unique_ptr<header::HeaderGrid> NewHeaderGrid(clsHeaderInstance& objForm, header::RegionArea& objArea,
                                                  const xml::Node& objHeader, std::function<qint32()> selectionStart = {});

}  // namespace headergrid
