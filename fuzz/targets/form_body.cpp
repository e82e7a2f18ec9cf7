// The development servlet's form bodies: any body gives its fields, and fields encoded again
// read back the same.
#include "devserver/connection/FormFields.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::initialise();
    const auto fields = devserver::parseFormBody(fuzzsupport::bytes(data, size));
    QByteArray body;
    QString expected;
    for (const auto& [name, value] : fields) {
        if (!body.isEmpty()) body += '&';
        body += name.toUtf8().toPercentEncoding() + '=' + value.toUtf8().toPercentEncoding();
        expected += name + QChar(0) + value + QChar(0);
    }
    QString actual;
    for (const auto& [name, value] : devserver::parseFormBody(body)) actual += name + QChar(0) + value + QChar(0);
    fuzzsupport::expectSame("form fields survive encoding", expected, actual);
    return 0;
}
