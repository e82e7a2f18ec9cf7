#pragma once
// The work-queue window's list as rows of cells, for the tests of what the session shows.
#include "requestserver/record/clsUtteranceObject.h"
#include "state/core/windows/WorkQueueList.h"

#include <QMap>

namespace QNMTState::testing {

class WorkQueueRows : public WorkQueueList {
public:
    std::optional<QString> RowText(const QString& sKey) const override {
        return m_rows.contains(sKey.toUpper()) ? std::optional<QString>(sKey.mid(1).section(QLatin1Char('.'), 0, 0))
                                               : std::nullopt;
    }
    void AddRow(const ReqServer::clsUtteranceObject& objUtterance) override { add(objUtterance); }
    void SetCellValue(const QString& sUtteranceID, const QString& sColumnNode, const QString& sValue,
                      const QString& sDocumentVersion) override {
        const QString key = QStringLiteral("U") + sUtteranceID + QLatin1Char('.') + sDocumentVersion;
        if (m_rows.contains(key)) m_rows[key][sColumnNode] = sValue;
    }
    QString CurrentRDRTranscriptionist() const override { return QStringLiteral("mt2"); }
    QString CurrentRDRReviewer() const override { return QStringLiteral("qa1"); }

    void add(const ReqServer::clsUtteranceObject& objUtterance) {
        const QString key = QStringLiteral("U%1.%2").arg(objUtterance.UtteranceID()).arg(objUtterance.DocumentVersion());
        // A second add of the same number and version changes nothing, so cells written since the
        // first add survive.
        if (!m_rows.contains(key)) m_rows[key][QStringLiteral("queueStatus")] = objUtterance.Status();
    }
    qsizetype count() const { return m_rows.size(); }
    QString cell(const QString& key, const QString& column) const { return m_rows.value(key).value(column); }

private:
    QMap<QString, QMap<QString, QString>> m_rows;
};

}  // namespace QNMTState::testing
