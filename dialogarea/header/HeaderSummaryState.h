#pragma once
// The dialog state of a header form's summary (and of the online search dialog), placed and
// measured by the dialog's control on the main window.
#include "dialogarea/search/SearchLinks.h"

namespace header {

class HeaderSummaryState : public search::SearchDialogImpl {
public:
    // Twips; 0 while no control is set.
    float Height() const override;
    void setTop(float fTop) override;
};

}  // namespace header
