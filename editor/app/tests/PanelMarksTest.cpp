// Every part of the real main window but its own fixed parts shows as a panel of it, in the
// header's place (a search, a contact list, the summary) or beside it (the audio and MT
// instruction panels): when it shows, the program's list of the windows shown holds it as a
// panel, which is what the roads read to fail on a panel they have no row for. A panel made
// without its forms::isAPanel mark fails here, named, and not only on an X road.
#include "MainWindowRoad.h"

#include "dialogarea/header/ctlHeaderControl.h"
#include "editor/framer/DSOFramer.h"
#include "editor/toolbar/EditorToolbar.h"
#include "listbox/SuperListBox.h"
#include "platform/forms/StatusBar.h"
#include "platform/windowsshown/WindowsShown.h"

#include <QLabel>
#include <algorithm>

namespace {

// The main window's own parts, which show with it and are no panel: the document, the tool
// bar, the status bar, the header and its fields' lists, the layout's spacer and the label
// over a loading document.
bool fixedPart(const QWidget& part) {
    return dynamic_cast<const editor::DSOFramer*>(&part) || dynamic_cast<const editor::QNctrl*>(&part) ||
           dynamic_cast<const forms::StatusBar*>(&part) || dynamic_cast<const header::ctlHeaderControl*>(&part) ||
           dynamic_cast<const RichListBox::SuperListBox*>(&part) || part.objectName() == QLatin1String("ctlDummy1") ||
           part.objectName() == QLatin1String("lblHideDocLoad");
}

bool listedAsAPanel(const QWidget& part) {
    const forms::ShownWindow one = forms::shownWindowOf(part);
    const auto& shown = forms::windowsShown();
    return std::any_of(shown.begin(), shown.end(), [&](const forms::ShownWindow& listed) { return listed.panel && listed.name == one.name; });
}

// In a transcription and in each review the demo's reviewers work (devserver/seed/DemoUsers.h),
// whose review controls show in the header's place.
class MainWindowPanels : public roadtest::MainWindowRoad, public ::testing::WithParamInterface<const char*> {};

TEST_P(MainWindowPanels, EveryPartButTheWindowsOwnIsOnTheListOfWindowsAsAPanelWhenItShows) {
    role = QLatin1String(GetParam());
    // A copy-to list, whose names show under the header.
    definitions.replace(roadtest::field("11", "MRN:"), roadtest::field("11", "MRN:") + roadtest::field("50", "CC:", "14"));
    for (const auto& [kind, value] : {std::pair{"1", "Ruth Adler"}, {"2", "Adler, Ruth"}, {"3", "1"}})
        headerValues += QByteArray("<fieldValuePair><fieldTypeID>50</fieldTypeID><ccSubFieldType>") + kind + "</ccSubFieldType><value>" +
                        value + "</value></fieldValuePair>";
    openDictation();
    if (HasFatalFailure() || IsSkipped()) return;
    QStringList panels;
    for (QWidget* part : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (part->isWindow() || fixedPart(*part)) continue;
        const bool wasShown = part->isVisible();
        part->show();
        QCoreApplication::processEvents();
        const QString name = forms::shownWindowOf(*part).name;
        panels << name;
        EXPECT_TRUE(listedAsAPanel(*part)) << name.toStdString() << " (" << part->metaObject()->className()
                                           << ") shows in the main window and is not on the program's list of windows as a "
                                              "panel: mark it with forms::isAPanel where it is made (the main window's own in "
                                              "frmContainer::CreatePanels, editor/mainwindow/ContainerPanels.cpp)";
        if (!wasShown) part->hide();
    }
    // A panel the list names by its class (a toolkit's, or one of the program's namespaces)
    // showed before it had a name of its own, and no road's row can name it.
    for (const forms::ShownWindow& listed : forms::windowsShown()) {
        const bool byItsClass = listed.name.contains(QLatin1String("::")) || (listed.name.size() > 1 && listed.name[0] == u'Q' && listed.name[1].isUpper());
        EXPECT_FALSE(listed.panel && byItsClass) << "a panel entered the program's list of windows as " << listed.name.toStdString()
                                                 << ", with no name of its own: name it before it shows";
    }
    // The transcription's copy-to names, each review's control.
    const QString expected = QLatin1String(role.isEmpty() ? "CurrentCCList" : role == QLatin1String("qa9") ? "ctlV9QAReview" : "ctlV10QAReview");
    for (const QString& shown : {QStringLiteral("AudioProgressControl"), expected})
        EXPECT_TRUE(panels.contains(shown)) << shown.toStdString() << " is not among " << panels.join(u' ').toStdString();
    endSession();
}

INSTANTIATE_TEST_SUITE_P(Sessions, MainWindowPanels, ::testing::Values("", "qa", "pending", "qa9"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(*info.param ? info.param : "transcriptionist"); });

}  // namespace
