#pragma once
// The events of a header form's four buttons, passed to the form: clicks, mouse presses
// and keys (shortcuts, and Enter, Space and Tab on Help), and F1 anywhere in the form.
// Lives no longer than the form and the control; its connections and filters go with it.
#include <QObject>
#include <QPointer>

class clsHeaderInstance;

namespace header {

class clsHeaderControl;

class HeaderButtonEvents : public QObject {
public:
    HeaderButtonEvents(clsHeaderControl& objControl, clsHeaderInstance& objForm);
    ~HeaderButtonEvents() override;
    HeaderButtonEvents(const HeaderButtonEvents&) = delete;
    HeaderButtonEvents& operator=(const HeaderButtonEvents&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString buttonName(QObject* watched) const;

    clsHeaderControl& m_control;
    clsHeaderInstance& m_form;
    QPointer<QObject> m_helpKey;
};

}  // namespace header
