// The upload parameter file: whatever the file holds, binding to it and reading and
// changing its entries fails only with the runtime's errors.
#include "fuzz/FuzzSupport.h"
#include "platform/runtime/Error.h"
#include "shared/toolkit/clsUploadParams.h"
#include "shared/trace/Context.h"

// Places the input where the parameter file is expected, then drives one clsUploadParams object
// through its readers and its changes. All calls share one try block, so the first rt::Error ends
// the sequence and the later calls don't run for that input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::initialise();
    const QString logs = fuzzsupport::scratchFolder() + QStringLiteral("/Logs");
    trace::current().appTrace().logFolder = logs;
    if (fuzzsupport::scratchFile(QStringLiteral("Logs/UploadParamFiles/Mar07_1405.xml"), fuzzsupport::bytes(data, size))
            .isEmpty())
        return 0;
    try {
        toolkit::clsUploadParams params;
        // The name is the stem of the file written above, without folder or extension; the two
        // must change together.
        params.Init(QStringLiteral("Mar07_1405"));
        params.URL();
        params.Login();
        params.MachineID();
        params.Realm();
        params.Institution();
        params.LocationID();
        params.UploadFileNodes();
        params.UploadErrorFileNodes();
        params.PriorityUploadNodes();
        params.ContainsNoRelevantFiles();
        params.AddUploadFile(logs + QStringLiteral("/a.log"), false);
        params.SetLogin(QStringLiteral("jdoe"));
        // Reached only when the reads and both writes before it raised nothing.
        if (params.Login() != QStringLiteral("jdoe")) fuzzsupport::finding("a login survives a write", "jdoe", params.Login());
        params.DeleteUploadFile(logs + QStringLiteral("/a.log"));
    } catch (const rt::Error&) {
    }
    return 0;
}
