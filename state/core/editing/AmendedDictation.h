#pragma once
// The earlier document a new dictation's audio amends, as the editor's amendment dialog
// describes it; the state object makes it the dictation being edited.
#include <QString>
#include <memory>

namespace ReqServer {
class clsUtteranceObject;
}

namespace QNMTState {

class AmendedDictation {
public:
    virtual ~AmendedDictation() = default;
    // The dictation's server id (decimal text) and the document version to amend.
    virtual QString DictationID() const = 0;
    virtual QString DocumentVersion() const = 0;
    // A new record of the dictation, written to Local_<DictationID>.cfg in sFolder.
    virtual std::shared_ptr<ReqServer::clsUtteranceObject> UtteranceObject(const QString& sFolder) = 0;
};

}  // namespace QNMTState
