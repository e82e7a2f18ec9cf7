// The Help menu's service documents on the road: the user guide and the feature notes,
// picked from the toolbar's Help menu of the real window, go to the desktop's opener as the
// servlet's documentation addresses, and the servlet serves a PDF at each; on a desktop that
// opens nothing, the pick is logged and shows no box.
#include "HeaderRoad.h"
#include "PersonActions.h"

#include "devserver/seed/DemoSeed.h"
#include "devserver/tests/HttpCall.h"
#include "editor/toolbar/EditorToolbar.h"
#include "platform/keyboard/KeysWhereAimed.h"
#include "platform/windowsshown/WindowsShown.h"
#include "shared/editorutil/HelpWindow.h"
#include "shared/editorutil/modShellExecute.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QTest>
#include <optional>

namespace {

// The desktop's opener for web addresses, as a desktop session has one.
struct AddressOpener : modShellExecute::Shell {
    QList<QUrl> opened;
    bool open(const QUrl& address) override {
        opened << address;
        return true;
    }
    QString htmlOpener() override { return {}; }
};

// A desktop with no program for web addresses and no browser.
struct NoOpener : modShellExecute::Shell {
    bool open(const QUrl&) override { return false; }
    QString htmlOpener() override { return {}; }
};

class HelpPagesRoad : public roadtest::HeaderRoad {
protected:
    bool pickHelp(const QString& caption) {
        return roadtest::person::bringToFront(*container) &&
               roadtest::person::pickToolbarItem(container->QNctrl1(), QStringLiteral("Help"), caption);
    }
};

TEST_F(HelpPagesRoad, TheUserGuideAndTheFeatureNotesOpenTheServletsDocuments) {
    devserver::seedDocumentation(server->data());
    ASSERT_NO_FATAL_FAILURE(getTheDictation());
    if (IsSkipped()) return;
    AddressOpener opener;
    std::optional<modShellExecute::ShellOverride> desktopWithABrowser(std::in_place, opener);

    for (const auto& [caption, path, title] :
         {std::tuple{"Quillon MT User Guide", "/documentation/QuillonMT_USER_GUIDE_V100.pdf", "(Quillon MT User Guide)"},
          std::tuple{"Feature Notes", "/documentation/Feature_Notes_V100.pdf", "(Quillon MT Feature Notes)"}}) {
        opener.opened.clear();
        ASSERT_TRUE(pickHelp(caption)) << caption;
        ASSERT_EQ(opener.opened, QList<QUrl>{QUrl(server->baseUrl() + path)}) << caption << "\n"
                                                                               << detailLog().right(3000).toStdString();
        devserver::testing::HttpCall call;
        call.url = opener.opened.front().toString();
        call.get = true;
        const auto fetched = devserver::testing::perform(call);
        EXPECT_EQ(fetched.status, 200) << path;
        EXPECT_TRUE(fetched.headers.contains("application/pdf")) << path;
        EXPECT_TRUE(fetched.body.startsWith("%PDF-")) << path;
        EXPECT_TRUE(fetched.body.contains(title)) << path;
    }
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join("\n").toStdString();

    // Nothing on the desktop opens the address: the failure goes to the log, with no box.
    desktopWithABrowser.reset();
    NoOpener nothing;
    modShellExecute::ShellOverride desktop(nothing);
    expectError(2, QStringLiteral("^No association found\\.$"));
    expectError(2, QStringLiteral("^No browser was found to open "));
    ASSERT_TRUE(pickHelp("Quillon MT User Guide"));
    EXPECT_TRUE(waitFor([&] {
        return detailLog().contains("No browser was found to open " + server->baseUrl() +
                                    "/documentation/QuillonMT_USER_GUIDE_V100.pdf");
    })) << detailLog().right(3000).toStdString();
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join("\n").toStdString();
    EXPECT_TRUE(container->isVisible()) << "the session goes on";
}

// What a window or panel of the program's list of windows shown opens by F1 and by its Help
// button, as the help viewer was asked; -1 for nothing asked, and none for a window with no
// Help button.
struct HelpAsked {
    qint32 byKey = -1;
    std::optional<qint32> byButton;
};

QWidget* liveWindow(const forms::ShownWindow& shown) {
    for (QWidget* widget : QApplication::allWidgets()) {
        const forms::ShownWindow each = forms::shownWindowOf(*widget);
        if (widget->isVisible() && each.name == shown.name && each.title == shown.title && each.panel == shown.panel) return widget;
    }
    return nullptr;
}

HelpAsked helpOf(QWidget& window, const modHelpFile::RecordingHelpViewer& viewer) {
    HelpAsked asked;
    const auto lastAsked = [&](std::size_t before) { return viewer.requests().size() > before ? viewer.requests().back().context : -1; };
    QWidget* focus = QApplication::focusWidget();
    std::size_t before = viewer.requests().size();
    QTest::keyClick(focus && window.isAncestorOf(focus) ? focus : &window, Qt::Key_F1);
    asked.byKey = lastAsked(before);
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (button->isVisible() && button->text().remove(QLatin1Char('&')) == QLatin1String("Help")) {
            before = viewer.requests().size();
            button->click();
            asked.byButton = lastAsked(before);
            break;
        }
    return asked;
}

// Every window and panel of the program's own list of windows shown, as each is brought up by
// its key, opens by F1 and by its Help button alike the page the help set has about it: not
// only the contents, and not the editor window's, which is the main window's alone.
TEST_F(HelpPagesRoad, EveryWindowAndPanelShownOpensItsOwnPageByF1AndByItsHelpButton) {
    // The keyboard rule, which follows every window, keeps the list, as in the program.
    forms::installKeysWhereAimed();
    bindTheTemplatesKeys();
    ASSERT_NO_FATAL_FAILURE(getTheDictation());
    if (IsSkipped()) return;
    modHelpFile::installWindowHelp();
    modHelpFile::RecordingHelpViewer viewer;
    modHelpFile::HelpViewerOverride recording(viewer);
    const modHelpFile::HelpSet set = modHelpFile::HelpSet::read(modHelpFile::shippedHelpFile());
    const qint32 mainPage = set.contextNamed(QStringLiteral("frmContainer"));
    ASSERT_NE(mainPage, 0) << "the help set has no page for the main window";
    QStringList checked;
    const auto checkEveryWindowShown = [&] {
        for (const forms::ShownWindow& shown : forms::windowsShown()) {
            const QString name = shown.name + QLatin1Char('|') + shown.title;
            // A message box's page is by what it reads, where the help set has one.
            if (!shown.reads.isEmpty() || checked.contains(name)) continue;
            QWidget* window = liveWindow(shown);
            if (!window) continue;
            checked << name;
            const HelpAsked asked = helpOf(*window, viewer);
            EXPECT_GT(asked.byKey, 0) << name.toStdString() << ": F1 opened " << (asked.byKey < 0 ? "nothing" : "only the contents");
            if (asked.byButton) {
                EXPECT_EQ(*asked.byButton, asked.byKey) << name.toStdString() << ": its Help button opens another page";
            }
            if (shown.name != QLatin1String("frmContainer")) {
                EXPECT_NE(asked.byKey, mainPage) << name.toStdString() << ": F1 opened the editor window's page";
            }
            EXPECT_TRUE(QFileInfo::exists(set.pageFor(asked.byKey))) << name.toStdString() << ": its page is not shipped";
        }
    };
    // The main window, shown before the list was kept, opens the editor window's page.
    EXPECT_EQ(helpOf(*container, viewer).byKey, mainPage);
    for (const char* key : {"Alt+1", "Alt+Shift+E"}) {
        pressInDocument(key);
        QCoreApplication::processEvents();
        checkEveryWindowShown();
    }
    for (const char* panel : {"AudioProgressControl", "ctlHeaderSummary"})
        EXPECT_TRUE(std::any_of(checked.cbegin(), checked.cend(), [&](const QString& each) { return each.startsWith(QLatin1String(panel)); }))
            << panel << " was not brought up: " << checked.join(", ").toStdString();
}

}  // namespace
