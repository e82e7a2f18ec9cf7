// The numbers of shared/enums' tables are a contract with stored files, logs and the wire:
// each row keeps the number pinned for it.
#include "PinnedTableNumbers.h"
#include "shared/enums/HeaderFieldEnums.h"
#include "shared/enums/RequestEnums.h"
#include "shared/enums/ServletRequests.h"

namespace {

// Handed to all four expectPinned calls below along with the label of the table being compared.
constexpr const char* kPinFile = "shared/enums/tests/PinnedTableNumbers.h";

TEST(SharedTableEnumerations, KeepEveryRowsNumber) {
    using pinned::Row;
    // One list serves all four tables, so it is cleared before each refill; rows left from the
    // previous table would otherwise reach the next comparison.
    std::vector<Row> rows;
    // A request type's number is its index in kRequestTypeNames, so a name inserted at index 3
    // moves the old row 3 to 4 and shifts all later ones.
    for (int number = 0; number < kRequestTypeCount; ++number) rows.push_back({kRequestTypeNames[number], number});
    pinned::expectPinned(rows, pinned::kRequestTypes, "DBR_REQUEST_TYPE (shared/enums/RequestEnums.h)", kPinFile);
    rows.clear();
    // These rows carry their own enumerator, so reordering the table leaves the numbers unchanged.
    for (const auto& [action, name] : kCompletionActions) rows.push_back({name, int(action)});
    pinned::expectPinned(rows, pinned::kCompletionActions, "QNC_COMPLETION_ACTION (shared/enums/RequestEnums.h)", kPinFile);
    rows.clear();
    for (const gui::GuiTypeRow& row : gui::kGuiTypes) rows.push_back({row.name, row.number});
    pinned::expectPinned(rows, pinned::kGuiTypes, "GUITYPEID (shared/enums/HeaderFieldEnums.h)", kPinFile);
    rows.clear();
    for (const ServletRequestRow& row : kServletRequests) rows.push_back({row.name, int(row.request)});
    pinned::expectPinned(rows, pinned::kServletRequests, "ServletRequest (shared/enums/ServletRequests.h)", kPinFile);
}

}  // namespace
