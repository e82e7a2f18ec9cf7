// The rich-text reader: any file gives its text for display and reads into a story, without harm.
#include "fuzz/FuzzSupport.h"
#include "platform/word/rtf/Rtf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::initialise();
    const QByteArray content = fuzzsupport::bytes(data, size);
    word::rtf::isRtf(content);
    word::rtf::toText(content);
    word::Story story;
    word::rtf::read(content, story);
    return 0;
}
