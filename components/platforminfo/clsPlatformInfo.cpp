/*
 * Answers questions about the operating system from a version record held by each object. The
 * default constructor queries the system, while the other takes a finished record; later calls
 * work on that copy and do not ask the system again. OSName combines the numbers with the text
 * from CSDVersion, which also tidies the stored record. Log settings live in the library's shared
 * context, not in the object.
 */
#include "clsPlatformInfo.h"

#include "PlatformInfoContext.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace platforminfo {

using trace::Procedure;

namespace {
constexpr int csdLength = 128;

struct NamedForm {
    quint32 platformId;
    int major;  // -1: any
    int minor;  // -1: any, -2: any but 0
    const char* prefix;
};

const NamedForm namedForms[] = {
    {2, 4, -1, "Windows NT 4. ("},
    {2, 5, 0, "Windows 2000. ("},
    {2, 5, -2, "Windows XP. ("},
    {2, 6, -1, "Windows Vista. ("},
    {1, 4, -1, "Windows 98. ("},
    // The platform this system runs on now.
    {3, -1, -1, "Linux. ("},
};

// Both negative markers are dealt with before the cast, because -1 as an unsigned number would be
// 4294967295 and match no real version.
bool versionMatches(int wanted, quint32 actual) {
    return wanted == -1 || (wanted == -2 ? actual != 0 : quint32(wanted) == actual);
}
}  // namespace

clsPlatformInfo::clsPlatformInfo() {
    Procedure proc(context(), "clsPlatformInfo.Class_Initialize");
    proc.topLevel([&] { m_record = queryVersion(); });
}

clsPlatformInfo::clsPlatformInfo(VersionRecord record) : m_record(std::move(record)) {}

void clsPlatformInfo::Init(const QString& sGlobalLog, const QString& sGlobalSummaryLog, const QString& sLogFilePath,
                           TRACE_LEVEL eTraceLevel) {
    Procedure proc(context(), "clsPlatformInfo.Init");
    proc.topLevel([&] {
        // Written to the shared context, so the latest Init also decides the logging of other
        // objects that use it.
        auto& s = context().appTrace();
        s.detailLogPath = sGlobalLog;
        s.summaryLogPath = sGlobalSummaryLog;
        s.logFolder = sLogFilePath;
        s.traceLevel = qint32(eTraceLevel);
    });
}

PlatformType clsPlatformInfo::PlatForm() {
    Procedure proc(context(), "clsPlatformInfo.PlatForm");
    return proc.topLevel([&] {
        switch (m_record.platformId) {
        case 1: return PlatformType::ptWin95;
        case 2: return PlatformType::ptWinNT;
        // Covers Linux (3) as well as an empty record (0).
        default: return PlatformType::ptOther;
        }
    });
}

qint32 clsPlatformInfo::PlatFormID() { return qint32(m_record.platformId); }
qint32 clsPlatformInfo::MajorVersion() { return qint32(m_record.majorVersion); }
qint32 clsPlatformInfo::MinorVersion() { return qint32(m_record.minorVersion); }
qint32 clsPlatformInfo::BuildNumber() { return qint32(m_record.buildNumber); }

QString clsPlatformInfo::CSDVersion() {
    Procedure proc(context(), "clsPlatformInfo.CSDVersion");
    return proc.topLevel([&] {
        QString text = m_record.csdVersion;
        const QString cut = modPlatformInfo::StripNulls(text);
        // The stored text changes from NUL padding to blank padding, still 128 characters: "SP4"
        // is followed by 125 blanks. A second call finds no NUL, and trimming the blanks gives the
        // same answer.
        m_record.csdVersion = cut.leftJustified(csdLength, QLatin1Char(' '), true);
        return cut.trimmed();
    });
}

QString clsPlatformInfo::OSName() {
    Procedure proc(context(), "clsPlatformInfo.OSName");
    return proc.topLevel([&] {
        const QString csd = CSDVersion();
        const QString id = QString::number(m_record.platformId);
        const QString major = QString::number(m_record.majorVersion);
        const QString minor = QString::number(m_record.minorVersion);
        // General wording, kept when no row of the table fits.
        QString name = QStringLiteral("Windows Version ") + major + QLatin1Char('.') + minor + QLatin1Char(' ') + csd +
                       QStringLiteral(" ... Running on PlatformID: ") + id;
        proc.step();
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Platform ID = ") + id);
        for (const NamedForm& form : namedForms) {
            if (form.platformId == m_record.platformId && versionMatches(form.major, m_record.majorVersion) &&
                versionMatches(form.minor, m_record.minorVersion)) {
                name = QString::fromLatin1(form.prefix) + major + QLatin1Char('.') + minor + QLatin1Char('.') +
                       QString::number(m_record.buildNumber) + QLatin1Char(' ') + csd + QLatin1Char(')');
                break;
            }
        }
        return name;
    });
}

bool clsPlatformInfo::MiniDumpsEnabled() {
    trace::ContextScope scope(context());
    modAppTrace::GlobalTrace(QStringLiteral("clsPlatformInfo.MiniDumpsEnabled"),
                             QStringLiteral("PlatformID = ") + QString::number(m_record.platformId));
    // True for platforms 2 and 3, false for 1 and for the 0 of an empty record.
    return m_record.platformId >= 2;
}

}  // namespace platforminfo

// The argument is overwritten as well as returned, so a caller that needs the full text must pass
// a copy.
QString modPlatformInfo::StripNulls(QString& text) {
    trace::Procedure proc(platforminfo::context(), "modPlatformInfo.StripNulls");
    return proc.topLevel([&] {
        text = modAppTrace::StripNulls(text);
        return text;
    });
}
