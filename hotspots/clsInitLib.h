#pragma once
// clsInitLib: the host hands the library its log settings and the component name that
// begins the library's trace lines. The values are copied; the last Init wins.
#include "shared/trace/clsGeneralLogInfo.h"

#include <QString>

namespace hotzone {

using clsGeneralLogInfo = ::clsGeneralLogInfo;

class clsInitLib {
public:
    void Init(const clsGeneralLogInfo& objLogInfo, const QString& sApp);
};

}  // namespace hotzone
