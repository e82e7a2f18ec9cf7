// The password a transfer logs in with is kept masked: after a logged-in exchange, a core
// of the process holds it neither as UTF-8 nor as UTF-16 text.
#include "platform/http/MaskedSecret.h"
#include "platform/http/async/TransferControl.h"
#include "platform/http/tests/LoopbackServer.h"
#include "tests/support/TempFolder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <gtest/gtest.h>

using http::MaskedSecret;
using http::TransferControl;

namespace {

// Made in place, one character at a time, so no growing buffer leaves a piece of it behind.
QString randomPassword() {
    // Random for each run, so a match in the core comes from handling the password and not from a
    // literal in the program. The set leaves out I, O, l, 0 and 1, and the 1 taken from sizeof
    // keeps the closing NUL from being picked.
    static const char letters[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    QString password;
    password.resize(22);
    for (QChar& c : password) c = QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
    return password;
}

// Clearing alone could leave the characters in freed memory, so they are overwritten first. The
// string must not share its data: writing to a shared QString detaches it and would overwrite only
// the new copy.
void wipe(QString& text) {
    for (QChar& c : text) c = QChar(u'\0');
    text.clear();
}

bool coreHolds(const QByteArray& core, const QByteArray& needle) { return core.indexOf(needle) >= 0; }

TEST(PasswordInMemory, ALoggedInExchangeLeavesNoPlainPasswordInACoreOfTheProcess) {
    // Without gcore there is no core to search, so the test is skipped, not failed.
    if (QStandardPaths::findExecutable(QStringLiteral("gcore")).isEmpty()) GTEST_SKIP() << "gdb's gcore is needed";
    testsupport::TempFolder temp;
    MaskedSecret kept;
    QString password = randomPassword();
    kept.set(password);

    httptest::LoopbackServer server;
    // Atomic because the server's handler sets it while this thread runs the event loop.
    std::atomic<bool> loggedIn{false};
    QByteArray expected;
    {
        // The plain forms are wiped as soon as the header is built. What stays is Base64, which
        // neither search below looks for.
        QByteArray plain = kept.reveal();
        QByteArray pair = QByteArray("mt1:") + plain;
        expected = "Basic " + pair.toBase64();
        MaskedSecret::wipe(plain);
        MaskedSecret::wipe(pair);
    }
    server.routes().Post("/servlet", [&](const httplib::Request& request, httplib::Response& response) {
        loggedIn = request.get_header_value("Authorization") == expected.toStdString();
        response.set_content("ok", "text/plain");
    });
    server.start();

    {
        TransferControl control;
        std::vector<qint16> states;
        auto subscription = control.StateChanged.subscribe([&](qint16 state) { states.push_back(state); });
        control.setURL(server.url(QStringLiteral("/servlet")));
        control.setUserName(QStringLiteral("mt1"));
        control.setPassword(password);
        // Wiped before the exchange starts, so that the test's own copy is not what the search
        // finds.
        wipe(password);
        control.Execute(QStringLiteral("POST"), "request=2", QStringLiteral("Content-Type: application/x-www-form-urlencoded"));
        QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired() &&
               (states.empty() || (states.back() != TransferControl::icResponseCompleted && states.back() != TransferControl::icError)))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_FALSE(states.empty());
        ASSERT_EQ(states.back(), TransferControl::icResponseCompleted);
        EXPECT_TRUE(loggedIn) << "the server got the login it expects";

        // The control still holds the password for the session's next request.
        const QString core = temp.file("core");
        QProcess gcore;
        gcore.setProcessChannelMode(QProcess::MergedChannels);
        // The core is taken while the control is still alive, and gcore adds a dot and the process
        // number to the name it is given.
        gcore.start(QStringLiteral("gcore"), {QStringLiteral("-o"), core, QString::number(QCoreApplication::applicationPid())});
        ASSERT_TRUE(gcore.waitForFinished(120000)) << gcore.readAll().constData();
        QFile file(core + QLatin1Char('.') + QString::number(QCoreApplication::applicationPid()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << gcore.readAll().constData();
        const QByteArray bytes = file.readAll();
        file.close();
        // Removed before the next assertion can end the test, since a core holds all of the
        // process's memory.
        file.remove();
        ASSERT_GT(bytes.size(), 0);

        // Revealed only now, after the core was written, so this plain copy cannot be in it.
        QByteArray plain = kept.reveal();
        const QString text = QString::fromUtf8(plain);
        // All characters are ASCII, so the 22 characters are 22 bytes as UTF-8 and 44 as UTF-16.
        const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        const bool utf8Found = coreHolds(bytes, plain);
        const bool utf16Found = coreHolds(bytes, utf16);
        MaskedSecret::wipe(plain);
        EXPECT_FALSE(utf8Found) << "the password as UTF-8 text";
        EXPECT_FALSE(utf16Found) << "the password as UTF-16 text";
    }
}

}  // namespace
