#pragma once
// The dialog state of a header form's summary (and of the online search dialog): its type,
// its place and height from the dialog's control on the main window, the confirm flag and
// warning, and the events the dialog manager raises for it.
#include "editor/search/SearchLinks.h"

#include <QPointer>
#include <QWidget>

namespace header {

class HeaderSummaryState : public search::SearchDialogImpl {
public:
    qint32 DialogType() const override { return m_type; }
    void setDialogType(qint32 eType) override { m_type = eType; }
    // Twips; 0 while no control is set.
    float Height() const override;
    void setTop(float fTop) override;
    bool WaitingForConfirm() override { return m_waiting; }
    QString WaitingForConfirmWarning() override { return m_warning; }
    void Fire_HideDialog() override { HideDialog.fire(); }
    void Fire_SetFocus() override { SetFocus.fire(); }
    void Fire_Enabled(bool bEnabled) override { Enabled.fire(bEnabled); }
    void SetExtender(QWidget* objExtender) override { m_extender = objExtender; }
    void setWaitingForConfirm(bool bWaiting) override { m_waiting = bWaiting; }
    void setWaitingForConfirmWarning(const QString& sWarning) override { m_warning = sWarning; }

private:
    qint32 m_type = 0;
    bool m_waiting = false;
    QString m_warning;
    QPointer<QWidget> m_extender;
};

}  // namespace header
