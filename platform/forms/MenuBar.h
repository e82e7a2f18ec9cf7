#pragma once
// A form's menu bar: top-level entries without sub-entries, each raising Click when it is
// chosen with the mouse or with Alt and its underlined letter. The bar keeps its height at
// the top of the form, so the form's client area, where the controls are placed in twips,
// begins below it (the Windows rule); the form's Height still counts the bar.
//
// Errors: 727 for an entry name already used, 730 for a name no entry has.
#include <QMenuBar>
#include <QString>
#include <vector>

namespace forms {

class Form;

class MenuBar : public QMenuBar {
    Q_OBJECT
public:
    // Made on the form; its controls move down below the bar.
    explicit MenuBar(Form& form);
    ~MenuBar() override;

    // caption may hold the & before its access key.
    QAction& AddEntry(const QString& name, const QString& caption);
    QAction& Entry(const QString& name) const;

signals:
    void Click(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reserveHeight();

    Form& m_form;
    std::vector<QAction*> m_entries;
};

// The pixels a menu bar keeps at the top of this widget's client area; 0 without one.
int clientTop(const QWidget* container);

}  // namespace forms
