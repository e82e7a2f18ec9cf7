#pragma once
// The typed option properties of clsSettings, in the order of its automation interface.
// One row per property drives both its declaration (clsSettings.h) and its get and let
// (SettingsAccessors.cpp):
//   X(Name, C++ type, Get | GetLet, option, conversion, read default, validated,
//     get failure, let failure, hook, name text of the check)
// conversion: String, Boolean, Integer (16-bit), Long, Double (locale), Variant.
// validated: No, Get, GetLet. failure: a typed::Failure (AccessorGuard.h).
// hook: where a row departs from the plain read, check, convert and write.
#include "components/enums/InterfaceEnums.h"
#include "components/enums/SessionEnums.h"
#include "shared/enums/TraceEnums.h"

#define QNMT_SETTINGS_ACCESSORS(X)                                                                              \
    X(DatabaseInformationURL, QString, GetLet, 5, String, "", No, Box, BoxNoReset, Plain, "")                  \
    X(LoginPrivileges, QVariant, GetLet, 6, Variant, "", No, Box, Box, Plain, "")                              \
    X(TrainingMode, bool, GetLet, 8, Boolean, "", No, Box, None, Plain, "")                                    \
    X(SaveWordDocs, bool, GetLet, 9, Boolean, "", No, Quiet, Box, Plain, "")                                   \
    X(ContactListVersion, QString, GetLet, 10, String, "", No, Box, Box, Plain, "")                            \
    X(CommPort, QString, GetLet, 11, String, "", No, Box, Box, CommPortTrace, "")                              \
    X(InstitutionID, QString, GetLet, 12, String, "", No, Box, Box, Plain, "")                                 \
    X(LocationID, QString, GetLet, 13, String, "", No, Quiet, Box, LocationIdOne, "")                          \
    X(PendDocumentsWithNewContact, bool, GetLet, 14, Boolean, "", Get, Log, Box, Plain, "")                    \
    X(NumberOfDictationsInCache, qint16, GetLet, 15, Integer, "", Get, Box, Box, Plain, "")                    \
    X(MinutesBeforeCommTimeOut, double, GetLet, 16, Double, "", Get, Box, Box, EntryTraces, "")                \
    X(TraceLevel, TRACE_LEVEL, GetLet, 17, Integer, "", GetLet, BoxNoReset, BoxNoReset, Plain, "")             \
    X(MiniDumpLevel, qint32, GetLet, 38, Long, "", No, BoxNoReset, BoxNoReset, Plain, "")                      \
    X(DictationsToTriggerCommWarning, qint16, GetLet, 18, Integer, "", Get, Box, Box, Plain, "")               \
    X(MinutesBetweenAutoSaves, qint16, GetLet, 84, Integer, "1", Get, Box, Box, Plain, "")                     \
    X(SecondsBetweenRetries, qint16, GetLet, 39, Integer, "", Get, Box, Box, Plain, "")                        \
    X(ProdURL, QString, GetLet, 21, String, "", No, BoxNoReset, BoxNoReset, Plain, "")                         \
    X(DevURL, QString, GetLet, 20, String, "", No, BoxNoReset, BoxNoReset, Plain, "")                          \
    X(PlaypenURL, QString, GetLet, 22, String, "", No, BoxNoReset, BoxNoReset, Plain, "")                      \
    X(ScriptingEnabled, bool, GetLet, 23, Boolean, "", Get, Box, Box, Plain, "")                               \
    X(SuppressNameChangeErrors, bool, GetLet, 24, Boolean, "", Get, Box, Box, Plain, "")                       \
    X(ManualWorkqueueRefresh, bool, GetLet, 26, Boolean, "False", Get, Box, Box, Plain, "")                    \
    X(HighlightType, App_RangeHighlightType, GetLet, 27, Integer, "", GetLet, BoxNoReset, BoxNoReset, Plain,   \
      "HLT")                                                                                                   \
    X(WordsInRect, qint16, GetLet, 28, Integer, "", Get, Box, Box, Plain, "WordsInRectangle")                  \
    X(PedalBounceBack, double, GetLet, 29, Double, "", Get, Box, Box, PedalBounceBackEvent, "")                \
    X(ReflectConfidence, bool, GetLet, 30, Boolean, "", Get, Box, Box, Plain, "")                              \
    X(PromptOnUpload, bool, GetLet, 31, Boolean, "", Get, Box, Box, Plain, "")                                 \
    X(XPLMPromptOnUpload, bool, GetLet, 129, Boolean, "", Get, Box, Box, Plain, "")                            \
    X(CanSetDefaultAudioSpeed, bool, GetLet, 33, Boolean, "", Get, Box, Box, Plain, "")                        \
    X(PreviousAudioSpeed, qint16, GetLet, 32, Integer, "", Get, Box, Box, Plain, "")                           \
    X(PreviousAudioVolume, qint16, GetLet, 59, Integer, "", Get, None, None, Plain, "")                        \
    X(TemplateLocationSpec, TEMPLATE_LOCATION_SPEC, GetLet, 34, Integer, "", GetLet, BoxNoReset, BoxNoReset,   \
      Plain, "")                                                                                               \
    X(NewInstall, QString, GetLet, 35, String, "", No, BoxNoReset, BoxNoReset, Plain, "")                      \
    X(NewInstallDir, QString, GetLet, 36, String, "", No, BoxNoReset, BoxNoReset, Plain, "")                   \
    X(ForceCrash, bool, GetLet, 37, Boolean, "", Get, Box, Box, EmptyIsFalse, "")                              \
    X(SecondsBeforeUploadAllowed, qint16, GetLet, 19, Integer, "", Get, Box, Box, Plain, "")                   \
    X(PromptOnHighPriorityDicts, bool, GetLet, 40, Boolean, "", Get, Box, Box, Plain, "")                      \
    X(RemoveUntouchedDownloads, bool, GetLet, 41, Boolean, "", No, Quiet, None, ReadFailureTrue, "")           \
    X(ReleaseEditedDownloadsOnExit, bool, GetLet, 42, Boolean, "", No, Quiet, None, ReadFailureTrue, "")       \
    X(EnabledForPendingListReview, bool, GetLet, 44, Boolean, "", Get, Box, Box, Plain, "")                    \
    X(EnabledForMTReviewOriginal, bool, GetLet, 98, Boolean, "", Get, Log, Log, FillEmptyFalse, "")            \
    X(EnabledForMTReviewCurrent, bool, GetLet, 128, Boolean, "", Get, Log, Log, FillEmptyFalse, "")            \
    X(LimitAltNQueue, bool, Get, 122, Boolean, "", No, Log, Log, SValueTrace, "")                              \
    X(MaximumEntriesInWorkQueue, qint16, Get, 125, Integer, "", No, Log, Log, EmptyIs1500, "")                 \
    X(EnabledForRDR, bool, GetLet, 123, Boolean, "True", Get, Log, Log, FillEmptyTrue, "")                     \
    X(HideButtonsWithShortCuts, bool, GetLet, 100, Boolean, "", Get, Box, Box, ShortCutsTrace, "")             \
    X(PromptForWorkqueueMode, bool, GetLet, 101, Boolean, "", Get, Box, Box, Plain, "")                        \
    X(UploadRTF, bool, GetLet, 45, Boolean, "", Get, Box, Box, Plain, "")                                      \
    X(Realm, QString, GetLet, 46, String, "", No, BoxNoReset, BoxNoReset, Plain, "")                           \
    X(TrapDeletes, bool, GetLet, 47, Boolean, "", Get, Box, Box, Plain, "")                                    \
    X(LongContactDisplay, bool, GetLet, 48, Boolean, "", Get, Box, Box, Plain, "")                             \
    X(HighPriorityLevel, qint16, GetLet, 49, Integer, "", Get, Box, Box, Plain, "")                            \
    X(EnableDemoLooping, bool, GetLet, 50, Boolean, "", Get, Box, Box, Plain, "")                              \
    X(AutoSave, bool, GetLet, 83, Boolean, "", Get, Box, Box, Plain, "")                                       \
    X(ShowRectangle, bool, GetLet, 56, Boolean, "", Get, Box, Box, Plain, "")                                  \
    X(AllowedDownloadHours, double, GetLet, 57, Double, "", Get, Box, Box, Plain, "")                          \
    X(WordSmartQuotes, bool, GetLet, 60, Boolean, "", Get, Raise, Raise, Plain, "")                            \
    X(WordAutoRecoverInterval, qint16, GetLet, 87, Integer, "", No, Raise, Raise, Plain, "")                   \
    X(WordWrapToWindow, bool, GetLet, 61, Boolean, "", Get, Raise, Raise, Plain, "")                           \
    X(StoreRSIDOnSave, bool, GetLet, 124, Boolean, "", Get, Raise, Raise, Plain, "")                           \
    X(RetrievedOriginalWordOptions, bool, GetLet, 62, Boolean, "", Get, Box, Box, EmptyIsTrueText, "")         \
    X(ShowWhatsNew, bool, GetLet, 66, Boolean, "", Get, Box, Box, Plain, "")                                   \
    X(LogKeyStrokes, bool, GetLet, 65, Boolean, "", Get, Box, Box, Plain, "")                                  \
    X(ShowReleaseNotes, bool, GetLet, 67, Boolean, "True", No, Log, Log, ReleaseNotePair, "")                  \
    X(ShowReleaseNotesToThisLogin, bool, GetLet, 73, Boolean, "True", No, Raise, Log, Plain, "")               \
    X(LogHooks, bool, GetLet, 68, Boolean, "", Get, Box, Box, Plain, "")                                       \
    X(WhatsNewURL, QString, GetLet, 69, String, "", No, None, None, Plain, "")                                 \
    X(LogShipperURL, QString, GetLet, 80, String, "", No, None, None, Plain, "")                               \
    X(MostRecentReleaseNoteVersion, QString, GetLet, 70, String, "", No, Log, Log, ReleaseNotePair, "")        \
    X(ReleaseNoteVersionForThisLogin, QString, GetLet, 74, String, "", No, None, None, Plain, "")              \
    X(AdditionalGracePeriodsAllowed, qint16, GetLet, 71, Integer, "", No, None, None, Plain, "")               \
    X(AdditionalGracePeriodsUsed, qint16, GetLet, 72, Integer, "0", No, Raise, Raise, GraceCounter, "")        \
    X(AdditionalGracePeriodsAsOfLastLogin, qint16, GetLet, 119, Integer, "0", No, Raise, Raise, GraceCounter,  \
      "")                                                                                                      \
    /* The keyboard hook's own name for the option LogHooks reads and writes. */                               \
    X(LogKeyboardHook, bool, GetLet, 68, Boolean, "", Get, Box, Box, Plain, "")                                \
    X(PostThirdPartyHookMsg, bool, GetLet, 76, Boolean, "", Get, Box, Box, Plain, "")                          \
    X(ThirdPartyHookCaption, QString, GetLet, 75, String, "", No, Log, Log, Plain, "")                         \
    X(ShowWd2000QAWarning, bool, GetLet, 77, Boolean, "", Get, Box, Box, Plain, "")                            \
    X(ShowWin9XShortCutWarning, bool, GetLet, 78, Boolean, "", No, Quiet, None, FailureIsTrueStored, "")       \
    X(DownloadTemplatesLocally, bool, GetLet, 81, Boolean, "", No, Box, Box, Plain, "")                        \
    X(LogMouseClicks, bool, GetLet, 82, Boolean, "", No, Box, Box, Plain, "")                                  \
    X(RefreshContactList, bool, GetLet, 85, Boolean, "", No, Box, Box, Plain, "")                              \
    X(PromptOnExit, bool, GetLet, 86, Boolean, "True", No, Box, Box, Plain, "")                                \
    X(ShowWarningInGraySection, bool, GetLet, 89, Boolean, "True", No, Box, Box, Plain, "")                    \
    X(ListWordDlls, bool, GetLet, 90, Boolean, "True", No, Box, Box, Plain, "")                                \
    X(ListAllDlls, bool, GetLet, 91, Boolean, "True", No, Box, Box, Plain, "")                                 \
    X(ValidateHeaderValues, bool, GetLet, 92, Boolean, "True", No, Box, Box, Plain, "")                        \
    X(RunBindKeys, bool, GetLet, 93, Boolean, "True", No, Box, Box, Plain, "")                                 \
    X(BinaryRTFUploadsImplemented, bool, GetLet, 94, Boolean, "False", No, Box, Box, Plain, "")                \
    X(RTFTextUploadCutoff, qint16, GetLet, 95, Integer, "100", No, Box, Box, Plain, "")                        \
    X(AllowAutoFormattedNumberLists, bool, GetLet, 97, Boolean, "False", No, Box, Box, Plain, "")              \
    X(SplitHasShortcut, bool, GetLet, 103, Boolean, "False", No, Box, Box, Plain, "")                          \
    X(CreateHasShortcut, bool, GetLet, 104, Boolean, "False", No, Box, Box, Plain, "")                         \
    X(DayInstructionNew, qint32, Get, 121, Long, "", No, Log, Log, InstructionTraceEmptyZero, "")              \
    X(DisplayInstructionDialog, bool, Get, 120, Boolean, "False", No, Log, Log, InstructionTrace, "")          \
    X(DisplayAudioDialog, bool, GetLet, 106, Boolean, "False", No, Box, Box, DisplayAudioDialogEvent, "")      \
    X(AllowAutoFormattedBulletLists, bool, GetLet, 96, Boolean, "False", No, Box, Box, Plain, "")              \
    X(SecondsToWaitForSplit, qint16, GetLet, 102, Integer, "", Get, Log, Box, Plain, "")                       \
    X(AttachToWord, QString, GetLet, 108, String, "", No, Log, Log, Plain, "")                                 \
    X(AttachToQuillon, QString, GetLet, 109, String, "", No, Log, Log, Plain, "")                              \
    X(AttachToQNMTState, QString, GetLet, 110, String, "", No, Log, Log, Plain, "")                            \
    X(AttachToDBR1, QString, GetLet, 111, String, "", No, Log, Log, Plain, "")                                 \
    X(AttachToDBR2, QString, GetLet, 112, String, "", No, Log, Log, Plain, "")                                 \
    X(AttachToDBR3, QString, GetLet, 113, String, "", No, Log, Log, Plain, "")                                 \
    X(AttachToQNMTTemplate, QString, GetLet, 116, String, "", No, Log, Log, Plain, "")                         \
    X(UseVectorHandler, QString, GetLet, 117, String, "TRUE", No, Log, Log, Plain, "")                         \
    X(ErrorsToDiagnose, QString, GetLet, 114, String, "", No, Log, Log, Plain, "")                             \
    X(UseADPlus, bool, GetLet, 115, Boolean, "False", No, Log, Log, Plain, "")                                 \
    X(WordZoom, qint16, GetLet, 118, Integer, "100", No, Box, Box, WordZoomLimits, "")                         \
    X(BatchSpellCheckBeforeUpload, bool, GetLet, 126, Boolean, "FALSE", Get, BoxNoReset, BoxNoReset, Plain,    \
      "")                                                                                                      \
    X(CheckSpellingAsYouType, bool, GetLet, 127, Boolean, "FALSE", Get, BoxNoReset, BoxNoReset, Plain, "")     \
    X(TranscriptionistFullName, QString, GetLet, 130, String, "", No, Log, Log, Plain, "")
