#pragma once
// The pending-reason grid: one row per reason the dictation waits for, kept in the
// dictation's pending-reason file; a reason is resolved or not.
#include "ReviewGridTable.h"

namespace reviewgrid {

class v10PendingReasonGridCtl : public ReviewGridTable {
public:
    static constexpr const char* progId = "ReviewGridBridgeV10Ctl.v10PendingReasonGridCtl";
    explicit v10PendingReasonGridCtl(QWidget* parent = nullptr);

    void InitGrid(qint32 nMode, QString& sDocumentVersion, QString& sFile);
    // A newly split dictation takes the reasons as this version's own.
    void LoadXml(bool bIsNewlySplit);
    void AddRowFromSelection(const QString& sDescription);
    // Whether an unresolved reason keeps the dictation pending.
    bool RequiresPend() const;
    // Turns the reason's resolved state over (raising ResolveBookmark): the reason of that
    // mark, or without a name the row the grid's cursor is on; an unknown name does nothing.
    void ResolvePendingReason(const QString& sBookmarkName);
    QString PendingReasonXMLFile() const;
    void setPendingReasonXMLFile(const QString& sFile);

    com::Event<const QString&, const QString&> CreateBookmark;
    com::Event<const QString&, bool> ResolveBookmark;

    qint32 Mode() const { return m_mode; }
    QString DocumentVersion() const { return m_version; }

protected:
    QString BookmarkText(const ReviewRow& row) const override { return row.description; }
    QString NewRowVersion() const override;
};

}  // namespace reviewgrid
