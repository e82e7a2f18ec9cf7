#include "state/core/loginfollowup/FollowUpSupport.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "requestserver/requests/clsGenericRequests.h"

namespace QNMTState::followup {

Generic take(ReqServer::clsDatabaseRequest& request, DBR_REQUEST_TYPE type) {
    const auto requests = request.GenericRequests();
    return requests ? requests->NextAction(type, ReqServer::REQUEST_STATE::NotRetrieved) : nullptr;
}

qint32 errorCount(const Generic& generic) {
    const auto errors = generic ? generic->ErrorMessages() : nullptr;
    return errors ? errors->Count() : 0;
}

QString firstError(const Generic& generic) { return errorCount(generic) > 0 ? generic->ErrorMessages()->Item(1) : QString(); }

QString allErrors(const Generic& generic) {
    QString text;
    for (qint32 i = 1; i <= errorCount(generic); ++i) text += QStringLiteral("\r\n") + generic->ErrorMessages()->Item(i);
    return text;
}

QString errorLines(const Generic& generic) {
    QString text;
    for (qint32 i = 1; i <= errorCount(generic); ++i) text += generic->ErrorMessages()->Item(i) + QStringLiteral("\r\n");
    return text;
}

QString firstResponse(const Generic& generic) {
    const auto responses = generic ? generic->ResponseStrings() : nullptr;
    return responses && responses->Count() > 0 ? responses->Item(1) : QString();
}

QString textParameter(const Generic& generic, const QString& name) {
    const auto parameters = generic ? generic->Parameters() : nullptr;
    if (!parameters || !parameters->Exists(name)) return {};
    const auto parameter = parameters->Item(name);
    return parameter ? parameter->ParmValue() : QString();
}

bool boolParameter(const Generic& generic, const QString& name, bool bDefault) {
    const QString value = textParameter(generic, name).trimmed();
    if (value.isEmpty()) return bDefault;
    try {
        return rt::CBool(value);
    } catch (const rt::Error&) {
        return bDefault;
    }
}

QString flag(bool bValue) { return bValue ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }

Generic add(ReqServer::clsRequestSpec& spec, DBR_REQUEST_TYPE type,
            std::initializer_list<std::pair<QString, QString>> parameters) {
    const Generic generic = spec.GenericRequests()->Add(type);
    for (const auto& [value, name] : parameters) generic->Parameters()->Add(value, name);
    return generic;
}

void raiseMissing(const char* requestName) {
    rt::raise(-1, QStringLiteral("Couldn't retrieve generic object for ") + QLatin1String(requestName));
}

}  // namespace QNMTState::followup
