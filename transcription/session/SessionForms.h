#pragma once
// The library's two small windows of the session: the replacement-text strip and the
// developer's word-record tracker, each one instance for the whole library.
#include "platform/forms/Form.h"
#include "transcription/audio/PlayerPartners.h"

class QListWidget;

class frmReplacementText : public forms::Form {
    Q_OBJECT
public:
    explicit frmReplacementText(QWidget* parent = nullptr);
    // The loaded strip, loading it when it is not.
    static frmReplacementText& form();
};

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
