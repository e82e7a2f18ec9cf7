// The Help menu's service documents on the road: the user guide and the feature notes,
// picked from the toolbar's Help menu of the real window, go to the desktop's opener as the
// servlet's documentation addresses, and the servlet serves a PDF at each; on a desktop that
// opens nothing, the pick is logged and shows no box.
#include "HeaderRoad.h"
#include "PersonActions.h"

#include "devserver/seed/DemoSeed.h"
#include "devserver/tests/HttpCall.h"
#include "editor/toolbar/QNctrl.h"
#include "shared/editorutil/modShellExecute.h"

#include <QDesktopServices>

namespace {

// The desktop's opener for web addresses, as a desktop session installs one.
class AddressOpener : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& address) { opened << address; }
};

// A desktop with no program for web addresses and no browser.
struct NoOpener : modShellExecute::Shell {
    bool open(const QUrl&) override { return false; }
    QString htmlOpener() override { return {}; }
};

class HelpPagesRoad : public roadtest::HeaderRoad {
protected:
    ~HelpPagesRoad() override {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }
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
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &opener, "open");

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
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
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

}  // namespace

#include "HelpPagesRoadTest.moc"
