#pragma once
// What the addendum search calls of its neighbours, each named as its owner names the
// members: the state object it posts to and whose three completion events it handles, and
// the header area around it (the shared state accessor's date format, the main window for
// help). The editor binds them; tests record them.
#include "platform/com/Events.h"
#include "platform/win/Types.h"

#include <QString>

class QObject;

namespace addendum {

// The action a link choice hands back (LINK_ACTION).
enum LINK_ACTION : qint32 { laNone = 0, laAmend = 1, laLink = 2, laLinkAndInsert = 3 };

// The state object (clsStateMain).
class AddendumState {
public:
    virtual ~AddendumState() = default;
    // The text begins with "&"; the answer comes as DictationSearchResults.
    virtual void PostDictationSearch(const QString& sParameters) = 0;
    // The answer comes as LinkDictationCandidate.
    virtual void PostDownloadLinkDictation(const QString& sUtteranceID, const QString& sDocumentVersion) = 0;

    com::Event<QString, bool> DictationSearchResults;
    com::Event<QString> LinkDictationCandidate;
    com::Event<QString, bool> LinkDictation;
};

// The header area around the form.
class AddendumArea {
public:
    virtual ~AddendumArea() = default;
    // modCaseHeader.StateMain's ApplyDateFormat.
    virtual void ApplyDateFormat(QObject* DTPickerControl, qint32 eGuiType) = 0;
    virtual win::HWND ContainerWindow() = 0;
};

}  // namespace addendum
