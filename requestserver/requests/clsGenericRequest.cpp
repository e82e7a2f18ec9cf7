/*
 * Creates the collections of a generic request when they are first asked for and drops the answer
 * when the request is to run again.
 */
#include "clsGenericRequest.h"

namespace ReqServer {
namespace {
template <class T>
std::shared_ptr<T> madeOnFirstRead(std::shared_ptr<T>& field) {
    // Takes the field by reference so that the new object stays in the request; a copy would give
    // each reader a separate collection.
    if (!field) field = std::make_shared<T>();
    return field;
}
}  // namespace

std::shared_ptr<clsParameters> clsGenericRequest::Parameters() {
    trace::ContextScope scope(context());
    return madeOnFirstRead(m_colParameters);
}
std::shared_ptr<clsValueCollection> clsGenericRequest::ResponseCodes() { return madeOnFirstRead(m_colResponseCodes); }
std::shared_ptr<clsTextCollection> clsGenericRequest::ErrorMessages() { return madeOnFirstRead(m_colErrorMessages); }

std::shared_ptr<clsCollectionOfStrings> clsGenericRequest::ResponseStrings() {
    trace::ContextScope scope(context());
    return madeOnFirstRead(m_colResponseStrings);
}

std::shared_ptr<clsCollectionOfStrings> clsGenericRequest::FileNames() {
    trace::ContextScope scope(context());
    return madeOnFirstRead(m_colFileNames);
}

void clsGenericRequest::Clear() {
    // Only the request's own pointers are dropped. A caller that still holds one of these
    // collections keeps the old content, while the next read here starts an empty one.
    m_colResponseStrings.reset();
    m_colFileNames.reset();
    m_colResponseCodes.reset();
    m_colErrorMessages.reset();
    m_bTransmitted = m_bCompleted = m_bRetrieved = false;
}

}  // namespace ReqServer
