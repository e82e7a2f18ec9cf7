#pragma once
// The search's view of the header: the changed-header flags and the dictation's id from the
// header dialog (clsHeaderDialog and its header state), the fields' display values from the
// current header form, which the editor hands in once it has one.
#include "SearchLinks.h"

#include "dialogarea/header/clsHeaderDialog.h"

#include <functional>

namespace search {

class HeaderDialogSearch : public SearchHeader {
public:
    using FieldDisplayValues = std::function<QString(qint16 nFieldTypeID)>;
    explicit HeaderDialogSearch(clsHeaderDialog& headerDialog, FieldDisplayValues fieldDisplayValues = {});

    // Error 91 while there is no header form.
    QString FieldDisplayValue(qint16 nFieldTypeID) override;
    bool ChangedForThisDictation() override { return m_headerDialog.ChangedForThisDictation(); }
    bool RetrievingChangedHeader() override { return m_headerDialog.RetrievingChangedHeader(); }
    // Empty while no dictation's header is loaded.
    QString UtteranceID() override;

private:
    clsHeaderDialog& m_headerDialog;
    FieldDisplayValues m_fieldDisplayValues;
};

}  // namespace search
