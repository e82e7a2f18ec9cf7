#pragma once
// A session against the development servlet with the work-queue window bound to it, and
// column files written into its application folder.
#include "state/core/tests/SessionFixture.h"
#include "state/workqueue/WorkQueueWindowHost.h"
#include "state/workqueue/frmQuillonClientManager.h"

#include <QStringList>
#include <memory>

namespace QNMTState::testing {

struct GridColumn {
    QString nodeName, caption, index, width;
};

// A column file of these columns; an empty index or width leaves that child out.
QByteArray gridFile(const QList<GridColumn>& columns);
// The usual columns: the ID, status, duration and priority.
QList<GridColumn> standardColumns();

class WorkQueue : public Session {
protected:
    WorkQueue();
    ~WorkQueue() override;
    // A logged-in session in the mode whose window is bound but not yet shown.
    void startSession(WorkQueueModeType eMode = WorkQueueModeType::Normal, const QString& sPrivileges = QStringLiteral("256"));
    // A session that started offline on the installation's pass phrase and the login's own password.
    void startOfflineSession();
    frmQuillonClientManager& window() const { return *host->Window(); }
    // The productivity events (their numbers) written so far.
    QList<qint32> productivityEvents() const;
    std::shared_ptr<ReqServer::clsUtteranceObject> record(ReqServer::clsUtterances& collection, qint32 id,
                                                         const QString& version,
                                                         const QList<std::pair<QString, QString>>& fields = {});

    std::unique_ptr<WorkQueueWindowHost> host = std::make_unique<WorkQueueWindowHost>();
    std::unique_ptr<ReqServer::ActionOverride> refreshStart;

private:
    void bindWindow();
};

}  // namespace QNMTState::testing
