// Settings the form handler passes to the request form: the custom date format parameter
// and the RTF upload settings.
#include "PenmanTalkerInternal.h"

#include "shared/trace/modAppTrace.h"

#include <limits>

namespace clientlib {

using trace::Procedure;

void quillonPenmanTalker::PrepareUseCustomDateFormat(bool bUseCustom) {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.PrepareUseCustomDateFormat"));
    proc.logged([&] {
        m_sUseCustomDateFormat = QStringLiteral("&useCustomDateFormatting=") + (bUseCustom ? u'Y' : u'N');
    });
}

QString quillonPenmanTalker::GetuseCustomDateFormating() {
    Procedure proc(ctx(), QStringLiteral("quillonPenmanTalker.GetuseCustomDateFormating"));
    return proc.logged([&] {
        if (m_sUseCustomDateFormat.trimmed().isEmpty()) m_sUseCustomDateFormat = QStringLiteral("&useCustomDateFormatting=N");
        return m_sUseCustomDateFormat;
    });
}

void quillonPenmanTalker::SetBinaryRTFUploadsImplemented(bool bImplemented) { m_bBinaryRTFUploadsImplemented = bImplemented; }

void quillonPenmanTalker::SetCutoffForRTFTextUpload(qint32 lCutoffInKb) {
    const qint64 bytes = qint64(lCutoffInKb) * 1024;
    if (bytes > std::numeric_limits<qint32>::max() || bytes < std::numeric_limits<qint32>::min()) rt::raise(rt::err::Overflow);
    m_lCutoffForRTFTextUpload = qint32(bytes);
}

}  // namespace clientlib
