#include "addin/AddinGlobals.h"
#include "addin/clsQuillonDoc.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "shared/trace/Procedure.h"

namespace addin {

bool GetIsVersionGradedFromConfigFile(const QString& sUtteranceID) {
    trace::Procedure proc(addinContext(), QStringLiteral("modQuillonClientUtils.GetIsVersionGradedFromConfigFile"));
    return proc.logged([&] {
        const QString value = modQuillonClientUtils::getItemFromConfigFile(sUtteranceID, QStringLiteral("IsVersionGraded")).trimmed();
        return !value.isEmpty() && value.toLower() != QLatin1String("false");
    });
}

}  // namespace addin
