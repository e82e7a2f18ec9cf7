#pragma once
// Whom a request is taken from for the dictations it names, by the holder rule of its row in
// the request table: the refusal in the words the client shows, the holder named.
#include "RequestFields.h"

#include "devserver/store/DataFolder.h"

#include <optional>

namespace devserver {

std::optional<QString> holderRefusal(const DataFolder& data, const ReadRequest& r);

}  // namespace devserver
