#pragma once
// The developer's word-record tracker of the session, one instance for the whole library
// (the replacement-text strip is the edit-window hook's).
#include "platform/forms/Form.h"
#include "transcription/audio/PlayerPartners.h"

class QListWidget;

class frmWalRecordTracker : public forms::Form, public modWavePlayer::WalRecordTracker {
    Q_OBJECT
public:
    explicit frmWalRecordTracker(QWidget* parent = nullptr);
    static frmWalRecordTracker& form();
    // Null while the tracker is not loaded.
    static frmWalRecordTracker* loaded();
    QListWidget* lstWalRecordInfo() const { return m_list; }

    void Clear() override;
    void AddItem(const QString& line) override;
    void SelectLast() override;

private:
    QListWidget* m_list;
};
