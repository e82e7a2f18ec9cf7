/*
 * Fills the launch settings from a command line. The parser hands over name and value pairs, and
 * each is stored by its name; the servlet URL is further split into host, path and a TLS flag. An
 * unknown name is reported and flagged without ending the parse, and the final verdict rests only
 * on the log root being given. A separate helper masks the password in a command line's text.
 */
#include "LaunchSettings.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "shared/toolkit/modParseUtils.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

namespace logshipper {
namespace {
// The runtime's text-to-Boolean conversion; a text that does not convert leaves the flag.
void convertInto(bool& flag, const QString& value) {
    try {
        flag = rt::CBool(value);
    } catch (const rt::Error&) {
    }
}
}  // namespace

// Names match in any case, and a name given twice keeps the later text value. The login is traced,
// while the password is stored without a trace.
void LaunchSettings::AssignCommandlineParm(const QString& sName, const QString& sValue) {
    trace::Procedure proc("modLogShipper.AssignCommandlineParm");
    const QString key = sName.toUpper();
    if (key == QLatin1String("LOGROOT")) {
        logRoot = sValue;
    } else if (key == QLatin1String("PRIORITYTIMESTAMP")) {
        priorityTimeStamp = sValue;
    } else if (key == QLatin1String("APPLICATIONID")) {
        applicationId = sValue;
    } else if (key == QLatin1String("POSTSESSION")) {
        convertInto(postSession, sValue);
    } else if (key == QLatin1String("SHOWPROGRESS")) {
        convertInto(showProgress, sValue);
    } else if (key == QLatin1String("CURRENTLOGIN")) {
        currentLogin = sValue;
        modAppTrace::GlobalTrace(proc.source(), QStringLiteral("Login = ") + sValue);
    } else if (key == QLatin1String("CURRENTPASSWORD")) {
        currentPassword = sValue;
    } else if (key == QLatin1String("CURRENTSERVLETURL")) {
        trace::Procedure setter("modLogShipper.SetCurrentServletURL");
        setter.logged([&] {
            GetURLParts(sValue);
            modAppTrace::GlobalTrace(setter.source(), QStringLiteral("URL = ") + url + QStringLiteral(". ServletAddress: ") +
                                                          servletAddress);
        });
    } else {
        QString text = QStringLiteral("Unexpected parameter passed to LogShipper.exe: ") + sName;
        modAppTrace::ErrMsgBox(text);
        unexpectedKey = true;
    }
}

void LaunchSettings::GetURLParts(const QString& sUrl) {
    trace::Procedure proc("frmLaunch.GetURLParts");
    proc.inner([&] {
        const qint32 at = sUrl.indexOf(QStringLiteral("//"));
        proc.step();
        if (at < 0) rt::raise(rt::err::SubscriptOutOfRange);
        const QStringList pieces = sUrl.mid(at + 2).split(QLatin1Char('/'));
        QString path;
        for (qsizetype i = 1; i < pieces.size(); ++i) path += QLatin1Char('/') + pieces[i];
        url = pieces.first();
        servletAddress = path;
        secure = !sUrl.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive);
    });
}

bool LaunchSettings::bfnHaveGoodCommandLine(const QString& sCommandLine) {
    modParseUtils::ParseCommandLine(sCommandLine, [this](const QString& name, const QString& value) {
        AssignCommandlineParm(name, value);
    });
    return !logRoot.isEmpty();
}

// Searching for the key together with its value leaves the same text elsewhere alone. The fixed
// six stars do not show the password's length, and the key comes out in capitals however it was
// typed.
QString sfnMaskedCommandLine(const QString& commandLine, const QString& password) {
    QString shown = commandLine;
    return shown.replace(QStringLiteral("CURRENTPASSWORD=") + password, QStringLiteral("CURRENTPASSWORD=******"),
                         Qt::CaseInsensitive);
}

}  // namespace logshipper
