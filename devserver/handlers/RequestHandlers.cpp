#include "RequestHandlers.h"

#include "devserver/handlers/dictations/DictationHandlers.h"
#include "devserver/handlers/institution/InstitutionHandlers.h"
#include "devserver/handlers/profiles/ProfileHandlers.h"
#include "devserver/handlers/review/ReviewHandlers.h"
#include "devserver/handlers/search/SearchHandlers.h"
#include "devserver/handlers/uploads/UploadHandlers.h"
#include "devserver/handlers/work/WorkHandlers.h"

#include <cstddef>
#include <span>
#include <utility>

namespace devserver {
namespace {

// Each room's rows, in the room's header. A new room's rows join here.
constexpr std::span<const HandlerRow> kRooms[] = {
    kWorkHandlers, kDictationHandlers, kSearchHandlers, kReviewHandlers, kInstitutionHandlers, kUploadHandlers, kProfileHandlers,
};

consteval std::ptrdiff_t handlerRows(ServletRequest request) {
    std::ptrdiff_t rows = 0;
    for (const std::span<const HandlerRow> room : kRooms)
        for (const HandlerRow& row : room) rows += row.request == request;
    return rows;
}

// Stops the build unless the rooms have exactly one row for a row of the request table: the
// compiler's note of this instantiation names the request and the rows it found ("with
// ServletRequest request = ServletRequest::...; long int rows = 0").
template <ServletRequest request, std::ptrdiff_t rows>
consteval void needsOneHandlerRow() {
    static_assert(rows == 1, "this request of kServletRequests (shared/enums/ServletRequests.h) needs exactly one row in the "
                             "handler rows of its room, k<Room>Handlers in devserver/handlers/<room>/<Room>Handlers.h, "
                             "a room that kRooms of devserver/handlers/RequestHandlers.cpp names");
}

[[maybe_unused]] constexpr bool kEveryRequestHasOneHandler = [] {
    [&]<std::size_t... row>(std::index_sequence<row...>) {
        (needsOneHandlerRow<kServletRequests[row].request, handlerRows(kServletRequests[row].request)>(), ...);
    }(std::make_index_sequence<std::size(kServletRequests)>());
    return true;
}();

}  // namespace

Handler handlerOf(int requestNumber) {
    for (const std::span<const HandlerRow> room : kRooms)
        for (const HandlerRow& row : room)
            if (int(row.request) == requestNumber) return row.handler;
    return nullptr;
}

}  // namespace devserver
