#include "OptionSpec.h"

#include "components/enums/SessionEnums.h"
#include "shared/enums/EachRow.h"

#include <array>

namespace QNMTState {
namespace {

using S = SettingSourceType;
constexpr const char* kLegacySection = "QuillonClientOptions";

using O = OPTION_TYPE;

struct Row {
    OPTION_TYPE option;
    const char* name;
    S source;
    bool legacySection;
};

// Every option, in the order of OPTION_TYPE: its store, the name it carries there (the realm
// file finds an option by it, the other stores by its number; the INI files by it, in the
// legacy section or not).
constexpr std::array kRows = {
    Row{O::optLoginID, "Transcriptionist", S::srcLocal, true},
    Row{O::optClientID, "", S::srcRoaming, false},
    Row{O::optLocation, "Location", S::srcLocal, true},
    Row{O::optDatabaseURL, "", S::srcRoaming, false},
    Row{O::optInfoURL, "infoURL", S::srcLocal, true},
    Row{O::optLoginPrivileges, "", S::srcRoaming, false},
    Row{O::optQuillonVersion, "QuillonVersion", S::srcLocal, true},
    Row{O::optTrainingMode, "TrainingMode", S::srcRoaming, false},
    Row{O::optSaveWordDocs, "SaveWordDocs", S::srcRoaming, false},
    Row{O::optContactListVersion, "ContactListVersion", S::srcRoaming, false},
    Row{O::optCommPort, "ComPort", S::srcLocal, true},
    Row{O::optInstitutionID, "InstitutionID", S::srcLocal, true},
    Row{O::optLocationID, "LocationID", S::srcLocal, true},
    Row{O::optPendDocumentsWithNewContact, "PendDocumentsWithNewContact", S::srcRoaming, false},
    Row{O::optNumberOfDictationsInCache, "NumberOfDictationsInCache", S::srcRoaming, false},
    Row{O::optMinutesBeforeCommTimeOut, "MinutesBeforeCommTimeOut", S::srcRoaming, false},
    Row{O::optTraceLevel, "TraceLevel", S::srcRoaming, false},
    Row{O::optDictationsToTriggerCommWarning, "DictationsToTriggerCommWarning", S::srcRoaming, false},
    Row{O::optSecondsBeforeUploadAllowed, "SecondsBeforeUploadAllowed", S::srcRoaming, false},
    Row{O::optDevURL, "devURL", S::srcRealm, true},
    Row{O::optProdURL, "prodURL", S::srcRealm, true},
    Row{O::optPlayPenURL, "playpenURL", S::srcRealm, true},
    Row{O::optScriptingEnabled, "ScriptingEnabled", S::srcRoaming, false},
    Row{O::optSuppressNameChangeErrors, "SuppressNameChangeErrors", S::srcRoaming, false},
    Row{O::optLogShipperSetting, "", S::srcRoaming, false},
    Row{O::optManualWorkQueueRefresh, "ManualWorkqueueRefresh", S::srcRoaming, false},
    Row{O::optRangeHighlightType, "RangeHighlightType", S::srcRoaming, false},
    Row{O::optWordsInRect, "WordsInRectangle", S::srcRoaming, false},
    Row{O::optPedalBounceBack, "AudioBounceBack", S::srcRoaming, false},
    Row{O::optReflectConfidence, "ReflectConfidence", S::srcRoaming, false},
    Row{O::optPromptOnUpload, "PromptOnUpload", S::srcRoaming, false},
    Row{O::optPreviousAudioSpeed, "PreviousAudioSpeed", S::srcRoaming, false},
    Row{O::optCanSetDefaultAudioSpeed, "CanSetDefaultAudioSpeed", S::srcRoaming, false},
    Row{O::optTemplateLocationSpec, "TemplateLocationSpec", S::srcRoaming, false},
    Row{O::optNewInstall, "NewInstall", S::srcLocal, true},
    Row{O::optNewInstallDir, "NewInstallDir", S::srcLocal, true},
    Row{O::optForceCrash, "ForceCrash", S::srcTestIni, true},
    Row{O::optMiniDumpLevel, "MiniDumpLevel", S::srcRoaming, false},
    Row{O::optSecondsBetweenRetries, "SecondsBetweenRetries", S::srcRoaming, false},
    Row{O::optPromptOnHighPriorityDicts, "PromptOnHighPriorityDicts", S::srcRoaming, false},
    Row{O::optRemoveUntouchedDownloads, "RemoveUntouchedDownloads", S::srcRoaming, false},
    Row{O::optReleaseEditedDownloadsOnExit, "ReleaseEditedDownloadsOnExit", S::srcRoaming, false},
    Row{O::optQAMode, "QAMode", S::srcRoaming, false},
    Row{O::optEnabledForPendingListReview, "EnabledForPendingListReview", S::srcRoaming, false},
    Row{O::optUploadRTF, "UploadRTF", S::srcRoaming, false},
    Row{O::optRealm, "Realm", S::srcLocal, true},
    Row{O::optTrapDeletes, "TrapDeletes", S::srcRoaming, false},
    Row{O::optLongContactDisplay, "LongContactDisplay", S::srcRoaming, false},
    Row{O::optHighPriorityLevel, "HighPriorityLevel", S::srcRoaming, false},
    Row{O::optEnableDemoLooping, "EnableDemoLooping", S::srcRoaming, false},
    Row{O::optLogShipperAtLogoff, "", S::srcRoaming, false},
    Row{O::optLogShipperAtLogin, "LogShipper At Login", S::srcRoaming, false},
    Row{O::optShowApplyToAllInstitutions, "Show Apply To All Institutions", S::srcRoaming, false},
    Row{O::optApplyToAllInstitutions, "Apply to all Institutions", S::srcRoaming, false},
    Row{O::optPreventSaveAs, "Prevent SaveAs", S::srcRoaming, false},
    Row{O::optShowRectangle, "", S::srcRoaming, false},
    Row{O::optAllowedDownloadHours, "", S::srcRoaming, false},
    Row{O::optLoginLocation, "Login Location", S::srcLocal, false},
    Row{O::optPreviousAudioVolume, "", S::srcRoaming, false},
    Row{O::optWordSmartQuotes, "WordSmartQuotes", S::srcLocal, false},
    Row{O::optWordWrapToWindow, "WordWrapToWindow", S::srcLocal, false},
    Row{O::optRetrievedOriginalWordOptions, "RetrievedOriginalWordOptions", S::srcLocal, false},
    Row{O::optPreventPrinting, "", S::srcRoaming, false},
    Row{O::optPreventCopyPaste, "", S::srcRoaming, false},
    Row{O::optLogKeyStrokes, "", S::srcRoaming, false},
    Row{O::optShowWhatsNew, "", S::srcRoaming, false},
    Row{O::optShowReleaseNotes, "", S::srcRoaming, false},
    Row{O::optLogHooks, "", S::srcRoaming, false},
    Row{O::optWhatsNewURL, "", S::srcRoaming, false},
    Row{O::optMostRecentReleaseNoteVersion, "", S::srcRoaming, false},
    Row{O::optAdditionalGracePeriodsAllowed, "", S::srcRoaming, false},
    Row{O::optAdditionalGracePeriodsUsed, "", S::srcLoginSpecific, false},
    Row{O::optShowReleaseNotesToThisLogin, "", S::srcLoginSpecific, false},
    Row{O::optReleaseNoteVersionForThisLogin, "", S::srcLoginSpecific, false},
    Row{O::optThirdPartyHookCaption, "", S::srcRoaming, false},
    Row{O::optPostThirdPartyHookMsg, "", S::srcRoaming, false},
    Row{O::optShowWd2000QAWarning, "", S::srcRoaming, false},
    Row{O::optShowWin9XShortCutWarning, "", S::srcLoginSpecific, false},
    Row{O::optRealmURL, "", S::srcRoaming, false},
    Row{O::optLogShipperURL, "", S::srcRoaming, false},
    Row{O::optDownloadTemplatesLocally, "", S::srcRoaming, false},
    Row{O::optLogMouseClicks, "", S::srcRoaming, false},
    Row{O::optAutoSave, "", S::srcRoaming, false},
    Row{O::optMinutesBetweenAutoSaves, "", S::srcRoaming, false},
    Row{O::optRefreshContactList, "", S::srcRoaming, false},
    Row{O::optPromptOnExit, "", S::srcRoaming, false},
    Row{O::optWordAutoRecoverInterval, "WordAutoRecoverInterval", S::srcLocal, false},
    Row{O::optCrashDiagnostics, "Crash Diagnostics", S::srcLocal, true},
    Row{O::optShowWarningInGraySection, "ShowWarningInGraySection", S::srcLoginSpecific, false},
    Row{O::optListWordDlls, "", S::srcRoaming, false},
    Row{O::optListAllDlls, "", S::srcRoaming, false},
    Row{O::optValidateHeaderValues, "", S::srcRoaming, false},
    Row{O::optRunBindKeys, "", S::srcRoaming, false},
    Row{O::optBinaryRTFUploadsImplemented, "", S::srcRoaming, false},
    Row{O::optRTFTextUploadCutoff, "", S::srcRoaming, false},
    Row{O::optAllowAutoFormattedBulletLists, "", S::srcRoaming, false},
    Row{O::optAllowAutoFormattedNumberLists, "", S::srcRoaming, false},
    Row{O::optEnabledForMTReviewOriginal, "EnabledForMTReviewOriginal", S::srcRoaming, false},
    Row{O::optWorkqueueMode, "", S::srcRoaming, false},
    Row{O::optHideButtonsWithShortCuts, "Hide Buttons That Have Shortcuts", S::srcRoaming, false},
    Row{O::optPromptForWorkqueueMode, "Show workqueue mode dialog", S::srcRoaming, false},
    Row{O::optSecondsToWaitForSplit, "", S::srcRoaming, false},
    Row{O::optSplitHasShortCut, "SplitDictation function has shortcut", S::srcRoaming, false},
    Row{O::optCreateHasShortCut, "CreateDictation function has shortcut", S::srcRoaming, false},
    Row{O::optUseNorvaneDictionaries, "Load Norvane Medical Dictionaries", S::srcRoaming, false},
    Row{O::optDisplayAudioDialog, "Always Display Audio Dialog", S::srcRoaming, false},
    Row{O::optRuntimeErrorDiagnostics, "Runtime Diagnostics", S::srcLocal, true},
    Row{O::optAttachToWord, "", S::srcRoaming, false},
    Row{O::optAttachToQuillon, "", S::srcRoaming, false},
    Row{O::optAttachToQNMTState, "", S::srcRoaming, false},
    Row{O::optAttachToDBR1, "", S::srcRoaming, false},
    Row{O::optAttachToDBR2, "", S::srcRoaming, false},
    Row{O::optAttachToDBR3, "", S::srcRoaming, false},
    Row{O::optErrorsToDiagnose, "", S::srcRoaming, false},
    Row{O::optUseADPlus, "", S::srcRoaming, false},
    Row{O::optAttachToQNMTTemplate, "", S::srcRoaming, false},
    Row{O::optUseVectorHandler, "", S::srcRoaming, false},
    Row{O::optWordZoom, "WordZoom", S::srcLoginSpecific, false},
    Row{O::optAdditionalGracePeriodsAsOfLastLogin, "", S::srcLoginSpecific, false},
    Row{O::optDisplayInstructionDialog, "Always Display Instructions", S::srcRoaming, false},
    Row{O::optDaysInstructionsNew, "Days Instruction defined as new", S::srcRoaming, false},
    Row{O::optLimitUseOfAltN, "Prevent Alt-N from filling the Queue", S::srcRoaming, false},
    Row{O::optEnabledForReviewedDictationRetrieval, "Enabled For Reviewed Dictation Retrieval", S::srcRoaming, false},
    Row{O::optStoreRSIDOnSave, "Store random number in revisions", S::srcLocal, false},
    Row{O::optMaximumEntriesInWorkQueue, "Maximum number of dictations listed in work queue grid", S::srcRoaming, false},
    Row{O::optBatchSpellCheckBeforeUpload, "", S::srcRoaming, false},
    Row{O::optCheckSpellingAsYouType, "", S::srcRoaming, false},
    Row{O::optEnabledForMTReviewCurrent, "EnabledForMTReviewCurrent", S::srcRoaming, false},
    Row{O::optXPLMPromptOnUpload, "XPLMPromptOnUpload", S::srcRoaming, false},
    Row{O::optTranscriptionistFullName, "TranscriptionistFullName", S::srcLoginSpecific, false},
    Row{O::optPromptViewHeaderOnUpload, "Prompt to view header in PLM mode", S::srcRoaming, false},
};
// Stops the build naming the option whose row is missing or out of its place ("with
// OPTION_TYPE option = OPTION_TYPE::...").
template <OPTION_TYPE option, bool inItsPlace>
consteval void needsItsRow() {
    static_assert(inItsPlace, "this option of components/enums/SessionEnums.h has no row in its place in kRows "
                              "(state/settings/OptionTable.cpp), whose rows stand in the order of OPTION_TYPE");
}
constexpr bool rowInPlace(size_t place) { return place < kRows.size() && kRows[place].option == kOptionTypes[place].value; }
static_assert(checkEachRow<size_t(kOptionTypeCount)>([]<size_t place>() { needsItsRow<kOptionTypes[place].value, rowInPlace(place)>(); }));
static_assert(kRows.size() <= size_t(kOptionTypeCount),
              "kRows (state/settings/OptionTable.cpp) has a row after the last option of components/enums/SessionEnums.h");

}  // namespace

OptionSpec optionTableEntry(qint32 eID) {
    OptionSpec spec;
    spec.eID = eID;
    if (eID < 1 || eID > kOptionTypeCount) return spec;
    const Row& row = kRows[size_t(eID - 1)];
    spec.eSource = row.source;
    spec.sSettingName = QString::fromLatin1(row.name);
    if (row.legacySection) spec.sSection = QString::fromLatin1(kLegacySection);
    return spec;
}

}  // namespace QNMTState
