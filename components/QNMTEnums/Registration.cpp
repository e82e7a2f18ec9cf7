#include "clsDummy.h"
#include "platform/com/Factory.h"

namespace {
const com::Registration dummy(QStringLiteral("QNMTEnumsV10.clsDummy"), QString(),
                              [] { return std::make_shared<clsDummy>(); });
}  // namespace
