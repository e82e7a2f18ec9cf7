#pragma once
// The numbers of the options, as stored in option files and logs: every row of the table is
// pinned here, by name. A new row is pinned here once; a pinned number never changes and never
// goes.
#include "shared/enums/tests/PinCheck.h"

namespace pinned {

// OPTION_TYPE (components/enums/SessionEnums.h)
inline constexpr Pin kOptionTypes[] = {
    {"optLoginID", 1}, {"optClientID", 2}, {"optLocation", 3}, {"optDatabaseURL", 4}, {"optInfoURL", 5},
    {"optLoginPrivileges", 6}, {"optQuillonVersion", 7}, {"optTrainingMode", 8}, {"optSaveWordDocs", 9},
    {"optContactListVersion", 10}, {"optCommPort", 11}, {"optInstitutionID", 12}, {"optLocationID", 13},
    {"optPendDocumentsWithNewContact", 14}, {"optNumberOfDictationsInCache", 15},
    {"optMinutesBeforeCommTimeOut", 16}, {"optTraceLevel", 17}, {"optDictationsToTriggerCommWarning", 18},
    {"optSecondsBeforeUploadAllowed", 19}, {"optDevURL", 20}, {"optProdURL", 21}, {"optPlayPenURL", 22},
    {"optScriptingEnabled", 23}, {"optSuppressNameChangeErrors", 24}, {"optLogShipperSetting", 25},
    {"optManualWorkQueueRefresh", 26}, {"optRangeHighlightType", 27}, {"optWordsInRect", 28},
    {"optPedalBounceBack", 29}, {"optReflectConfidence", 30}, {"optPromptOnUpload", 31},
    {"optPreviousAudioSpeed", 32}, {"optCanSetDefaultAudioSpeed", 33}, {"optTemplateLocationSpec", 34},
    {"optNewInstall", 35}, {"optNewInstallDir", 36}, {"optForceCrash", 37}, {"optMiniDumpLevel", 38},
    {"optSecondsBetweenRetries", 39}, {"optPromptOnHighPriorityDicts", 40}, {"optRemoveUntouchedDownloads", 41},
    {"optReleaseEditedDownloadsOnExit", 42}, {"optQAMode", 43}, {"optEnabledForPendingListReview", 44},
    {"optUploadRTF", 45}, {"optRealm", 46}, {"optTrapDeletes", 47}, {"optLongContactDisplay", 48},
    {"optHighPriorityLevel", 49}, {"optEnableDemoLooping", 50}, {"optLogShipperAtLogoff", 51},
    {"optLogShipperAtLogin", 52}, {"optShowApplyToAllInstitutions", 53}, {"optApplyToAllInstitutions", 54},
    {"optPreventSaveAs", 55}, {"optShowRectangle", 56}, {"optAllowedDownloadHours", 57},
    {"optLoginLocation", 58}, {"optPreviousAudioVolume", 59}, {"optWordSmartQuotes", 60},
    {"optWordWrapToWindow", 61}, {"optRetrievedOriginalWordOptions", 62}, {"optPreventPrinting", 63},
    {"optPreventCopyPaste", 64}, {"optLogKeyStrokes", 65}, {"optShowWhatsNew", 66}, {"optShowReleaseNotes", 67},
    {"optLogHooks", 68}, {"optWhatsNewURL", 69}, {"optMostRecentReleaseNoteVersion", 70},
    {"optAdditionalGracePeriodsAllowed", 71}, {"optAdditionalGracePeriodsUsed", 72},
    {"optShowReleaseNotesToThisLogin", 73}, {"optReleaseNoteVersionForThisLogin", 74},
    {"optThirdPartyHookCaption", 75}, {"optPostThirdPartyHookMsg", 76}, {"optShowWd2000QAWarning", 77},
    {"optShowWin9XShortCutWarning", 78}, {"optRealmURL", 79}, {"optLogShipperURL", 80},
    {"optDownloadTemplatesLocally", 81}, {"optLogMouseClicks", 82}, {"optAutoSave", 83},
    {"optMinutesBetweenAutoSaves", 84}, {"optRefreshContactList", 85}, {"optPromptOnExit", 86},
    {"optWordAutoRecoverInterval", 87}, {"optCrashDiagnostics", 88}, {"optShowWarningInGraySection", 89},
    {"optListWordDlls", 90}, {"optListAllDlls", 91}, {"optValidateHeaderValues", 92}, {"optRunBindKeys", 93},
    {"optBinaryRTFUploadsImplemented", 94}, {"optRTFTextUploadCutoff", 95},
    {"optAllowAutoFormattedBulletLists", 96}, {"optAllowAutoFormattedNumberLists", 97},
    {"optEnabledForMTReviewOriginal", 98}, {"optWorkqueueMode", 99}, {"optHideButtonsWithShortCuts", 100},
    {"optPromptForWorkqueueMode", 101}, {"optSecondsToWaitForSplit", 102}, {"optSplitHasShortCut", 103},
    {"optCreateHasShortCut", 104}, {"optUseNorvaneDictionaries", 105}, {"optDisplayAudioDialog", 106},
    {"optRuntimeErrorDiagnostics", 107}, {"optAttachToWord", 108}, {"optAttachToQuillon", 109},
    {"optAttachToQNMTState", 110}, {"optAttachToDBR1", 111}, {"optAttachToDBR2", 112}, {"optAttachToDBR3", 113},
    {"optErrorsToDiagnose", 114}, {"optUseADPlus", 115}, {"optAttachToQNMTTemplate", 116},
    {"optUseVectorHandler", 117}, {"optWordZoom", 118}, {"optAdditionalGracePeriodsAsOfLastLogin", 119},
    {"optDisplayInstructionDialog", 120}, {"optDaysInstructionsNew", 121}, {"optLimitUseOfAltN", 122},
    {"optEnabledForReviewedDictationRetrieval", 123}, {"optStoreRSIDOnSave", 124},
    {"optMaximumEntriesInWorkQueue", 125}, {"optBatchSpellCheckBeforeUpload", 126},
    {"optCheckSpellingAsYouType", 127}, {"optEnabledForMTReviewCurrent", 128}, {"optXPLMPromptOnUpload", 129},
    {"optTranscriptionistFullName", 130}, {"optPromptViewHeaderOnUpload", 131},
};

}  // namespace pinned
