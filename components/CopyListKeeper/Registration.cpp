/*
 * Makes five classes creatable by name, RegisterClasses passing com::registerClass a ProgID and a
 * creating function for each.
 */
#include "Registration.h"

#include "InsertionElements.h"
#include "clsCCList.h"
#include "clsContact.h"
#include "clsContactXMLDoc.h"
#include "platform/com/Factory.h"

namespace CopyListKeeper {

namespace {
// T needs a default constructor, as the function takes no arguments; each call of it makes a new
// object.
template <class T>
void creatable(const char* progId) {
    com::registerClass(QString::fromLatin1(progId), QString(), [] { return std::make_shared<T>(); });
}
}  // namespace

void RegisterClasses() {
    creatable<clsCCList>("CopyListKeeperV10.clsCCList");
    creatable<clsContact>("CopyListKeeperV10.clsContact");
    creatable<clsInsertionElement>("CopyListKeeperV10.clsInsertionElement");
    creatable<clsInsertionElements>("CopyListKeeperV10.clsInsertionElements");
    creatable<clsContactXMLDoc>("CopyListKeeperV10.clsContactXMLDoc");
}

}  // namespace CopyListKeeper
