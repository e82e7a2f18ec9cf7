/*
 * Builds grid column files and takes a session to the point where a test can drive the work-queue
 * window. Both start methods call bindWindow first, because the window host supplies the
 * operations the state object is made from. The online start then logs in, waits for the request
 * queue to drain and applies options; the offline start writes its files and stored login before
 * Init reads them.
 */
#include "WorkQueueFixture.h"

#include "requestserver/record/clsUtterances.h"
#include "shared/clientutil/modQuillonClientUtils.h"
#include "state/core/loginfollowup/OfflineVerifier.h"
#include "shared/trace/Context.h"
#include "shared/trace/modAppTrace.h"
#include "state/settings/clsSettings.h"

#include <QFile>
#include <QRegularExpression>

namespace QNMTState::testing {

QByteArray gridFile(const QList<GridColumn>& columns) {
    QByteArray xml = "<?xml version=\"1.0\" standalone=\"yes\" ?>\r\n<InfoResponse>\r\n    <queueGrid>\r\n";
    for (const GridColumn& column : columns) {
        xml += "        <column>\r\n";
        // An empty nodeName or caption still gives an empty element, while an empty index or width
        // gives none. Values go in without XML escaping, so pass text free of markup characters.
        const auto child = [&](const char* name, const QString& value, bool always) {
            if (value.isEmpty() && !always) return;
            xml += QByteArray("            <") + name + ">" + value.toUtf8() + "</" + name + ">\r\n";
        };
        child("nodeName", column.nodeName, true);
        child("caption", column.caption, true);
        child("index", column.index, false);
        child("width", column.width, false);
        xml += "        </column>\r\n";
    }
    return xml + "    </queueGrid>\r\n</InfoResponse>\r\n";
}

QList<GridColumn> standardColumns() {
    return {{"utteranceID", "ID", "0", "1200"},
            {"queueStatus", "Status", "1", "1500"},
            {"duration", "Duration", "2", "900"},
            {"priority", "Priority", "3", "800"}};
}

WorkQueue::WorkQueue() {
    // The lambda uses this fixture's runner. The override is a member of the derived class, so it
    // is destroyed before the members of Session.
    refreshStart = std::make_unique<ReqServer::ActionOverride>(
        DBR_REQUEST_TYPE::DBR_REFRESH, [this](ReqServer::clsDatabaseRequest& request) { runner->Start(request, DBR_REQUEST_TYPE::DBR_REFRESH); });
    runner->heldBack.insert(qint32(DBR_REQUEST_TYPE::DBR_REFRESH));
}

WorkQueue::~WorkQueue() {
    // The window goes before the state object it reports to.
    host.reset();
}

void WorkQueue::bindWindow() {
    clsStateMain::Parts parts;
    // Bind fills parts, makeState builds the state object from them, and Attach needs that object,
    // so the order is fixed. followUp is kept for tests that call its hooks directly.
    host->Bind(parts);
    followUp = parts.followUp;
    makeState(parts.operations);
    host->Attach(*state);
}

void WorkQueue::startOfflineSession() {
    const QString phrase = QStringLiteral("shared phrase");
    // The phrase has to match in two places: here in its converted setting form, and as plain text
    // in the batch file's Password line.
    folder.write(QStringLiteral("Installation.ini"), "[Installation]\r\nOfflineWorkPassword=" +
                                                         modQuillonClientUtils::sfnOfflineWorkPasswordSetting(phrase).toUtf8() +
                                                         "\r\n");
    offlineverifier::Store(folder.path(), kLogin, kPassword);
    // The answer is queued before Init runs, and is the same password that was just stored for the
    // login.
    prompts.input(kPassword);
    bindWindow();
    writeBatchFile("[BatchEntries]\r\nLogin=" + kLogin.toUtf8() + "\r\nPassword=" + phrase.toUtf8() + "\r\nInst=1001\r\n");
    state->Init(QStringLiteral("Dec19_0511.log"));
    ASSERT_TRUE(state->OfflineSession());
}

void WorkQueue::startSession(WorkQueueModeType eMode, const QString& sPrivileges) {
    bindWindow();
    initWithBatchLogin();
    // DBRCActions may still be null early on, so it is tested before its Count. A failed ASSERT
    // leaves only this helper, not the calling test.
    ASSERT_TRUE(runTransfersUntil([&] { return state->DBRCActions() && state->DBRCActions()->Count() == 0; }));
    state->Options()->InitializeRoamingOptionsXML(QString());  // the profile's defaults
    state->InitializeOptions();
    state->SetWorkQueueMode(eMode);
    state->Options()->setLoginPrivileges(sPrivileges);
    EXPECT_EQ(state->LoginPrivileges(), sPrivileges);
}

QList<qint32> WorkQueue::productivityEvents() const {
    QList<qint32> events;
    // The log path depends on the current trace context, so the session's own context is entered
    // first.
    trace::ContextScope scope(state->context());
    QFile file(modAppTrace::CurrentProductivityLog());
    if (!file.open(QIODevice::ReadOnly)) return events;
    // The event number is the second tab-separated field: a line "a<tab>25<tab>b" gives 25, and a
    // field that is not a number gives 0. If the log cannot be opened, the list is empty.
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        events << line.section(QLatin1Char('\t'), 1, 1).toInt();
    return events;
}

std::shared_ptr<ReqServer::clsUtteranceObject> WorkQueue::record(ReqServer::clsUtterances& collection, qint32 id,
                                                                 const QString& version,
                                                                 const QList<std::pair<QString, QString>>& fields) {
    auto added = collection.Add(id, 1, QStringLiteral("Locked"), QString(), version);
    for (const auto& [name, value] : fields) added->SetProperty(name, value);
    return added;
}

}  // namespace QNMTState::testing
