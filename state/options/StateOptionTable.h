#pragma once
// The option and session-flag properties the state object forwards to its settings store, in the order of
// its automation interface. One row per property drives its declaration and its get and
// let (clsStateOptions):
//   X(Name, C++ type, Get | GetLet, store member, value without a store, trace, failure, after the let)
// trace: None, Value (" = " and the value), BeforeAfter (around the read).
// failure: Box, BoxArrow (then the default pointer), Log, Inner (re-raised with this
// member's line), Pass (the caller gets the error as it came).
// after the let: Nothing, SendOptions (the changed options go to the server), InfoURL
// (the program-wide database-info URL and the request servers' connection information).
#include "components/enums/InterfaceEnums.h"
#include "components/enums/SessionEnums.h"
#include "shared/enums/RecordEnums.h"
#include "shared/enums/TraceEnums.h"

#define QNMT_STATE_OPTIONS(X)                                                                                        \
    X(MinutesBeforeCommTimeOut, double, GetLet, MinutesBeforeCommTimeOut, 0, BeforeAfter, BoxArrow, Nothing)        \
    X(CacheSize, qint16, GetLet, NumberOfDictationsInCache, 0, None, BoxArrow, Nothing)                             \
    X(PendDocumentsWithNewContact, bool, GetLet, PendDocumentsWithNewContact, false, Value, BoxArrow, Nothing)      \
    X(TraceLevel, TRACE_LEVEL, GetLet, TraceLevel, TRACE_LEVEL(0), None, Box, Nothing)                               \
    X(DictationsToTriggerCommWarning, qint16, GetLet, DictationsToTriggerCommWarning, 0, None, Box, Nothing)        \
    X(SecondsBeforeUploadAllowed, qint16, GetLet, SecondsBeforeUploadAllowed, 0, None, BoxArrow, Nothing)           \
    X(HighPriorityLevel, qint16, GetLet, HighPriorityLevel, 1, None, BoxArrow, Nothing)                             \
    X(DatabaseInfoURL, QString, GetLet, DatabaseInformationURL, QString(), None, BoxArrow, InfoURL)                 \
    X(DevURL, QString, Get, DevURL, QString(), None, Box, Nothing)                                                  \
    X(PlaypenURL, QString, Get, PlaypenURL, QString(), None, Box, Nothing)                                          \
    X(ProdURL, QString, Get, ProdURL, QString(), None, Box, Nothing)                                                \
    X(LoginLocation, QString, GetLet, LoginLocation, QString(), None, BoxArrow, Nothing)                            \
    X(SuppressNameChangeErrors, bool, GetLet, SuppressNameChangeErrors, false, Value, BoxArrow, Nothing)            \
    X(ScriptingEnabled, bool, GetLet, ScriptingEnabled, false, Value, BoxArrow, Nothing)                            \
    X(LogShipperSetting, LOGSHIPPER_SETTING, Get, LogShipperSetting, LOGSHIPPER_SETTING(0), Value, BoxArrow,       \
      Nothing)                                                                                                      \
    X(ManualWorkqueueRefresh, bool, GetLet, ManualWorkqueueRefresh, false, Value, BoxArrow, Nothing)                \
    X(HighlightType, App_RangeHighlightType, GetLet, HighlightType, App_RangeHighlightType(0), Value, BoxArrow,    \
      Nothing)                                                                                                      \
    X(WordsInRect, qint16, GetLet, WordsInRect, 0, None, BoxArrow, Nothing)                                         \
    X(MinutesBetweenAutoSaves, qint16, GetLet, MinutesBetweenAutoSaves, 0, None, BoxArrow, Nothing)                 \
    X(PedalBounceBack, double, GetLet, PedalBounceBack, 0, None, BoxArrow, SendOptions)                             \
    X(PromptOnUpload, bool, GetLet, PromptOnUpload, false, Value, BoxArrow, Nothing)                                \
    X(XPLMPromptOnUpload, bool, GetLet, XPLMPromptOnUpload, false, Value, BoxArrow, Nothing)                        \
    X(EnableDemoLooping, bool, GetLet, EnableDemoLooping, false, Value, BoxArrow, Nothing)                          \
    X(TrapDeletes, bool, GetLet, TrapDeletes, false, Value, Log, Nothing)                                           \
    X(AutoSave, bool, GetLet, AutoSave, false, Value, Log, Nothing)                                                 \
    X(ReflectConfidence, bool, GetLet, ReflectConfidence, false, Value, BoxArrow, Nothing)                          \
    X(PreviousAudioSpeed, qint16, GetLet, PreviousAudioSpeed, 0, Value, BoxArrow, Nothing)                          \
    X(PreviousAudioVolume, qint16, GetLet, PreviousAudioVolume, 0, Value, BoxArrow, SendOptions)                    \
    X(CanSetDefaultAudioSpeed, bool, GetLet, CanSetDefaultAudioSpeed, false, Value, BoxArrow, Nothing)              \
    X(TemplateLocationSpec, TEMPLATE_LOCATION_SPEC, GetLet, TemplateLocationSpec, TEMPLATE_LOCATION_SPEC(0), Value, \
      BoxArrow, Nothing)                                                                                            \
    X(WorkQueueMode, WorkQueueModeType, GetLet, WorkQueueMode, WorkQueueModeType::Normal, None, Pass, Nothing)      \
    X(EnabledForPendingListReview, bool, GetLet, EnabledForPendingListReview, false, None, Pass, Nothing)           \
    X(EnabledForMTReview, bool, Get, EnabledForMTReview, false, None, Pass, Nothing)                                \
    X(RemoveUntouchedDownloads, bool, GetLet, RemoveUntouchedDownloads, false, None, Pass, Nothing)                 \
    X(ReleaseEditedDownloadsOnExit, bool, GetLet, ReleaseEditedDownloadsOnExit, false, None, Pass, Nothing)         \
    X(ShowRectangle, bool, GetLet, ShowRectangle, true, None, Pass, Nothing)                                        \
    X(SaveWordDocs, bool, GetLet, SaveWordDocs, true, None, Pass, Nothing)                                          \
    X(UploadRTF, bool, GetLet, UploadRTF, false, None, Pass, Nothing)                                               \
    X(Realm, QString, GetLet, Realm, QString(), None, BoxArrow, Nothing)                                            \
    X(LongContactDisplay, bool, GetLet, LongContactDisplay, false, Value, Log, Nothing)                             \
    X(RetrievedOriginalWordOptions, bool, GetLet, RetrievedOriginalWordOptions, false, None, Pass, Nothing)         \
    X(WordWrapToWindow, bool, GetLet, WordWrapToWindow, false, None, Inner, Nothing)                                \
    X(WordSmartQuotes, bool, GetLet, WordSmartQuotes, false, None, Inner, Nothing)                                  \
    X(WordAutoRecoverInterval, qint16, GetLet, WordAutoRecoverInterval, 1, None, Inner, Nothing)                    \
    X(LogKeyStrokes, bool, GetLet, LogKeyStrokes, false, None, Pass, Nothing)                                       \
    X(ShowWhatsNew, bool, GetLet, ShowWhatsNew, true, None, Pass, Nothing)                                          \
    X(ShowReleaseNotes, bool, GetLet, ShowReleaseNotes, true, None, Pass, SendOptions)                              \
    X(LogHooks, bool, GetLet, LogHooks, true, None, Pass, Nothing)                                                  \
    X(RefreshContactList, bool, GetLet, RefreshContactList, true, None, Pass, SendOptions)                          \
    X(PromptOnExit, bool, GetLet, PromptOnExit, true, None, Pass, SendOptions)                                      \
    X(PostThirdPartyHookMsg, bool, GetLet, PostThirdPartyHookMsg, false, Value, Box, Nothing)                       \
    X(LogKeyboardHook, bool, GetLet, LogKeyboardHook, false, Value, Box, Nothing)
