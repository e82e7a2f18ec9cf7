// The demo run's set-up as a person starts it: a user for every role, each password in a
// file only its owner may read, and the chosen role's login in the editor's batch login.
// What the run's programs logged as errors is read at the end: a plain run leaves none.
#include "tests/support/SessionErrors.h"
#include "tests/support/TempFolder.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

struct Outcome {
    int exitCode;
    QByteArray errors;
};

class DemoRun : public ::testing::Test {
protected:
    void TearDown() override {
        if (HasFailure()) return;
        const QString errors = testsupport::unplantedErrors(appdata + "/Norvane/QuillonMTV10", {});
        EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
    }

    // scripts/run up to the editor, with the tiny sample set, on a port the servlet picks
    // itself: a port probed free here could be taken by another test's connection before the
    // servlet listens.
    Outcome run(const QStringList& arguments, const QString& role = {}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QUILLON_APPDATA", appdata);
        environment.insert("QUILLON_BUILD", QFileInfo(testsupport::binaryFolder()).path());
        environment.insert("QUILLON_RUN_BUILT", "1");
        environment.insert("QUILLON_RUN_SETUP_ONLY", "1");
        environment.insert("QUILLON_DEMO_SAMPLES", "tiny");
        environment.insert("QUILLON_DEMO_PORT", "0");
        environment.remove("QUILLON_DEMO_ROLE");
        if (!role.isEmpty()) environment.insert("QUILLON_DEMO_ROLE", role);
        QProcess script;
        script.setProcessEnvironment(environment);
        script.start("bash", QStringList{QUILLON_SOURCE_DIR "/scripts/run"} + arguments);
        EXPECT_TRUE(script.waitForFinished(120000));
        return {script.exitCode(), script.readAllStandardError()};
    }

    QString value(const QString& file, const QString& name) const {
        const QRegularExpression line(QRegularExpression::anchoredPattern(name + "=([^\r\n]*)"),
                                      QRegularExpression::MultilineOption);
        for (const QString& text : QString::fromUtf8(temp.read(file)).split(u'\n'))
            if (const auto match = line.match(text.trimmed()); match.hasMatch()) return match.captured(1);
        return {};
    }

    testsupport::TempFolder temp;
    const QString appdata = temp.file("appdata");
    const QString batch = "appdata/Norvane/QuillonMTV10/QNBatch.ini";
};

}  // namespace

TEST_F(DemoRun, TheChosenRoleLogsInAndEveryRoleHasItsOwnPassword) {
    const struct { QStringList arguments; QString role; const char* loginFile; const char* login; } cases[] = {
        {{}, {}, "demo-login", "demo"},
        {{"--role", "qa9"}, {}, "demo-login-qa9", "qa9"},
        {{}, "rdr", "demo-login-rdr", "rdr"},
        {{"--role", "pending"}, "rdr", "demo-login-pending", "pending"},  // the switch over the variable
        {{"--role", "extras"}, {}, "demo-login-extras", "extras"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.login);
        const Outcome done = run(c.arguments, c.role);
        ASSERT_EQ(done.exitCode, 0) << done.errors.constData();
        const QString loginFile = "appdata/" + QLatin1String(c.loginFile);
        EXPECT_EQ(value(loginFile, "Login"), QLatin1String(c.login));
        EXPECT_EQ(value(batch, "Login"), QLatin1String(c.login));
        EXPECT_EQ(value(batch, "Password"), value(loginFile, "Password"));
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                          QFile::WriteOther | QFile::ExeOther;
        EXPECT_FALSE(QFileInfo(temp.file(loginFile)).permissions() & others);
    }
    // Passwords are made once, each its own.
    EXPECT_FALSE(value("appdata/demo-login-qa9", "Password").isEmpty());
    EXPECT_NE(value("appdata/demo-login-qa9", "Password"), value("appdata/demo-login", "Password"));
    const QString kept = value("appdata/demo-login-qa9", "Password");
    const Outcome again = run({"--role", "qa9"});
    ASSERT_EQ(again.exitCode, 0) << again.errors.constData();
    EXPECT_EQ(value(batch, "Password"), kept);

    const Outcome refused = run({"--role", "boss"});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.errors.contains("there is no demo role \"boss\"; the roles are: transcriptionist mtreview pending qa qa9 rdr extras"))
        << refused.errors.constData();
}
