#include "FormBody.h"

#include "shared/clientutil/modQuillonClientUtils.h"

namespace clientlib {

QString formBody(int request, std::initializer_list<FormField> fields) {
    QString body = QStringLiteral("request=") + QString::number(request);
    for (const auto& [name, value] : fields)
        body += QLatin1Char('&') + name + QLatin1Char('=') + modQuillonClientUtils::EncodeStringForHttp(value);
    return body;
}

}  // namespace clientlib
