#include "ctlHeaderSummary.h"

#include "platform/forms/ControlTypes.h"
#include "platform/forms/Twips.h"
#include "platform/keyboard/KeysWhereAimed.h"

namespace qareview {

ctlHeaderSummary::ctlHeaderSummary(QWidget* parent) : forms::Form(parent) {
    // A panel inside its host, not a window of its own.
    setWindowFlags(Qt::Widget);
    forms::isAPanel(*this);
    resize(forms::toPixels(11670), forms::toPixels(930));
}

void registerHeaderSummaryControl() {
    forms::registerControlType(QString::fromLatin1(ctlHeaderSummary::kClassName),
                               [](QWidget* parent) { return new ctlHeaderSummary(parent); });
}

}  // namespace qareview
