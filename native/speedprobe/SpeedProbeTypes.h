#pragma once
// The reader library's identifiers, trace levels and the statuses its members fail with.
#include <QtGlobal>

namespace SpeedProbe {

inline constexpr const char* kWalFileProgId = "SpeedProbeV10.WalFile";
inline constexpr const char* kWalFileClassId = "{F029152A-9345-466A-8B90-43494290E528}";
inline constexpr const char* kWalRecordProgId = "SpeedProbeV10.WalRecord";
inline constexpr const char* kWalRecordClassId = "{0D272F5D-C5C1-422A-9624-3F82C8B2BEEB}";
inline constexpr const char* kQuillonErrorProgId = "SpeedProbeV10.QuillonError";
inline constexpr const char* kQuillonErrorClassId = "{AC670F0C-1293-4E11-B015-A4260BACA4B7}";

enum class TraceLevel : qint32 {
    tlMINIMUM = 1,
    tlNORMALLOG = 2,
    tlDEBUG = 3,
    tlHEAVYDEBUG = 4,
};

// Failures reach callers as errors whose number is the status.
namespace status {
constexpr qint32 OutOfMemory = qint32(0x8007000E);
constexpr qint32 Abort = qint32(0x80004004);
constexpr qint32 BadIndex = qint32(0x8002000B);
constexpr qint32 NotSupported = qint32(0x80004021);
constexpr qint32 InvalidArgument = qint32(0x80070057);
}  // namespace status

}  // namespace SpeedProbe
