#pragma once
// The typed option properties of clsSettings, in the order of its automation interface.
// One row per property drives both its declaration (clsSettings.h) and its get and let
// (SettingsAccessors.cpp):
//   X(Name, C++ type, Get | GetLet, option, conversion, read default, validated,
//     get failure, let failure, hook, name text of the check, forwarded)
// conversion: String, Boolean, Integer (16-bit), Long, Double (locale), Variant.
// validated: No, Get, GetLet. failure: a typed::Failure (AccessorGuard.h).
// hook: where a row departs from the plain read, check, convert and write.
// forwarded: Forwarded where the state object forwards the property (a row of
// QNMT_STATE_OPTIONS, state/options/StateOptionTable.h, names it), else Kept.
#include "components/enums/InterfaceEnums.h"
#include "components/enums/SessionEnums.h"
#include "shared/enums/TraceEnums.h"

#define QNMT_SETTINGS_ACCESSORS(X)                                                                                  \
    X(DatabaseInformationURL, QString, GetLet, 5, String, "", No, Box, BoxNoReset, Plain, "", Forwarded)            \
    X(LoginPrivileges, QVariant, GetLet, 6, Variant, "", No, Box, Box, Plain, "", Kept)                             \
    X(TrainingMode, bool, GetLet, 8, Boolean, "", No, Box, None, Plain, "", Kept)                                   \
    X(SaveWordDocs, bool, GetLet, 9, Boolean, "", No, Quiet, Box, Plain, "", Forwarded)                             \
    X(ContactListVersion, QString, GetLet, 10, String, "", No, Box, Box, Plain, "", Kept)                           \
    X(CommPort, QString, GetLet, 11, String, "", No, Box, Box, CommPortTrace, "", Kept)                             \
    X(InstitutionID, QString, GetLet, 12, String, "", No, Box, Box, Plain, "", Kept)                                \
    X(LocationID, QString, GetLet, 13, String, "", No, Quiet, Box, LocationIdOne, "", Kept)                         \
    X(PendDocumentsWithNewContact, bool, GetLet, 14, Boolean, "", Get, Log, Box, Plain, "", Forwarded)              \
    X(NumberOfDictationsInCache, qint16, GetLet, 15, Integer, "", Get, Box, Box, Plain, "", Forwarded)              \
    X(MinutesBeforeCommTimeOut, double, GetLet, 16, Double, "", Get, Box, Box, EntryTraces, "", Forwarded)          \
    X(TraceLevel, TRACE_LEVEL, GetLet, 17, Integer, "", GetLet, BoxNoReset, BoxNoReset, Plain, "", Forwarded)       \
    X(MiniDumpLevel, qint32, GetLet, 38, Long, "", No, BoxNoReset, BoxNoReset, Plain, "", Kept)                     \
    X(DictationsToTriggerCommWarning, qint16, GetLet, 18, Integer, "", Get, Box, Box, Plain, "", Forwarded)         \
    X(MinutesBetweenAutoSaves, qint16, GetLet, 84, Integer, "1", Get, Box, Box, Plain, "", Forwarded)               \
    X(SecondsBetweenRetries, qint16, GetLet, 39, Integer, "", Get, Box, Box, Plain, "", Kept)                       \
    X(ProdURL, QString, GetLet, 21, String, "", No, BoxNoReset, BoxNoReset, Plain, "", Forwarded)                   \
    X(DevURL, QString, GetLet, 20, String, "", No, BoxNoReset, BoxNoReset, Plain, "", Forwarded)                    \
    X(PlaypenURL, QString, GetLet, 22, String, "", No, BoxNoReset, BoxNoReset, Plain, "", Forwarded)                \
    X(ScriptingEnabled, bool, GetLet, 23, Boolean, "", Get, Box, Box, Plain, "", Forwarded)                         \
    X(SuppressNameChangeErrors, bool, GetLet, 24, Boolean, "", Get, Box, Box, Plain, "", Forwarded)                 \
    X(ManualWorkqueueRefresh, bool, GetLet, 26, Boolean, "False", Get, Box, Box, Plain, "", Forwarded)              \
    X(HighlightType, App_RangeHighlightType, GetLet, 27, Integer, "", GetLet, BoxNoReset, BoxNoReset, Plain,        \
      "HLT", Forwarded)                                                                                             \
    X(WordsInRect, qint16, GetLet, 28, Integer, "", Get, Box, Box, Plain, "WordsInRectangle", Forwarded)            \
    X(PedalBounceBack, double, GetLet, 29, Double, "", Get, Box, Box, PedalBounceBackEvent, "", Forwarded)          \
    X(ReflectConfidence, bool, GetLet, 30, Boolean, "", Get, Box, Box, Plain, "", Forwarded)                        \
    X(PromptOnUpload, bool, GetLet, 31, Boolean, "", Get, Box, Box, Plain, "", Forwarded)                           \
    X(XPLMPromptOnUpload, bool, GetLet, 129, Boolean, "", Get, Box, Box, Plain, "", Forwarded)                      \
    X(CanSetDefaultAudioSpeed, bool, GetLet, 33, Boolean, "", Get, Box, Box, Plain, "", Forwarded)                  \
    X(PreviousAudioSpeed, qint16, GetLet, 32, Integer, "", Get, Box, Box, Plain, "", Forwarded)                     \
    X(PreviousAudioVolume, qint16, GetLet, 59, Integer, "", Get, None, None, Plain, "", Forwarded)                  \
    X(TemplateLocationSpec, TEMPLATE_LOCATION_SPEC, GetLet, 34, Integer, "", GetLet, BoxNoReset, BoxNoReset,        \
      Plain, "", Forwarded)                                                                                         \
    X(NewInstall, QString, GetLet, 35, String, "", No, BoxNoReset, BoxNoReset, Plain, "", Kept)                     \
    X(NewInstallDir, QString, GetLet, 36, String, "", No, BoxNoReset, BoxNoReset, Plain, "", Kept)                  \
    X(ForceCrash, bool, GetLet, 37, Boolean, "", Get, Box, Box, EmptyIsFalse, "", Kept)                             \
    X(SecondsBeforeUploadAllowed, qint16, GetLet, 19, Integer, "", Get, Box, Box, Plain, "", Forwarded)             \
    X(PromptOnHighPriorityDicts, bool, GetLet, 40, Boolean, "", Get, Box, Box, Plain, "", Kept)                     \
    X(RemoveUntouchedDownloads, bool, GetLet, 41, Boolean, "", No, Quiet, None, ReadFailureTrue, "", Forwarded)     \
    X(ReleaseEditedDownloadsOnExit, bool, GetLet, 42, Boolean, "", No, Quiet, None, ReadFailureTrue, "", Forwarded) \
    X(EnabledForPendingListReview, bool, GetLet, 44, Boolean, "", Get, Box, Box, Plain, "", Forwarded)              \
    X(EnabledForMTReviewOriginal, bool, GetLet, 98, Boolean, "", Get, Log, Log, FillEmptyFalse, "", Kept)           \
    X(EnabledForMTReviewCurrent, bool, GetLet, 128, Boolean, "", Get, Log, Log, FillEmptyFalse, "", Kept)           \
    X(LimitAltNQueue, bool, Get, 122, Boolean, "", No, Log, Log, SValueTrace, "", Kept)                             \
    X(MaximumEntriesInWorkQueue, qint16, Get, 125, Integer, "", No, Log, Log, EmptyIs1500, "", Kept)                \
    X(EnabledForRDR, bool, GetLet, 123, Boolean, "True", Get, Log, Log, FillEmptyTrue, "", Kept)                    \
    X(HideButtonsWithShortCuts, bool, GetLet, 100, Boolean, "", Get, Box, Box, ShortCutsTrace, "", Kept)            \
    X(PromptForWorkqueueMode, bool, GetLet, 101, Boolean, "", Get, Box, Box, Plain, "", Kept)                       \
    X(UploadRTF, bool, GetLet, 45, Boolean, "", Get, Box, Box, Plain, "", Forwarded)                                \
    X(Realm, QString, GetLet, 46, String, "", No, BoxNoReset, BoxNoReset, Plain, "", Forwarded)                     \
    X(TrapDeletes, bool, GetLet, 47, Boolean, "", Get, Box, Box, Plain, "", Forwarded)                              \
    X(LongContactDisplay, bool, GetLet, 48, Boolean, "", Get, Box, Box, Plain, "", Forwarded)                       \
    X(HighPriorityLevel, qint16, GetLet, 49, Integer, "", Get, Box, Box, Plain, "", Forwarded)                      \
    X(EnableDemoLooping, bool, GetLet, 50, Boolean, "", Get, Box, Box, Plain, "", Forwarded)                        \
    X(AutoSave, bool, GetLet, 83, Boolean, "", Get, Box, Box, Plain, "", Forwarded)                                 \
    X(ShowRectangle, bool, GetLet, 56, Boolean, "", Get, Box, Box, Plain, "", Forwarded)                            \
    X(AllowedDownloadHours, double, GetLet, 57, Double, "", Get, Box, Box, Plain, "", Kept)                         \
    X(WordSmartQuotes, bool, GetLet, 60, Boolean, "", Get, Raise, Raise, Plain, "", Forwarded)                      \
    X(WordAutoRecoverInterval, qint16, GetLet, 87, Integer, "", No, Raise, Raise, Plain, "", Forwarded)             \
    X(WordWrapToWindow, bool, GetLet, 61, Boolean, "", Get, Raise, Raise, Plain, "", Forwarded)                     \
    X(StoreRSIDOnSave, bool, GetLet, 124, Boolean, "", Get, Raise, Raise, Plain, "", Kept)                          \
    X(RetrievedOriginalWordOptions, bool, GetLet, 62, Boolean, "", Get, Box, Box, EmptyIsTrueText, "", Forwarded)   \
    X(ShowWhatsNew, bool, GetLet, 66, Boolean, "", Get, Box, Box, Plain, "", Forwarded)                             \
    X(LogKeyStrokes, bool, GetLet, 65, Boolean, "", Get, Box, Box, Plain, "", Forwarded)                            \
    X(ShowReleaseNotes, bool, GetLet, 67, Boolean, "True", No, Log, Log, ReleaseNotePair, "", Forwarded)            \
    X(ShowReleaseNotesToThisLogin, bool, GetLet, 73, Boolean, "True", No, Raise, Log, Plain, "", Kept)              \
    X(LogHooks, bool, GetLet, 68, Boolean, "", Get, Box, Box, Plain, "", Forwarded)                                 \
    X(WhatsNewURL, QString, GetLet, 69, String, "", No, None, None, Plain, "", Kept)                                \
    X(LogShipperURL, QString, GetLet, 80, String, "", No, None, None, Plain, "", Kept)                              \
    X(MostRecentReleaseNoteVersion, QString, GetLet, 70, String, "", No, Log, Log, ReleaseNotePair, "", Kept)       \
    X(ReleaseNoteVersionForThisLogin, QString, GetLet, 74, String, "", No, None, None, Plain, "", Kept)             \
    X(AdditionalGracePeriodsAllowed, qint16, GetLet, 71, Integer, "", No, None, None, Plain, "", Kept)              \
    X(AdditionalGracePeriodsUsed, qint16, GetLet, 72, Integer, "0", No, Raise, Raise, GraceCounter, "", Kept)       \
    X(AdditionalGracePeriodsAsOfLastLogin, qint16, GetLet, 119, Integer, "0", No, Raise, Raise, GraceCounter,       \
      "", Kept)                                                                                                     \
    /* The keyboard hook's own name for the option LogHooks reads and writes. */                                    \
    X(LogKeyboardHook, bool, GetLet, 68, Boolean, "", Get, Box, Box, Plain, "", Forwarded)                          \
    X(PostThirdPartyHookMsg, bool, GetLet, 76, Boolean, "", Get, Box, Box, Plain, "", Forwarded)                    \
    X(ThirdPartyHookCaption, QString, GetLet, 75, String, "", No, Log, Log, Plain, "", Kept)                        \
    X(ShowWd2000QAWarning, bool, GetLet, 77, Boolean, "", Get, Box, Box, Plain, "", Kept)                           \
    X(ShowWin9XShortCutWarning, bool, GetLet, 78, Boolean, "", No, Quiet, None, FailureIsTrueStored, "", Kept)      \
    X(DownloadTemplatesLocally, bool, GetLet, 81, Boolean, "", No, Box, Box, Plain, "", Kept)                       \
    X(LogMouseClicks, bool, GetLet, 82, Boolean, "", No, Box, Box, Plain, "", Kept)                                 \
    X(RefreshContactList, bool, GetLet, 85, Boolean, "", No, Box, Box, Plain, "", Forwarded)                        \
    X(PromptOnExit, bool, GetLet, 86, Boolean, "True", No, Box, Box, Plain, "", Forwarded)                          \
    X(ShowWarningInGraySection, bool, GetLet, 89, Boolean, "True", No, Box, Box, Plain, "", Kept)                   \
    X(ListWordDlls, bool, GetLet, 90, Boolean, "True", No, Box, Box, Plain, "", Kept)                               \
    X(ListAllDlls, bool, GetLet, 91, Boolean, "True", No, Box, Box, Plain, "", Kept)                                \
    X(ValidateHeaderValues, bool, GetLet, 92, Boolean, "True", No, Box, Box, Plain, "", Kept)                       \
    X(RunBindKeys, bool, GetLet, 93, Boolean, "True", No, Box, Box, Plain, "", Kept)                                \
    X(BinaryRTFUploadsImplemented, bool, GetLet, 94, Boolean, "False", No, Box, Box, Plain, "", Kept)               \
    X(RTFTextUploadCutoff, qint16, GetLet, 95, Integer, "100", No, Box, Box, Plain, "", Kept)                       \
    X(AllowAutoFormattedNumberLists, bool, GetLet, 97, Boolean, "False", No, Box, Box, Plain, "", Kept)             \
    X(SplitHasShortcut, bool, GetLet, 103, Boolean, "False", No, Box, Box, Plain, "", Kept)                         \
    X(CreateHasShortcut, bool, GetLet, 104, Boolean, "False", No, Box, Box, Plain, "", Kept)                        \
    X(DayInstructionNew, qint32, Get, 121, Long, "", No, Log, Log, InstructionTraceEmptyZero, "", Kept)             \
    X(DisplayInstructionDialog, bool, Get, 120, Boolean, "False", No, Log, Log, InstructionTrace, "", Kept)         \
    X(DisplayAudioDialog, bool, GetLet, 106, Boolean, "False", No, Box, Box, DisplayAudioDialogEvent, "", Kept)     \
    X(AllowAutoFormattedBulletLists, bool, GetLet, 96, Boolean, "False", No, Box, Box, Plain, "", Kept)             \
    X(SecondsToWaitForSplit, qint16, GetLet, 102, Integer, "", Get, Log, Box, Plain, "", Kept)                      \
    X(AttachToWord, QString, GetLet, 108, String, "", No, Log, Log, Plain, "", Kept)                                \
    X(AttachToQuillon, QString, GetLet, 109, String, "", No, Log, Log, Plain, "", Kept)                             \
    X(AttachToQNMTState, QString, GetLet, 110, String, "", No, Log, Log, Plain, "", Kept)                           \
    X(AttachToDBR1, QString, GetLet, 111, String, "", No, Log, Log, Plain, "", Kept)                                \
    X(AttachToDBR2, QString, GetLet, 112, String, "", No, Log, Log, Plain, "", Kept)                                \
    X(AttachToDBR3, QString, GetLet, 113, String, "", No, Log, Log, Plain, "", Kept)                                \
    X(AttachToQNMTTemplate, QString, GetLet, 116, String, "", No, Log, Log, Plain, "", Kept)                        \
    X(UseVectorHandler, QString, GetLet, 117, String, "TRUE", No, Log, Log, Plain, "", Kept)                        \
    X(ErrorsToDiagnose, QString, GetLet, 114, String, "", No, Log, Log, Plain, "", Kept)                            \
    X(UseADPlus, bool, GetLet, 115, Boolean, "False", No, Log, Log, Plain, "", Kept)                                \
    X(WordZoom, qint16, GetLet, 118, Integer, "100", No, Box, Box, WordZoomLimits, "", Kept)                        \
    X(BatchSpellCheckBeforeUpload, bool, GetLet, 126, Boolean, "FALSE", Get, BoxNoReset, BoxNoReset, Plain,         \
      "", Kept)                                                                                                     \
    X(CheckSpellingAsYouType, bool, GetLet, 127, Boolean, "FALSE", Get, BoxNoReset, BoxNoReset, Plain, "", Kept)    \
    X(TranscriptionistFullName, QString, GetLet, 130, String, "", No, Log, Log, Plain, "", Kept)
