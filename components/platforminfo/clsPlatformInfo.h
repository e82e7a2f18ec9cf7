#pragma once
// PlatformInfoV10.clsPlatformInfo: the operating system's name and version, read once
// when the object is made.
#include "VersionRecord.h"
#include "shared/enums/TraceEnums.h"

#include <QString>

namespace platforminfo {

enum class PlatformType : qint32 {
    ptWin95 = 1,
    ptWinNT = 2,
    ptOther = 3,
};

class clsPlatformInfo {
public:
    clsPlatformInfo();
    // Tests hand in the record the platform would report.
    explicit clsPlatformInfo(VersionRecord record);

    void Init(const QString& sGlobalLog, const QString& sGlobalSummaryLog, const QString& sLogFilePath,
              TRACE_LEVEL eTraceLevel);
    PlatformType PlatForm();
    qint32 PlatFormID();
    qint32 MajorVersion();
    qint32 MinorVersion();
    qint32 BuildNumber();
    QString CSDVersion();
    QString OSName();
    bool MiniDumpsEnabled();

private:
    VersionRecord m_record;
};

}  // namespace platforminfo

namespace modPlatformInfo {
// Cuts the text (the caller's too) before its first NUL.
QString StripNulls(QString& text);
}
