#pragma once
// Interface variants an institution chooses, and the client's forms and dialogs.
// Stored in option files: never renumber.
#include <QtGlobal>

enum class TemplateInterfaceType : qint32 {
    V6Interface = 1,
    V8Interface = 2,
};

enum class MTInstructionType : qint32 {
    UseV9 = 1,
    DoNotUse = 2,
};

enum class AssignPendOwnerType : qint32 {
    UsePostV9 = 1,
    DoNotUse = 2,
};

enum class QAReviewInterfaceType : qint32 {
    v9Interface = 1,
    v10Interface = 2,
};

enum class PendingReasonInterfaceType : qint32 {
    v9Interface = 1,
    v10Interface = 2,
};

enum class CCListInterfaceType : qint32 {
    V6Interface = 1,
    v9Interface = 2,
};

// How the recognized word under the audio position is highlighted.
enum class App_RangeHighlightType : qint32 {
    vbrhStandardRectangle = 0,
    vbrhTurnEachTextLineRed = 1,
    vbrhThinVerticalLine = 2,
    vbrhThickVerticalLine = 3,
};

enum class QuillonClientForms : qint32 {
    qncfTranscriptionistMetrics = 0,
    qncfContactList = 1,
    qncfHoldNote = 2,
    qncfHeaderEditor = 3,
    qncfLogin = 4,
    qncfNewContact = 5,
};

// The dialogs of the editor's dialog area. Callers pass and compare dialog types as plain
// numbers, so this is an unscoped enum in its own namespace: dialogtype::CCList compares
// with a qint32 as it is, and DIALOG_TYPE::CCList still names the same value.
namespace dialogtype {
enum DIALOG_TYPE : qint32 {
    Hidden = 0,
    Header = 1,
    OnlineSearch = 2,
    CCList = 3,
    ToggleToWord = 4,
    PreviousDialog = 5,
    HeaderSummary = 6,
    InsertContact = 7,
    CCListNet = 8,
    V9QAReview = 9,
    V10QAHeader = 10,
};
}  // namespace dialogtype
using dialogtype::DIALOG_TYPE;

// The review's grid that Alt+Shift+Q shows in a QA review interface, and the action its
// showing is traced as.
struct ReviewGridDialog {
    qint32 type;
    const char* action;
};
inline ReviewGridDialog reviewGridDialog(qint32 qaReviewInterface) {
    if (qaReviewInterface == qint32(QAReviewInterfaceType::v10Interface)) return {dialogtype::V10QAHeader, "ShowQAHeaderMTReviewGrid"};
    return {dialogtype::V9QAReview, "showing the V9 QA Review dialog"};
}

enum class QAHeaderActiveGridType : qint32 {
    MTReviewGrid = 0,
    PendingReasonGrid = 1,
};

enum class ConfigurableDialogMode : qint32 {
    cdmHeaderEditor = 0,
    cdmHL7Search = 1,
};

// The template browser's step at which the chosen template is raised for insertion.
enum class TemplateInsertionSub : qint32 {
    tisDownloadComplete = 1,
    tisDocumentComplete = 2,
    tisNavigateComplete = 3,
    tisFindwell = 4,
};

enum class SYSTEM_METRIC : qint32 {
    FrameSizeY = 0,
    FrameSizeX = 1,
    CaptionSize = 2,
    VerticalScrollBarWidth = 3,
};
