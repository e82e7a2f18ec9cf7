/*
 * Holds the one list from which the typed properties are generated. It yields no code by itself:
 * whoever expands it passes in a macro, which is called once per row and picks the columns it
 * needs, so the declarations and the accessor bodies cannot drift apart in name, type or option
 * number. The failure columns carry bare names of typed::Failure, which choose the branch that
 * guarded() takes when a get or let throws. Because each expansion sees every row, a changed row
 * takes effect in the declaration and in both accessors together.
 */
#pragma once
// The typed properties of clsOptions over the legacy INI file, in the order of its
// members. One row per property drives its declaration (clsOptions.h) and its get and
// let (clsOptionsAccessors.cpp):
//   X(Name, C++ type, Get | GetLet, option, conversion, validated, get failure,
//     let failure, hook, name text of the check)
// conversion: a typed::Conv; validated: No, Get, GetLet; failure: a typed::Failure
// (AccessorGuard.h); hook: Plain, CommPortTrace (the let traces the new port first),
// EntryTraces (the get traces entering and leaving).
#include "components/enums/InterfaceEnums.h"
#include "components/enums/SessionEnums.h"
#include "shared/enums/TraceEnums.h"

// Every row passes ten arguments, so Get-only rows such as QuillonVersion still fill the let
// failure, and an empty last argument is written "". Option numbers are explicit because the rows
// don't follow them: 25 stands between 17 and 18, 33 before 32, and 38 has no row; never derive a
// number from a row's position. The two failures may differ: a failing get of SaveWordDocs quietly
// gives false, while a failing let shows the box. Each line but the last must end in a backslash,
// and a // comment inside the list would swallow the rows after it.
#define QNMT_LEGACY_OPTIONS(X)                                                                                  \
    X(DatabaseInformationURL, QString, GetLet, 5, String, No, BoxResetOnOK, BoxNoReset, Plain, "")             \
    X(LoginPrivileges, QVariant, GetLet, 6, Variant, No, BoxResetOnOK, BoxResetOnOK, Plain, "")                \
    X(QuillonVersion, QString, Get, 7, String, No, BoxResetOnOK, BoxResetOnOK, Plain, "")                      \
    X(TrainingMode, bool, Get, 8, Boolean, No, BoxResetOnOK, BoxResetOnOK, Plain, "")                          \
    X(SaveWordDocs, bool, GetLet, 9, Boolean, No, Quiet, BoxResetOnOK, Plain, "")                              \
    X(ContactListVersion, QString, GetLet, 10, String, No, Box, Box, Plain, "")                                \
    X(CommPort, QString, GetLet, 11, String, No, Box, Box, CommPortTrace, "")                                  \
    X(InstitutionID, QString, GetLet, 12, String, No, Box, Box, Plain, "")                                     \
    X(LocationID, QString, GetLet, 13, String, No, Box, Box, Plain, "")                                        \
    X(PendDocumentsWithNewContact, bool, GetLet, 14, Boolean, Get, Box, Box, Plain, "")                        \
    X(NumberOfDictationsInCache, qint16, GetLet, 15, Integer, Get, Box, Box, Plain, "")                        \
    X(MinutesBeforeCommTimeOut, double, GetLet, 16, Double, Get, Box, Box, EntryTraces, "")                    \
    X(TraceLevel, TRACE_LEVEL, GetLet, 17, Integer, GetLet, BoxNoReset, BoxNoReset, Plain, "")                 \
    X(LogShipperSetting, LOGSHIPPER_SETTING, GetLet, 25, Integer, GetLet, BoxNoReset, BoxNoReset, Plain, "")   \
    X(DictationsToTriggerCommWarning, qint16, GetLet, 18, Integer, Get, Box, Box, Plain, "")                   \
    X(SecondsBetweenRetries, qint16, GetLet, 39, Integer, Get, Box, Box, Plain, "")                            \
    X(ProdURL, QString, GetLet, 21, String, No, BoxNoReset, BoxNoReset, Plain, "")                             \
    X(DevURL, QString, GetLet, 20, String, No, BoxNoReset, BoxNoReset, Plain, "")                              \
    X(PlaypenURL, QString, GetLet, 22, String, No, BoxNoReset, BoxNoReset, Plain, "")                          \
    X(ScriptingEnabled, bool, GetLet, 23, Boolean, Get, Box, Box, Plain, "")                                   \
    X(SuppressNameChangeErrors, bool, GetLet, 24, Boolean, Get, Box, Box, Plain, "")                           \
    X(ManualWorkqueueRefresh, bool, GetLet, 26, Boolean, Get, Box, Box, Plain, "")                             \
    X(HighlightType, App_RangeHighlightType, GetLet, 27, Integer, GetLet, BoxNoReset, BoxNoReset, Plain, "HLT") \
    X(WordsInRect, qint16, GetLet, 28, Integer, Get, Box, Box, Plain, "WordsInRectangle")                      \
    X(PedalBounceBack, double, GetLet, 29, Double, Get, Box, Box, Plain, "")                                   \
    X(ReflectConfidence, bool, GetLet, 30, Boolean, Get, Box, Box, Plain, "")                                  \
    X(PromptOnUpload, bool, GetLet, 31, Boolean, Get, Box, Box, Plain, "")                                     \
    X(CanSetDefaultAudioSpeed, bool, GetLet, 33, Boolean, Get, Box, Box, Plain, "")                            \
    X(PreviousAudioSpeed, qint16, GetLet, 32, Integer, Get, Box, Box, Plain, "")                               \
    X(TemplateLocationSpec, TEMPLATE_LOCATION_SPEC, GetLet, 34, Integer, GetLet, BoxNoReset, BoxNoReset, Plain, \
      "")                                                                                                      \
    X(NewInstall, QString, GetLet, 35, String, No, BoxNoReset, BoxNoReset, Plain, "")                          \
    X(NewInstallDir, QString, GetLet, 36, String, No, BoxNoReset, BoxNoReset, Plain, "")                       \
    X(ForceCrash, bool, GetLet, 37, Boolean, Get, Box, Box, Plain, "")                                         \
    X(SecondsBeforeUploadAllowed, qint16, GetLet, 19, Integer, Get, Box, Box, Plain, "")                       \
    X(PromptOnHighPriorityDicts, bool, GetLet, 40, Boolean, Get, Box, Box, Plain, "")                          \
    X(RemoveUntouchedDownloads, bool, GetLet, 41, Boolean, Get, Box, Box, Plain, "")                           \
    X(ReleaseEditedDownloadsOnExit, bool, GetLet, 42, Boolean, Get, Box, Box, Plain, "")                       \
    X(QAMode, bool, GetLet, 43, Boolean, Get, Box, Box, Plain, "")                                             \
    X(EnabledForPendingListReview, bool, GetLet, 44, Boolean, Get, Box, Box, Plain, "")                        \
    X(UploadRTF, bool, GetLet, 45, Boolean, Get, Box, Box, Plain, "")                                          \
    X(Realm, QString, GetLet, 46, String, No, BoxNoReset, BoxNoReset, Plain, "")                               \
    X(TrapDeletes, bool, GetLet, 47, Boolean, Get, Box, Box, Plain, "")                                        \
    X(LongContactDisplay, bool, GetLet, 48, Boolean, Get, Box, Box, Plain, "")                                 \
    X(HighPriorityLevel, qint16, GetLet, 49, Integer, Get, Box, Box, Plain, "")                                \
    X(EnableDemoLooping, bool, GetLet, 50, Boolean, Get, Box, Box, Plain, "")
