#pragma once
// modLogShipper: whether the log uploader starts when the user has logged in and when the
// session ends, as the user's log-upload setting says (bit 1 at the start, bit 2 at the
// end), and never a second one beside a running uploader.
#include "platform/http/MaskedSecret.h"

#include <QString>
#include <QtGlobal>

namespace QNMTState::modLogShipper {

// The setting is 0 until this is called; the other values are kept and not read.
void SetUploadLogInfo(const QString& sMachineID, const QString& sLogin, const QString& sCurrentLocation,
                      const QString& sAppPath, qint32 eSetting, const QString& sRealm, const QString& sLogUploadURL);
// The password reaches the uploader on its standard input, never on its command line.
void LaunchLogShipper(bool bAtEnd, const QString& sLogRoot, const QString& sLogin, const http::MaskedSecret& sPassword,
                      const QString& sServerURL);

}  // namespace QNMTState::modLogShipper
