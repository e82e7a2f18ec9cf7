#include "InsertionElements.h"
#include "clsCCList.h"
#include "clsContact.h"
#include "clsContactXMLDoc.h"
#include "platform/com/Factory.h"

namespace {
template <class T>
com::Registration creatable(const char* progId) {
    return com::Registration(QString::fromLatin1(progId), QString(), [] { return std::make_shared<T>(); });
}
const com::Registration classes[] = {
    creatable<clsCCList>("CopyListKeeperV10.clsCCList"),
    creatable<clsContact>("CopyListKeeperV10.clsContact"),
    creatable<clsInsertionElement>("CopyListKeeperV10.clsInsertionElement"),
    creatable<clsInsertionElements>("CopyListKeeperV10.clsInsertionElements"),
    creatable<clsContactXMLDoc>("CopyListKeeperV10.clsContactXMLDoc"),
};
}  // namespace
