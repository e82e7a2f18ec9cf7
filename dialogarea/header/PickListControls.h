#pragma once
// A pick list's drop-down on the host form: the virtual list box ("RichListBoxV10.SuperListBox")
// as the pick list fills it and as the combo-list controls that share it drive it.
#include "HeaderLinks.h"
#include "dialogarea/inputcontrols/PickListLinks.h"

#include <QObject>
#include <vector>

namespace forms {
class Control;
class Form;
}  // namespace forms
namespace RichListBox {
class SuperListBox;
}

namespace header {

class PickListBoxControl : public QObject, public PickListBox, public inputcontrols::SuperListBox {
public:
    // Made hidden on the host form under the name given.
    PickListBoxControl(forms::Form& objHost, const QString& sControlName);
    ~PickListBoxControl() override;

    // ---- as the pick list fills it
    void AddItem(const QString& sItem) override;
    void Refresh() override;
    void setVisible(bool bVisible) override;
    bool isVisible() const override { return Visible(); }
    void setHeight(float fHeight) override;
    void setTabStop(bool bTabStop) override;
    void ZOrder() override;

    // ---- as the combo-list controls drive it
    qint16 ListIndex() const override;
    void setListIndex(qint16 nIndex) override;
    qint32 ListCount() const override;
    qint32 TopIndex() const override;
    void setTopIndex(qint32 nIndex) override;
    QString List(qint32 nIndex) const override;
    void SetFocus() override;
    bool IsActiveControl() const override;
    bool Visible() const override;
    void setTop(float f) override;
    void setLeft(float f) override;
    void setWidth(float f) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    forms::Form& m_host;
    forms::Control& m_control;
    RichListBox::SuperListBox& m_box;
    std::vector<com::Subscription> m_sinks;
};

}  // namespace header
