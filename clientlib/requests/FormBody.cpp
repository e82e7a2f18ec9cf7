/*
 * Joins the request field and the encoded name and value pairs into one body text.
 */
#include "FormBody.h"

#include "shared/clientutil/modQuillonClientUtils.h"

namespace clientlib {

// Only values are encoded; names go in as written. The pairs a, 1 and b, 2 give "&a=1&b=2".
QString formFields(std::initializer_list<FormField> fields) {
    QString text;
    for (const auto& [name, value] : fields)
        text += QLatin1Char('&') + name + QLatin1Char('=') + modQuillonClientUtils::EncodeStringForHttp(value);
    return text;
}

QString formBody(ServletRequest request, std::initializer_list<FormField> fields) {
    return servletRequestField(request) + formFields(fields);
}

}  // namespace clientlib
