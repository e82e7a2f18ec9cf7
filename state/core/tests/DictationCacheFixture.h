#pragma once
// A session logged in with its cache's size from the profile, the download folder's files and
// the work queue's rows: the fixture of the download cache, the dictations at the exit and the
// priority override.
#include "SessionFixture.h"
#include "WorkInMode.h"
#include "WorkQueueRows.h"

#include "platform/reviewgrid/ReviewGridFiles.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Dates.h"
#include "platform/win/KernelObjects.h"
#include "shared/trace/modAppTrace.h"
#include "state/HoldNote/clsHoldNote.h"
#include "state/HoldNote/frmHoldNote.h"
#include "state/core/windows/frmHighPriority.h"
#include "state/core/windows/frmQueueChooser.h"
#include "state/settings/clsSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace QNMTState::testing {

using ReqServer::clsDatabaseRequest;
using ReqServer::clsUtteranceObject;

inline constexpr qint32 kCacheSizeOption = 15, kPromptOnHighPriorityOption = 40, kHighPriorityLevelOption = 49,
                 kAllowedDownloadHoursOption = 57;

class DictationCache : public Session {
protected:
    void SetUp() override {
        initWithBatchLogin();
        tick(3);
        state->Options()->InitializeRoamingOptionsXML(QString());  // the profile's defaults
        state->Options()->ApplyValueToSetting(kHighPriorityLevelOption, QStringLiteral("2"));
        state->CurrentDownloadCollection();
        QDir().mkpath(appFile(QStringLiteral("Downloads")));
    }
    std::shared_ptr<clsUtteranceObject> record(qint32 id, const QString& version = QStringLiteral("1")) {
        auto made = state->Server(DBRQUEUE::qNormal)->NewUtteranceObject();
        made->SetUtteranceID(id);
        made->SetlocationID(1);
        made->SetDocumentVersion(version);
        return made;
    }
    std::shared_ptr<clsUtteranceObject> cache(qint32 id, const QString& priority, const QString& downloadTime) {
        auto made = record(id);
        made->SetPriority(priority);
        made->SetDownloadTime(downloadTime);
        state->CurrentDownloadCollection()->AddCompleteObject(made, appFile(QStringLiteral("Downloads/Local_%1.cfg").arg(id)));
        return made;
    }
    // A request of these records as the server hands it back finished.
    std::shared_ptr<clsDatabaseRequest> finished(DBRQUEUE queue, QNC_COMPLETION_ACTION action,
                                                 const std::vector<std::shared_ptr<clsUtteranceObject>>& records) {
        auto spec = state->NewRequestSpec(queue);
        auto collection = state->NewUtteranceCollection(queue);
        for (const auto& item : records) collection->AddCompleteObject(item, item->ConfigFile());
        spec->SetActions({qint32(DBR_REQUEST_TYPE::DBR_PINGSERVLET)});
        spec->SetUtterances(collection);
        EXPECT_TRUE(state->PostDBR(spec, action, queue));
        const auto requests = state->Server(queue)->DatabaseRequests()->NewEnum();
        return requests.back();
    }
    // The once-a-session release check goes out with the first download; it is no download.
    std::vector<std::shared_ptr<ReqServer::clsDatabaseRequest>> postedRequests(DBRQUEUE queue = DBRQUEUE::qNormal) const {
        const ReqServer::ActionList releaseCheck{qint32(DBR_REQUEST_TYPE::DBR_GETCURRELINFO)};
        std::vector<std::shared_ptr<ReqServer::clsDatabaseRequest>> requests;
        for (const auto& request : state->Server(queue)->DatabaseRequests()->NewEnum())
            if (request->Actions() != releaseCheck) requests.push_back(request);
        return requests;
    }
    std::vector<ReqServer::ActionList> postedActions(DBRQUEUE queue = DBRQUEUE::qNormal) const {
        std::vector<ReqServer::ActionList> lists;
        for (const auto& request : postedRequests(queue)) lists.push_back(request->Actions());
        return lists;
    }
    bool shownWith(const QString& text) const {
        for (const auto& box : prompts.shown())
            if (box.text.contains(text)) return true;
        return false;
    }
    void setCacheSize(int size) {
        state->Options()->ApplyValueToSetting(kCacheSizeOption, QString::number(size));
        state->InitializeOptions();
    }
    QString file(const QString& name) const { return appFile(QStringLiteral("Downloads/") + name); }
    WorkQueueRows rows;
};

// The dictations the exit's releases name, in order; each goes in a request of its own, so
// that one the server fails leaves no other locked.
inline std::vector<qint32> releasedBy(const clsStateMain& state) {
    std::vector<qint32> ids;
    for (const auto& request : state.Server(DBRQUEUE::qNormal)->DatabaseRequests()->NewEnum()) {
        if (request->CompletionAction() != QNC_COMPLETION_ACTION::CA_RELEASEDOWNLOADS) continue;
        EXPECT_EQ(request->Utterances()->Count(), 1) << "a release of several dictations in one request";
        for (const auto& item : request->Utterances()->NewEnum()) ids.push_back(item->UtteranceID());
    }
    return ids;
}

}  // namespace QNMTState::testing
