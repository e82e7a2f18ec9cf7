#pragma once
// A settings store in a test folder: the state program's component with its application
// folder and logs there, a host whose login the test sets, and scripted boxes.
#include "state/settings/clsSettings.h"

#include "platform/prompt/Prompt.h"
#include "platform/runtime/Error.h"
#include "tests/support/TempFolder.h"

#include <functional>
#include <vector>
#include <memory>
#include <optional>

namespace QNMTState::testing {

class TestHost : public StateHost {
public:
    trace::Context& context() override { return component; }
    QString Transcriptionist() const override { return login; }
    QString AppPath() const override { return appPath; }
    QString InstitutionID() const override { return institutionID; }
    QString LocationID() const override { return locationID; }
    QAReviewInterfaceType QAReviewInterface() const override { return qaReviewInterface; }
    void PostSendOptions(bool bInitialSend) override { sends.push_back(bInitialSend); }
    void DatabaseInfoURLChanged(const QString& sURL) override { infoURLs.push_back(sURL); }
    void Fire_NewDisplayAudioSetting(bool bNewValue) override { audioSettings.push_back(bNewValue); }
    void Fire_ActivateWord() override { ++activations; }
    void Fire_PedalBouncebackChange(double dNewValue) override { bounceBacks.push_back(dNewValue); }
    void Fire_DictionarySettingChange(bool bLoad) override { dictionarySettings.push_back(bLoad); }

    trace::Context component{QStringLiteral("QNMTStateExe"), QStringLiteral("QNMTStateExe")};
    QString login;
    QString appPath;
    QString institutionID;
    QString locationID;
    QAReviewInterfaceType qaReviewInterface = QAReviewInterfaceType::v9Interface;
    std::vector<bool> sends;
    std::vector<QString> infoURLs;
    std::vector<bool> audioSettings;
    qint32 activations = 0;
    std::vector<double> bounceBacks;
    std::vector<bool> dictionarySettings;
};

class SettingsFixture {
public:
    SettingsFixture();

    // The application folder's file, and its text.
    QString file(const QString& name) const { return temp.file(QStringLiteral("app/") + name); }
    QByteArray read(const QString& name) const { return temp.read(QStringLiteral("app/") + name); }
    void write(const QString& name, const QByteArray& content) const { temp.write(QStringLiteral("app/") + name, content); }
    bool hidden(const QString& name) const;
    QString detailLog() const;
    QString errorsLog() const;
    // Whether the detail log holds an errors-log entry of that source and severity.
    bool loggedError(const QString& source, qint32 severity = 2) const;

    // A new store, as the state object makes one at start-up.
    clsSettings& newSettings();

    testsupport::TempFolder temp;
    TestHost host;
    prompt::Scripted prompts;
    std::optional<prompt::ServiceOverride> promptOverride;
    std::unique_ptr<clsSettings> settings;
};

// The error a call raises (number and description); a failure when it raises none.
rt::Error errorOf(const std::function<void()>& body);

}  // namespace QNMTState::testing
