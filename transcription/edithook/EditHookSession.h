#pragma once
// What the edit-window hook asks of the transcription session it was set for: the
// editor's container window, the work-queue mode, the window tree and the document.
#include "platform/win/Types.h"
#include "shared/enums/RecordEnums.h"

#include <memory>

class cQNWindows;
namespace word {
class Document;
}

namespace modWordEditWindowHook {

class EditHookSession {
public:
    virtual ~EditHookSession() = default;
    virtual win::HWND HWndContainer() = 0;
    // Read at each deletion: the review modes strike text through instead of deleting it.
    virtual WorkQueueModeType WorkQueueMode() = 0;
    virtual cQNWindows& WordWindows() = 0;
    virtual std::shared_ptr<word::Document> WordDocument() = 0;
};

}  // namespace modWordEditWindowHook
