#pragma once
// The hub events that every text-box input control answers alike: a value shown, a pending
// edit pulled, a clear, the focus and the highlight. Errors are logged under the control's
// name ("clsICEFreeText." and the handler), a failed focus request at severity 4; an error
// while showing a value is reported to the user.
#include "IInputControlImpl.h"

#include <QString>
#include <functional>
#include <vector>

class QLineEdit;

namespace inputcontrols {

clsFieldValStrings FieldValue(const QString& sText);

// A hub-event handler that logs its failure under "<control>.m_objInputControlImpl_<event>".
std::function<void()> LoggedHubHandler(const QString& sControlName, const char* sEvent, std::function<void()> body, qint32 nSeverity = 2);

void ListenAsTextBox(IInputControlImpl& hub, const QString& sControlName, std::function<QLineEdit&()> textBox,
                     std::vector<com::Subscription>& subscriptions);

}  // namespace inputcontrols
