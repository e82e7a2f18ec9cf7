#pragma once
// The review-grid library's smart combo box as the work-queue window hosts it: a combo of
// names that its list objects fill. Place, size and visibility go through the form's
// control; the two members the window calls are below.
#include <QComboBox>

namespace forms::bridge {

class SmartCombobox : public QComboBox {
    Q_OBJECT
public:
    static constexpr const char* progId = "ReviewGridBridgeV10Ctl.SmartCombobox";
    explicit SmartCombobox(QWidget* parent = nullptr);

    // Dispatch identifier 8: the number of entries it offers.
    qint32 EntryCount() const { return count(); }
    // Dispatch identifier 10, called after each fill: shows the preselected entry.
    void ShowSelection();
    // The entry preselected by a fill; -1 for none.
    void setPreselected(qint32 index) { m_preselected = index; }

private:
    qint32 m_preselected = -1;
};

// Makes the combo creatable by its identifier in a form's controls.
void registerSmartCombobox();

}  // namespace forms::bridge
