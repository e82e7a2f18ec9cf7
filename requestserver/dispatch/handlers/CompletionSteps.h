#pragma once
// The small pieces the single-answer handlers share: their names, their internal-error
// text and the store of an answer under "1".
#include "requestserver/requests/clsGenericRequest.h"

#include <QString>
#include <functional>

namespace ReqServer::steps {

inline QString handlerName(const char* name) { return QStringLiteral("clsDatabaseRequest.") + QLatin1String(name); }

inline QString internalError(const char* words) {
    return QStringLiteral("Unexpected internal error: Could not retrieve GenericRequest object when handling ") +
           QLatin1String(words) + QStringLiteral(" request.");
}

inline std::function<void(clsGenericRequest&)> keepingAnswer(const QString& xmlResponse) {
    return [xmlResponse](clsGenericRequest& request) { request.ResponseStrings()->Add(xmlResponse, QStringLiteral("1")); };
}

}  // namespace ReqServer::steps
