#pragma once
// The page of the template list a template browser opens on the servlet's own host: the
// institution's templates (lists/218.xml), each a link to its document at
// /cgi-bin/getTemplate/<identifier>/<file name>, so that what fetches it sees the kind of
// file by its name.
#include "devserver/store/DataFolder.h"

#include <QByteArray>

namespace devserver {

QByteArray templateListPage(const DataFolder& data);

}  // namespace devserver
