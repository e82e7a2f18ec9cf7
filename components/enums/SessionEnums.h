#pragma once
// Enumerations of options, logs and the session. Stored in option files and logs:
// never renumber. The trace levels, productivity events, session statistics and log
// upload settings live with the tracing module (TraceEnums.h).
#include "shared/enums/EachRow.h"
#include "shared/enums/NamedValue.h"
#include "shared/enums/TraceEnums.h"

#include <QtGlobal>

// The option IDs of the settings store, numbered from 1 without gaps: a new option is the next
// row. Each has its row in the store's table (state/settings/OptionTable.cpp), which the build
// checks against this one; the recipe in docs/architecture/recipes.md names the rest.
#define QUILLON_OPTION_TYPES(X)                      \
    X(optLoginID, 1)                                 \
    X(optClientID, 2)                                \
    X(optLocation, 3)                                \
    X(optDatabaseURL, 4)                             \
    X(optInfoURL, 5)                                 \
    X(optLoginPrivileges, 6)                         \
    X(optQuillonVersion, 7)                          \
    X(optTrainingMode, 8)                            \
    X(optSaveWordDocs, 9)                            \
    X(optContactListVersion, 10)                     \
    X(optCommPort, 11)                               \
    X(optInstitutionID, 12)                          \
    X(optLocationID, 13)                             \
    X(optPendDocumentsWithNewContact, 14)            \
    X(optNumberOfDictationsInCache, 15)              \
    X(optMinutesBeforeCommTimeOut, 16)               \
    X(optTraceLevel, 17)                             \
    X(optDictationsToTriggerCommWarning, 18)         \
    X(optSecondsBeforeUploadAllowed, 19)             \
    X(optDevURL, 20)                                 \
    X(optProdURL, 21)                                \
    X(optPlayPenURL, 22)                             \
    X(optScriptingEnabled, 23)                       \
    X(optSuppressNameChangeErrors, 24)               \
    X(optLogShipperSetting, 25)                      \
    X(optManualWorkQueueRefresh, 26)                 \
    X(optRangeHighlightType, 27)                     \
    X(optWordsInRect, 28)                            \
    X(optPedalBounceBack, 29)                        \
    X(optReflectConfidence, 30)                      \
    X(optPromptOnUpload, 31)                         \
    X(optPreviousAudioSpeed, 32)                     \
    X(optCanSetDefaultAudioSpeed, 33)                \
    X(optTemplateLocationSpec, 34)                   \
    X(optNewInstall, 35)                             \
    X(optNewInstallDir, 36)                          \
    X(optForceCrash, 37)                             \
    X(optMiniDumpLevel, 38)                          \
    X(optSecondsBetweenRetries, 39)                  \
    X(optPromptOnHighPriorityDicts, 40)              \
    X(optRemoveUntouchedDownloads, 41)               \
    X(optReleaseEditedDownloadsOnExit, 42)           \
    X(optQAMode, 43)                                 \
    X(optEnabledForPendingListReview, 44)            \
    X(optUploadRTF, 45)                              \
    X(optRealm, 46)                                  \
    X(optTrapDeletes, 47)                            \
    X(optLongContactDisplay, 48)                     \
    X(optHighPriorityLevel, 49)                      \
    X(optEnableDemoLooping, 50)                      \
    X(optLogShipperAtLogoff, 51)                     \
    X(optLogShipperAtLogin, 52)                      \
    X(optShowApplyToAllInstitutions, 53)             \
    X(optApplyToAllInstitutions, 54)                 \
    X(optPreventSaveAs, 55)                          \
    X(optShowRectangle, 56)                          \
    X(optAllowedDownloadHours, 57)                   \
    X(optLoginLocation, 58)                          \
    X(optPreviousAudioVolume, 59)                    \
    X(optWordSmartQuotes, 60)                        \
    X(optWordWrapToWindow, 61)                       \
    X(optRetrievedOriginalWordOptions, 62)           \
    X(optPreventPrinting, 63)                        \
    X(optPreventCopyPaste, 64)                       \
    X(optLogKeyStrokes, 65)                          \
    X(optShowWhatsNew, 66)                           \
    X(optShowReleaseNotes, 67)                       \
    X(optLogHooks, 68)                               \
    X(optWhatsNewURL, 69)                            \
    X(optMostRecentReleaseNoteVersion, 70)           \
    X(optAdditionalGracePeriodsAllowed, 71)          \
    X(optAdditionalGracePeriodsUsed, 72)             \
    X(optShowReleaseNotesToThisLogin, 73)            \
    X(optReleaseNoteVersionForThisLogin, 74)         \
    X(optThirdPartyHookCaption, 75)                  \
    X(optPostThirdPartyHookMsg, 76)                  \
    X(optShowWd2000QAWarning, 77)                    \
    X(optShowWin9XShortCutWarning, 78)               \
    X(optRealmURL, 79)                               \
    X(optLogShipperURL, 80)                          \
    X(optDownloadTemplatesLocally, 81)               \
    X(optLogMouseClicks, 82)                         \
    X(optAutoSave, 83)                               \
    X(optMinutesBetweenAutoSaves, 84)                \
    X(optRefreshContactList, 85)                     \
    X(optPromptOnExit, 86)                           \
    X(optWordAutoRecoverInterval, 87)                \
    X(optCrashDiagnostics, 88)                       \
    X(optShowWarningInGraySection, 89)               \
    X(optListWordDlls, 90)                           \
    X(optListAllDlls, 91)                            \
    X(optValidateHeaderValues, 92)                   \
    X(optRunBindKeys, 93)                            \
    X(optBinaryRTFUploadsImplemented, 94)            \
    X(optRTFTextUploadCutoff, 95)                    \
    X(optAllowAutoFormattedBulletLists, 96)          \
    X(optAllowAutoFormattedNumberLists, 97)          \
    X(optEnabledForMTReviewOriginal, 98)             \
    X(optWorkqueueMode, 99)                          \
    X(optHideButtonsWithShortCuts, 100)              \
    X(optPromptForWorkqueueMode, 101)                \
    X(optSecondsToWaitForSplit, 102)                 \
    X(optSplitHasShortCut, 103)                      \
    X(optCreateHasShortCut, 104)                     \
    X(optUseNorvaneDictionaries, 105)                \
    X(optDisplayAudioDialog, 106)                    \
    X(optRuntimeErrorDiagnostics, 107)               \
    X(optAttachToWord, 108)                          \
    X(optAttachToQuillon, 109)                       \
    X(optAttachToQNMTState, 110)                     \
    X(optAttachToDBR1, 111)                          \
    X(optAttachToDBR2, 112)                          \
    X(optAttachToDBR3, 113)                          \
    X(optErrorsToDiagnose, 114)                      \
    X(optUseADPlus, 115)                             \
    X(optAttachToQNMTTemplate, 116)                  \
    X(optUseVectorHandler, 117)                      \
    X(optWordZoom, 118)                              \
    X(optAdditionalGracePeriodsAsOfLastLogin, 119)   \
    X(optDisplayInstructionDialog, 120)              \
    X(optDaysInstructionsNew, 121)                   \
    X(optLimitUseOfAltN, 122)                        \
    X(optEnabledForReviewedDictationRetrieval, 123)  \
    X(optStoreRSIDOnSave, 124)                       \
    X(optMaximumEntriesInWorkQueue, 125)             \
    X(optBatchSpellCheckBeforeUpload, 126)           \
    X(optCheckSpellingAsYouType, 127)                \
    X(optEnabledForMTReviewCurrent, 128)             \
    X(optXPLMPromptOnUpload, 129)                    \
    X(optTranscriptionistFullName, 130)              \
    X(optPromptViewHeaderOnUpload, 131)

enum class OPTION_TYPE : qint32 {
#define QUILLON_OPTION_TYPE_ENUM(name, number) name = number,
    QUILLON_OPTION_TYPES(QUILLON_OPTION_TYPE_ENUM)
#undef QUILLON_OPTION_TYPE_ENUM
};

// The number of options, which is also the highest ID.
inline constexpr qint16 kOptionTypeCount = 0
#define QUILLON_OPTION_TYPE_COUNT(name, number) +1
    QUILLON_OPTION_TYPES(QUILLON_OPTION_TYPE_COUNT)
#undef QUILLON_OPTION_TYPE_COUNT
    ;

// Each option with its name, in the table's order: the store's table is checked against it.
inline constexpr NamedValue<OPTION_TYPE> kOptionTypes[] = {
#define QUILLON_OPTION_TYPE_ROW(name, number) {OPTION_TYPE::name, #name},
    QUILLON_OPTION_TYPES(QUILLON_OPTION_TYPE_ROW)
#undef QUILLON_OPTION_TYPE_ROW
};
namespace option_types_detail {
// Stops the build naming the option ("with OPTION_TYPE option = OPTION_TYPE::...").
template <OPTION_TYPE option, bool numberedByItsPlace>
consteval void isNumberedByItsPlace() {
    static_assert(numberedByItsPlace, "this option of QUILLON_OPTION_TYPES (components/enums/SessionEnums.h) is not numbered "
                                      "by its place: the options are numbered from 1 without gaps, in order");
}
}  // namespace option_types_detail
static_assert(checkEachRow<size_t(kOptionTypeCount)>([]<size_t place>() {
    option_types_detail::isNumberedByItsPlace<kOptionTypes[place].value, qint32(kOptionTypes[place].value) == qint32(place) + 1>();
}));
#undef QUILLON_OPTION_TYPES

enum class TEMPLATE_LOCATION_SPEC : qint32 {
    tlocDirectory = 0,
    tlocLocalHTML = 1,
    tlocRealCGI = 2,
    tlocServlet = 3,
};

enum class PROMPTVIEWHEADERONUPLOADTYPE : qint32 {
    NoPrompt = 0,
    UserChooses = 1,
    UserForced = 2,
};

// The system's own error numbers.
enum class QuillonErrors : qint32 {
    qnErr_EndOfFirstRowEvent = -2,
    qnErr_BadContactListXML = -3,
    qnErr_MissingContactListFile = -4,
    qnErr_MissingContactXML = -5,
    qnErr_UnexpectedOption = -6,
    qnErr_UnexpectedOptionSourceType = -7,
};

enum class QUILLON_RETURNCODE : qint32 {
    qnrcSUCCESS = 0,
    qnrcFAILURE = -1,
};
