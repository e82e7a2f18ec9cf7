#pragma once
// The client-library objects a queued request holds while an action runs, one slot per
// kind. An action stores the object it starts in its
// slot; the slot's owner receives the object's events, and a released slot receives none.
// Each slot is some request type's (RequestTable.h).
#include "platform/com/Object.h"

#include <array>

namespace ReqServer {

enum class RequestObject : int {
    // The traces name the first six by the members that held them: m_Fup, m_Fud, m_Sc, m_Wr, m_Ir, m_Sp.
    FileUpload, FileDownload, SourceControl, WorkRetrieval, InfoRetrieval, ServletPing,
    ContactsFile, ContactChanges, LockedList, SearchPatientInfo, DictationUpdate, RetrieveWorkTypes,
    RetrieveSpeakers, UpdateField, TranscriptionMetrics, HL7Search, RetrieveSearchLists, GetRelInfo,
    GatewaySender, SplitDictation, SendOptions, GetOptions, TemplateDocList, GetTemplateDocs,
    TemplateDownloadTime, GetListsCompressed, CreateDictation, HeaderValues, OnlineSearch, UpdateDictFields,
    DictationSearch, DownloadText, LinkDictation, SecureLogin, QAScore, RequestCert, RemoveQAReview,
    AppFeatures, NumReviews, QAGradeCriteria, RDRTranscriptionists, UploadQAG, DownloadQAG, AverageQAGrade,
    DownloadDictionaries, DictionariesList, DictationInfo, RDRReviewers, PRCriteria, DownloadPRs,
    GetDictPermissions,
    Count
};

using RequestObjectSlots = std::array<com::ObjectPtr, size_t(RequestObject::Count)>;

}  // namespace ReqServer
