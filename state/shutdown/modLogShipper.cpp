#include "modLogShipper.h"

#include "platform/forms/MousePointer.h"
#include "shared/enums/TraceEnums.h"
#include "shared/trace/Context.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"
#include "state/core/StateTrace.h"

namespace QNMTState::modLogShipper {

using trace::Procedure;

namespace {

struct State {
    qint32 setting = 0;
    QString machineID, login, currentLocation, appPath, realm, logUploadURL;
};

State& state() { return trace::current().module<State>(); }

QString boolText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

}  // namespace

void SetUploadLogInfo(const QString& sMachineID, const QString& sLogin, const QString& sCurrentLocation,
                      const QString& sAppPath, qint32 eSetting, const QString& sRealm, const QString& sLogUploadURL) {
    Procedure proc(QStringLiteral("modLogShipper.SetUploadLogInfo"));
    proc.topLevel([&] {
        State& s = state();
        s.machineID = sMachineID;
        s.login = sLogin;
        s.currentLocation = sCurrentLocation;
        s.appPath = sAppPath;
        s.setting = eSetting;
        s.realm = sRealm;
        s.logUploadURL = sLogUploadURL;
    });
}

void LaunchLogShipper(bool bAtEnd, const QString& sLogRoot, const QString& sLogin, const http::MaskedSecret& sPassword,
                      const QString& sServerURL) {
    Procedure proc(QStringLiteral("modLogShipper.LaunchLogShipper"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        const qint32 setting = state().setting;
        const bool atEnd = (setting & qint32(LOGSHIPPER_SETTING::ulsUploadAtEnd)) && bAtEnd;
        const bool atStart = (setting & qint32(LOGSHIPPER_SETTING::ulsUploadAtStart)) && !bAtEnd;
        trace2(proc.source(), QString::number(setting) + QStringLiteral("\r\nTest1: ") + boolText(atEnd) +
                                  QStringLiteral("\r\nTest2: ") + boolText(atStart));
        if (!atEnd && !atStart) return;
        proc.step();
        quintptr window = 0;
        if (modAppTrace::bfnLogShipperRunning(window, QStringLiteral("Quillon Log Uploader"))) return;
        proc.step();
        sPassword.withText([&](const QString& password) {
            modAppTrace::InvokeLogShipper(sLogRoot, bAtEnd, sLogin, password, sServerURL);
        });
    });
}

}  // namespace QNMTState::modLogShipper
