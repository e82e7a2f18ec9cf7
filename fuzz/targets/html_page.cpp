// The browser control's page model: any page reads into its elements without harm, and every
// id it holds finds an element of that id.
#include "fuzz/FuzzSupport.h"
#include "platform/browser/PageDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::initialise();
    const auto page = browser::PageDocument::parse(fuzzsupport::text(data, size));
    for (const browser::ElementPtr& element : page->all()) {
        if (element->id().isEmpty()) continue;
        const browser::ElementPtr found = page->getElementById(element->id());
        if (!found || found->id() != element->id()) fuzzsupport::finding("an id that finds no element", element->id(), {});
    }
    return 0;
}
