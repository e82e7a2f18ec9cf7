#pragma once
// The page of the template list a template browser opens: the institution's templates
// (lists/218.xml), each a link to its document at /cgi-bin/getTemplate/<identifier>/<file
// name>, so that what fetches it sees the kind of file by its name. The page a login saves
// on the machine names the server as its base, so that its links lead back there from the
// saved file.
#include "devserver/store/DataFolder.h"

#include <QByteArray>

namespace devserver {

// base: the server's own address ("scheme://host:port/"), or empty for links relative to
// the page's own address.
QByteArray templateListPage(const DataFolder& data, const QByteArray& base);

}  // namespace devserver
