// The review's lists the servlet keeps nothing for by itself, empty unless the data folder
// keeps one: the reviewed-dictation people (229: its transcriptionist and reviewer elements
// answer both of its lists) and the grading criteria (494).
#include "devserver/handlers/review/ReviewHandlers.h"

namespace devserver {

Reply reviewedPeople(const HandlerContext& c) { return storedListOr(c.data, ServletRequest::ReviewedPeople, infoResponse()); }

Reply gradingCriteria(const HandlerContext& c) { return storedListOr(c.data, ServletRequest::GradingCriteria, infoResponse()); }

}  // namespace devserver
