#include "OptionSpec.h"

#include <array>

namespace QNMTState {
namespace {

using S = SettingSourceType;
constexpr const char* kLegacySection = "QuillonClientOptions";

struct Row {
    qint32 id;
    const char* name;
    S source;
    bool legacySection;
};

// Every option with a stored name or a store other than the roaming tree.
constexpr std::array kRows = {
    Row{1, "Transcriptionist", S::srcLocal, true},
    Row{3, "Location", S::srcLocal, true},
    Row{5, "infoURL", S::srcLocal, true},
    Row{7, "QuillonVersion", S::srcLocal, true},
    Row{8, "TrainingMode", S::srcRoaming, false},
    Row{9, "SaveWordDocs", S::srcRoaming, false},
    Row{10, "ContactListVersion", S::srcRoaming, false},
    Row{11, "ComPort", S::srcLocal, true},
    Row{12, "InstitutionID", S::srcLocal, true},
    Row{13, "LocationID", S::srcLocal, true},
    Row{14, "PendDocumentsWithNewContact", S::srcRoaming, false},
    Row{15, "NumberOfDictationsInCache", S::srcRoaming, false},
    Row{16, "MinutesBeforeCommTimeOut", S::srcRoaming, false},
    Row{17, "TraceLevel", S::srcRoaming, false},
    Row{18, "DictationsToTriggerCommWarning", S::srcRoaming, false},
    Row{19, "SecondsBeforeUploadAllowed", S::srcRoaming, false},
    Row{20, "devURL", S::srcRealm, true},
    Row{21, "prodURL", S::srcRealm, true},
    Row{22, "playpenURL", S::srcRealm, true},
    Row{23, "ScriptingEnabled", S::srcRoaming, false},
    Row{24, "SuppressNameChangeErrors", S::srcRoaming, false},
    Row{26, "ManualWorkqueueRefresh", S::srcRoaming, false},
    Row{27, "RangeHighlightType", S::srcRoaming, false},
    Row{28, "WordsInRectangle", S::srcRoaming, false},
    Row{29, "AudioBounceBack", S::srcRoaming, false},
    Row{30, "ReflectConfidence", S::srcRoaming, false},
    Row{31, "PromptOnUpload", S::srcRoaming, false},
    Row{32, "PreviousAudioSpeed", S::srcRoaming, false},
    Row{33, "CanSetDefaultAudioSpeed", S::srcRoaming, false},
    Row{34, "TemplateLocationSpec", S::srcRoaming, false},
    Row{35, "NewInstall", S::srcLocal, true},
    Row{36, "NewInstallDir", S::srcLocal, true},
    Row{37, "ForceCrash", S::srcTestIni, true},
    Row{38, "MiniDumpLevel", S::srcRoaming, false},
    Row{39, "SecondsBetweenRetries", S::srcRoaming, false},
    Row{40, "PromptOnHighPriorityDicts", S::srcRoaming, false},
    Row{41, "RemoveUntouchedDownloads", S::srcRoaming, false},
    Row{42, "ReleaseEditedDownloadsOnExit", S::srcRoaming, false},
    Row{43, "QAMode", S::srcRoaming, false},
    Row{44, "EnabledForPendingListReview", S::srcRoaming, false},
    Row{45, "UploadRTF", S::srcRoaming, false},
    Row{46, "Realm", S::srcLocal, true},
    Row{47, "TrapDeletes", S::srcRoaming, false},
    Row{48, "LongContactDisplay", S::srcRoaming, false},
    Row{49, "HighPriorityLevel", S::srcRoaming, false},
    Row{50, "EnableDemoLooping", S::srcRoaming, false},
    Row{52, "LogShipper At Login", S::srcRoaming, false},
    Row{53, "Show Apply To All Institutions", S::srcRoaming, false},
    Row{54, "Apply to all Institutions", S::srcRoaming, false},
    Row{55, "Prevent SaveAs", S::srcRoaming, false},
    Row{58, "Login Location", S::srcLocal, false},
    Row{60, "WordSmartQuotes", S::srcLocal, false},
    Row{61, "WordWrapToWindow", S::srcLocal, false},
    Row{62, "RetrievedOriginalWordOptions", S::srcLocal, false},
    Row{72, "", S::srcLoginSpecific, false},
    Row{73, "", S::srcLoginSpecific, false},
    Row{74, "", S::srcLoginSpecific, false},
    Row{78, "", S::srcLoginSpecific, false},
    Row{87, "WordAutoRecoverInterval", S::srcLocal, false},
    Row{88, "Crash Diagnostics", S::srcLocal, true},
    Row{89, "ShowWarningInGraySection", S::srcLoginSpecific, false},
    Row{98, "EnabledForMTReviewOriginal", S::srcRoaming, false},
    Row{100, "Hide Buttons That Have Shortcuts", S::srcRoaming, false},
    Row{101, "Show workqueue mode dialog", S::srcRoaming, false},
    Row{103, "SplitDictation function has shortcut", S::srcRoaming, false},
    Row{104, "CreateDictation function has shortcut", S::srcRoaming, false},
    Row{105, "Load Norvane Medical Dictionaries", S::srcRoaming, false},
    Row{106, "Always Display Audio Dialog", S::srcRoaming, false},
    Row{107, "Runtime Diagnostics", S::srcLocal, true},
    Row{118, "WordZoom", S::srcLoginSpecific, false},
    Row{119, "", S::srcLoginSpecific, false},
    Row{120, "Always Display Instructions", S::srcRoaming, false},
    Row{121, "Days Instruction defined as new", S::srcRoaming, false},
    Row{122, "Prevent Alt-N from filling the Queue", S::srcRoaming, false},
    Row{123, "Enabled For Reviewed Dictation Retrieval", S::srcRoaming, false},
    Row{124, "Store random number in revisions", S::srcLocal, false},
    Row{125, "Maximum number of dictations listed in work queue grid", S::srcRoaming, false},
    Row{128, "EnabledForMTReviewCurrent", S::srcRoaming, false},
    Row{129, "XPLMPromptOnUpload", S::srcRoaming, false},
    Row{130, "TranscriptionistFullName", S::srcLoginSpecific, false},
    Row{131, "Prompt to view header in PLM mode", S::srcRoaming, false},
};

}  // namespace

OptionSpec optionTableEntry(qint32 eID) {
    OptionSpec spec;
    spec.eID = eID;
    for (const Row& row : kRows) {
        if (row.id != eID) continue;
        spec.eSource = row.source;
        spec.sSettingName = QString::fromLatin1(row.name);
        if (row.legacySection) spec.sSection = QString::fromLatin1(kLegacySection);
        break;
    }
    return spec;
}

}  // namespace QNMTState
