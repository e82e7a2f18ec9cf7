#pragma once
// A pick list (clsSearchList) as the combo-list controls use it.
#include "dialogarea/inputcontrols/PickListLinks.h"

#include <functional>
#include <memory>

class clsSearchList;

namespace header {

// The pick list of one tree; its list box is the one the header dialog manager made for it.
class SearchListPicker : public inputcontrols::PickList {
public:
    SearchListPicker(std::shared_ptr<clsSearchList> objList, std::function<void()> hideAll)
        : m_list(std::move(objList)), m_hideAll(std::move(hideAll)) {}
    // Error 91 while the list has no list box of this kind.
    inputcontrols::SuperListBox& ListBox() override;
    qint32 DescriptionIndex(const QString& sDescription) override;
    void ShowListBox() override;
    void HideAllListBoxes() override { m_hideAll(); }

private:
    std::shared_ptr<clsSearchList> m_list;
    std::function<void()> m_hideAll;
};

}  // namespace header
