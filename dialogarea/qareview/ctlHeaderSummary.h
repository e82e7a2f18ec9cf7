#pragma once
// ctlHeaderSummary: the empty panel on the main window that the header summary's frame
// fills with one label and one locked text box per visible field. It is a form of its own
// shown inside the main window, so every summary keeps its controls in its own collection
// and two headers' summaries can name their fields alike.
#include "platform/forms/Form.h"

namespace qareview {

class ctlHeaderSummary : public forms::Form {
    Q_OBJECT
public:
    static constexpr const char* kClassName = "QuillonMT.ctlHeaderSummary";
    explicit ctlHeaderSummary(QWidget* parent);

    forms::Controls& Controls() { return controls(); }
};

// Lets forms create the panel by its identifier.
void registerHeaderSummaryControl();

}  // namespace qareview
