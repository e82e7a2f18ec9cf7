/*
 * Passes the search's questions on to the display function or the header state, testing each
 * first: an unset function raises ObjectNotSet instead of the library's own exception, and a null
 * state gives an empty id.
 */
#include "HeaderDialogSearch.h"

#include "platform/runtime/Error.h"

namespace search {

HeaderDialogSearch::HeaderDialogSearch(clsHeaderDialog& headerDialog, FieldDisplayValues fieldDisplayValues)
    : m_headerDialog(headerDialog), m_fieldDisplayValues(std::move(fieldDisplayValues)) {}

QString HeaderDialogSearch::FieldDisplayValue(qint16 nFieldTypeID) {
    if (!m_fieldDisplayValues) rt::raise(rt::err::ObjectNotSet);
    return m_fieldDisplayValues(nFieldTypeID);
}

QString HeaderDialogSearch::UtteranceID() {
    const clsHeaderState* state = m_headerDialog.headerState();
    return state ? state->UtteranceID() : QString();
}

}  // namespace search
