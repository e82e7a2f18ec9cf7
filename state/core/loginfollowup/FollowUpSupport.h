#pragma once
// What the login follow-up's handlers share: their own generic request of a finished
// request, its errors, first answer and Boolean parameters, and the generic requests of a
// specification with their named parameters.
#include "requestserver/dispatch/clsDatabaseRequest.h"
#include "requestserver/requests/clsRequestSpec.h"

#include <QString>
#include <initializer_list>
#include <memory>
#include <utility>

namespace QNMTState::followup {

using Generic = std::shared_ptr<ReqServer::clsGenericRequest>;

// The boxes of the login road are system-modal.
constexpr qint32 kSystemModal = 4096;
inline const QString kInitializationFailed =
    QStringLiteral("Quillon MT encountered an error during initialization and must now terminate.");

// The settings store's option of the session's realm.
constexpr qint32 kRealmOption = 46;
// The Boolean options the chain reads.
constexpr qint32 kDownloadTemplatesLocally = 81, kRefreshContactList = 85, kPromptForWorkqueueMode = 101,
                 kEnabledForRDR = 123, kUseADPlus = 115;

// The first generic request of the type no handler has taken yet, taken now; none when
// there is none.
Generic take(ReqServer::clsDatabaseRequest& request, DBR_REQUEST_TYPE type);
qint32 errorCount(const Generic& generic);
QString firstError(const Generic& generic);
// Every error message, each after a line break.
QString allErrors(const Generic& generic);
// Every error message, each followed by a line break.
QString errorLines(const Generic& generic);
QString firstResponse(const Generic& generic);
// A named parameter as a Boolean; the default when it is missing or no Boolean.
bool boolParameter(const Generic& generic, const QString& name, bool bDefault);
QString textParameter(const Generic& generic, const QString& name);
// "TRUE" or "FALSE", as the servlet's flags are written.
QString flag(bool bValue);
// A generic request of the type added to the specification with its (value, name) parameters.
Generic add(ReqServer::clsRequestSpec& spec, DBR_REQUEST_TYPE type,
            std::initializer_list<std::pair<QString, QString>> parameters = {});
// Raised when a handler's own generic request is missing.
[[noreturn]] void raiseMissing(const char* requestName);

}  // namespace QNMTState::followup
