#pragma once
// clsSettings: the state program's settings store. Every option is read and written by
// its ID; the option table says which store holds it: one of four XML option trees (the
// local tree of LocalOptions.xml, the roaming tree of the server's profile, the current
// login's tree of LoginSpecific.xml, the realm tree of LoginRealm.xml) or an INI file.
// Values are always text; typing belongs to the callers.
#include "OptionSpec.h"
#include "PropertyDeclarations.h"
#include "SettingsAccessorTable.h"
#include "SettingFields.h"
#include "StateHost.h"
#include "clsOptions.h"

#include "shared/enums/RecordEnums.h"
#include "platform/xml/Dom.h"
#include "shared/trace/Procedure.h"
#include "shared/editorutil/clsXMLDocument.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

namespace QNMTState {

struct SettingsAccessorRow;

class clsSettings {
public:
    // Fixes the file paths in the host's application folder; touches no file.
    explicit clsSettings(StateHost& host);
    ~clsSettings();
    clsSettings(const clsSettings&) = delete;
    clsSettings& operator=(const clsSettings&) = delete;

    // ---- Option profile, value access and the files' documents
    // The server's profile text, or empty to build the roaming tree from the legacy INI.
    void InitializeRoamingOptionsXML(const QString& sXML, bool bTest = false);
    void ApplyValueToSetting(qint32 eID, const QString& sValue);
    QString RoamingOptionsXML();
    QString LocalXML();
    QString DefaultIniFileName();
    void setDefaultIniFileName(const QString& sFileName);
    QString sfnGetOptionValue(qint32 eOptionType, const QString& sDefault = {});
    // The stored text as the option's typed get checks it (SettingsAccessorTable.h): a
    // value that breaks the rule is asked for again. An option that holds no text gives
    // sDefault unchecked, the value the caller works with when none is set.
    QString sfnGetCheckedOptionValue(qint32 eOptionType, const QString& sDefault = {});

    // ---- Login identity and the option files
    QString LoginID();
    void setLoginID(const QString& sValue);
    QString ClientID();
    void setClientID(const QString& sValue);
    QString Location();
    void setLocation(const QString& sValue);
    QString LoginLocation();
    void setLoginLocation(const QString& sValue);
    void ClearRoamingOptions();
    void InitLocalOptions();
    void DestroyLocalOptionsFile();
    void InitRealmOptions();
    void InitLoginSpecificOptions();

    // ---- Typed accessor of the start-up
    bool UseNorvaneDictionaries();

    // ---- The offline copy of the roaming tree
    void setRoamingOptionsInitialized(bool bNewValue);
    bool RoamingOptionsInitialized() const { return m_bRoamingOptionsInitialized; }
    void SaveLastDownloadedOptions();
    void LoadLastDownloadedOptions();
    bool OfflineProfileExists();

    // ---- Realms
    // The realms of the built-in category and of the user's location, in file order;
    // lLastUsedRealmIndex becomes the last one named sLastUsedRealm, when there is one.
    void GetRealms(QStringList& Realms, const QString& sLastUsedRealm, qint32& lLastUsedRealmIndex);
    QString RealmURL(const QString& sRealmName);

    // ---- Upload of changed roaming options
    QString UploadableOptionsXML();

    // ---- Option lists and value checks for the profile dialog
    xml::NodeList RoamingOptionNodes();
    std::optional<xml::NodeList> LocalOptionNodes();
    std::optional<xml::NodeList> LoginSpecificOptionNodes();
    bool GetLocalOptionFields(const xml::Node& objOptionNode, udtSettingFields& SettingFields, qint32 lLoginPrivilege);
    bool GetLoginSpecificFields(const xml::Node& objOptionNode, udtSettingFields& SettingFields,
                                qint32 lLoginPrivilege);
    bool GetRoamingOptionFields(const xml::Node& objOptionNode, udtSettingFields& SettingFields,
                                qint32 lLoginPrivilege);
    bool LogShipperAtLogOff();
    void setLogShipperAtLogOff(bool bNewValue);
    bool LogShipperAtLogIn();
    void setLogShipperAtLogIn(bool bNewValue);
    bool bfnIsValidValue(qint32 eID, const QString& sOptionName, QVariant& vValue, QString& sMessage);

    // ---- The option sources in the log
    // Traces the legacy INI file item by item; the file is hidden afterwards.
    void LogIniFileContents();
    void LogRoamingProfile() {}

    // ---- The check of option values
    // Checks the value against the option's rule, asking the user while it fails; a
    // corrected value comes back in sValue and is already stored.
    void ValidateOption(qint32 eID, const QString& sOptionName, QString& sValue);
    // The value once it meets the option's rule (nothing stored), or the empty text when
    // the value came from the server, when boxes are suppressed, or when the asking ended
    // without a passing value (no box to show, an answer that is no number).
    QString EnsureOptionIsValid(qint32 eOptionType, const QString& sOptionName, const QString& vOptionValue,
                                bool bCheckingFromDownload);

    // ---- Typed option properties (SettingsAccessorTable.h), then the computed ones
    QNMT_SETTINGS_ACCESSORS(QNMT_DECLARE_PROPERTY)
    // Sets the option's value in every login's section of LoginSpecific.xml that has the
    // option (nothing is created), then writes the file once.
    void ApplyValueToAllLogins(qint32 eOptionID, const QString& sValue);
    // No option behind it: always True; the let keeps nothing.
    bool RequireConfirmationInPLMMode() const { return true; }
    void setRequireConfirmationInPLMMode(bool&) {}
    // From the log-shipper options at log-in (1) and log-off (2).
    LOGSHIPPER_SETTING LogShipperSetting();
    // Either MT review permission.
    bool EnabledForMTReview();
    // The stored mode text as a mode; a mode the user is not permitted falls back to Normal,
    // which is stored.
    WorkQueueModeType WorkQueueMode();
    void setWorkQueueMode(WorkQueueModeType eMode);
    // Whether the header is shown before an upload: "No Prompt", "User Chooses" or "User
    // Forced"; any other text reads as UserForced.
    PROMPTVIEWHEADERONUPLOADTYPE PromptViewHeaderOnUpload();
    void setPromptViewHeaderOnUpload(PROMPTVIEWHEADERONUPLOADTYPE eType);

    // The file paths (fixed at construction).
    QString LocalOptionsFile() const { return m_localFile; }
    QString RealmOptionsFile() const { return m_realmFile; }
    QString LoginSpecificFile() const { return m_loginSpecificFile; }
    QString TestIniFile() const { return m_testIniFile; }

private:
    // ---- Typed properties and the check
    QVariant GetTyped(const SettingsAccessorRow& row);
    void LetTyped(const SettingsAccessorRow& row, const QVariant& value);
    QVariant ReadTyped(const SettingsAccessorRow& row, trace::Procedure& proc);
    qint16 ClampedZoom(qint16 iZoom, trace::Procedure& proc);
    PROMPTVIEWHEADERONUPLOADTYPE TranslatePromptViewHeaderToUploadStringToType(const QString& sText);
    QString TranslatePromptViewHeaderToUploadTypeToString(PROMPTVIEWHEADERONUPLOADTYPE eType);
    QVariant ReadReleaseNotePair(const SettingsAccessorRow& row, const QString& sGeneral);
    void WriteTyped(const SettingsAccessorRow& row, const QVariant& value, trace::Procedure& proc);
    bool CheckOptionValue(qint32 eID, const QString& sOptionName, QString& sValue, bool bCheckingFromDownload);
    WorkQueueModeType TranslateModeStringToMode(const QString& sMode);
    QString TranslateModeToModeString(WorkQueueModeType eMode);

    // ---- Value access
    void WriteOptionValue(qint32 eID, const QString& sValue);
    OptionSpec GetSettingSpec(qint32 eID);
    bool bfnUnsupportedOption(qint32 eID);
    QString GetValue(const OptionSpec& settingSpec, const QString& sDefault);
    void SetValue(const QString& sValue, const OptionSpec& settingSpec);
    QString sfnOptionFromIni(const OptionSpec& settingSpec, const QString& sDefault);
    void WriteOptionToIni(const OptionSpec& settingSpec, const QString& sValue);
    std::unique_ptr<clsXMLDocument>& XMLSourceDoc(SettingSourceType eSource);
    xml::Node& XMLOptionsTree(SettingSourceType eSource);

    // ---- Option elements and trees
    void InitOptionsFromScratch(SettingSourceType eSource, const QString& sChild);
    xml::Node GetOptionNode(const OptionSpec& settingSpec);
    xml::Node AddOption(const OptionSpec& settingSpec, bool bWithValue, const QString& sValue);
    void CreateSetting(const udtSettingFields& SettingFields);
    void SetXMLValue(xml::Node objNode, const QString& sValue, SettingSourceType eSource);
    QString GetXMLValue(const xml::Node& objNode, const QString& sDefault);
    QString NodeText(const xml::Node& objNode, const QString& sDefault);
    void GetSettingFields(const xml::Node& objNode, udtSettingFields& SettingFields, SettingSourceType eSource);
    void GetComboItems(const xml::Node& objNode, udtSettingFields& SettingFields);
    void AddOptionNode(SettingSourceType eSource, xml::Node objNode);

    // ---- Option profile
    void AddRealmOptions();

    // ---- Dialog support
    bool GetOptionFields(const xml::Node& objOptionNode, udtSettingFields& SettingFields, qint32 lLoginPrivilege,
                         SettingSourceType eSource);
    bool bfnHasRequiredPrivilege(qint32 ePrivilegeRequired, qint32 lLoginPrivilege);
    bool bfnIsInRange(const QVariant& vValue, qint32 lLow, qint32 lHigh, QString& sMessage);
    bool LogShipperOption(qint32 eID, const QString& sName);
    std::optional<xml::NodeList> LoggedOptionNodes(const xml::Node& tree, const char* what);

    // ---- Option files
    void LoadRoamingOptionsFromINI();
    void FixLocalOptions();
    void CreateLoginSpecificOptionsFromScratch(bool bNewDocument, const QString& sLoginNode);
    void TransferLocalOptionsFromINI();
    void LoadInitialRealmsFromINI();
    void CreateSettingFromINI(qint32 optionID);
    void InitLegacyOptions();
    void GetSettingFieldsFromINI(qint32 optionID, udtSettingFields& fields);
    QString LoginNodeName() const;
    QString IdentityOption(qint32 eID, const char* name);
    void setIdentityOption(qint32 eID, const char* name, const QString& sValue);
    void NewLoginSpecificDocument();

    StateHost& m_host;
    QString m_localFile;
    QString m_realmFile;
    QString m_loginSpecificFile;
    QString m_defaultIniFile;
    QString m_testIniFile;

    std::unique_ptr<clsXMLDocument> m_localDoc;
    std::unique_ptr<clsXMLDocument> m_roamingDoc;
    std::unique_ptr<clsXMLDocument> m_loginSpecificDoc;
    std::unique_ptr<clsXMLDocument> m_realmDoc;
    xml::Node m_localTree;
    xml::Node m_roamingTree;
    xml::Node m_loginSpecificTree;
    xml::Node m_realmTree;

    std::unique_ptr<clsOptions> m_legacyOptions;
    bool m_bRoamingOptionsInitialized = false;
    QList<qint32> m_unsupportedOptions;
};

}  // namespace QNMTState
