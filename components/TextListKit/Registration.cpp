#include "clsStringList.h"
#include "platform/com/Factory.h"

namespace {
const com::Registration stringList(QStringLiteral("TextListKitV10.clsStringList"), QString(),
                                   [] { return std::make_shared<clsStringList>(); });
}  // namespace
