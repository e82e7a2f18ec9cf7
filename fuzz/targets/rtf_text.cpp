// The rich-text reader: any file gives its text for display, without harm.
#include "fuzz/FuzzSupport.h"
#include "shared/editorutil/RtfText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::initialise();
    const QByteArray content = fuzzsupport::bytes(data, size);
    editorutil::isRtf(content);
    editorutil::rtfToText(content);
    return 0;
}
