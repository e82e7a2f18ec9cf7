// The review's lists the servlet keeps nothing for by itself, empty unless the data folder
// keeps one: the reviewed-dictation people (229: its transcriptionist and reviewer elements
// answer both of its lists) and the grading criteria (494).
#include "devserver/Servlet.h"

namespace devserver {

Reply Servlet::reviewedPeople(const ReadRequest&) { return storedListOr(m_data, ServletRequest::ReviewedPeople, infoResponse()); }

Reply Servlet::gradingCriteria(const ReadRequest&) { return storedListOr(m_data, ServletRequest::GradingCriteria, infoResponse()); }

}  // namespace devserver
