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
#include "components/enums/TraceEnums.h"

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
    X(AutoSave, bool, GetLet, 83, Boolean, "", Get, Box, Box, Plain, "")
