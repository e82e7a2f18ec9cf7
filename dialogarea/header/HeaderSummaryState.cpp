#include "HeaderSummaryState.h"

#include "platform/forms/Twips.h"

namespace header {

float HeaderSummaryState::Height() const { return m_extender ? float(forms::toTwips(m_extender->height())) : 0; }

void HeaderSummaryState::setTop(float fTop) {
    if (m_extender) m_extender->move(m_extender->x(), forms::toPixels(fTop));
}

}  // namespace header
