// The runtime's conversions and Format: the input's first line is the value, the rest the
// pattern. Nothing may crash or reach undefined behaviour; what IsNumeric accepts converts.
#include "fuzz/FuzzSupport.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"

// Splits the input into a value and a pattern and runs each conversion through quietly, which
// swallows rt::Error alone. Because every call has its own wrapper, one refused conversion doesn't
// keep the later ones from running.
template <class F>
void quietly(F&& call) {
    try {
        call();
    } catch (const rt::Error&) {
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::initialise();
    const QString input = fuzzsupport::text(data, size);
    const qsizetype cut = input.indexOf(QLatin1Char('\n'));
    const QString value = cut < 0 ? input : input.left(cut);
    // The input "12\n0.00" gives value "12" and pattern "0.00"; without a line break the whole
    // input is the value and the pattern is empty. A pattern is cut to 64 characters.
    const QString pattern = cut < 0 ? QString() : input.mid(cut + 1).left(64);
    if (rt::IsNumeric(value)) {
        double number = 0;
        try {
            // Not wrapped in quietly: an error after IsNumeric said yes is itself the finding.
            number = rt::CDbl(value);
        } catch (const rt::Error& e) {
            fuzzsupport::finding("a numeric text does not convert", value, e.description());
        }
        quietly([&] { rt::Format(number, pattern); });
        quietly([&] { rt::CLng(number); });
        quietly([&] { rt::CInt(number); });
    }
    quietly([&] { rt::Format(value, pattern); });
    quietly([&] { rt::Format(rt::Val(value), pattern); });
    quietly([&] { rt::CBool(value); });
    quietly([&] { rt::CDate(value); });
    if (const auto number = rt::parseNumber(value)) quietly([&] { rt::Format(*number, pattern); });
    return 0;
}
