// The document's amendment dialog as the editor binds it, by direct calls against the
// development servlet (an integration test: no person's key or click): the addendum search
// goes through the real state object and its answer fills the form; the institution's
// setting and the amended record reach the state object.
#include "state/core/tests/SessionFixture.h"

#include "devserver/store/DataFolder.h"
#include "editor/addendum/frmAddendum.h"
#include "editor/document/tests/DocumentFixture.h"
#include "editor/links/AmendmentLink.h"
#include "platform/forms/Grid.h"
#include "state/settings/clsConsoleSettings.h"
#include "state/workqueue/clsAmendedDictation.h"

#include <QAbstractButton>
#include <functional>

namespace QNMTState::testing {
namespace {

struct ScriptedHost : FakeHost {
    std::function<void(forms::Form&)> whileShown;
    void ShowFormModally(forms::Form& form) override {
        form.show();
        if (whileShown) whileShown(form);
    }
};

class AmendmentIntegration : public Session {
protected:
    AmendmentIntegration() {
        initWithBatchLogin();
        tick(3);
        state->InitializeOptions();
        state->SetCurrentLocation(QStringLiteral("Alpha"));
        state->CurrentDownloadCollection();
    }
    ScriptedHost host;
    FakeSettings settings;
};

TEST_F(AmendmentIntegration, TheSearchGoesThroughTheStateObjectAndItsAnswerFillsTheForm) {
    devserver::DataFolder::writePrivateFile(
        server->data().path("answers/421.xml"),
        "<InfoResponse><WorkQueueItem><linkStatus>0</linkStatus><utteranceID>4800</utteranceID><version>2</version>"
        "</WorkQueueItem></InfoResponse>");
    editor::AmendmentLink link(*state, host, settings);
    qint32 rows = 0;
    host.whileShown = [&](forms::Form& form) {
        auto& search = dynamic_cast<addendum::frmAddendum&>(form);
        EXPECT_TRUE(runTransfersUntil([&] { return search.Initialized(); })) << servletRequests().join(' ').toStdString();
        rows = search.flexTranscriptions().Rows() - search.flexTranscriptions().FixedRows();
        search.control("cmdCancel").as<QAbstractButton>()->click();
    };
    const editor::AmendmentChoice chosen = link.ShowAddendumForm("3", "M-1", "500");
    EXPECT_EQ(chosen.action, 0);
    EXPECT_EQ(rows, 1);
    const auto entries = server->log().entries();
    const auto search = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.requestNumber == 421; });
    ASSERT_NE(search, entries.end());
    EXPECT_TRUE(search->fieldNames().contains("medicalRecordNumber"));
}

TEST_F(AmendmentIntegration, TheInstitutionSettingAndTheAmendedRecordReachTheStateObject) {
    editor::AmendmentLink link(*state, host, settings);
    const auto console = state->AppConsoleSettings();
    ASSERT_TRUE(console);
    console->setDisableAmendment(true);
    EXPECT_TRUE(link.DisableAmendment());
    console->setDisableAmendment(false);
    EXPECT_FALSE(link.DisableAmendment());

    // Made by identifier and handed over: with no dictation being edited the state object refuses it.
    AmendedDictationRegistration registration(state->context(), [] { return QStringLiteral("1"); });
    editor::AmendmentChoice chosen;
    chosen.selectedDictationID = "4800";
    chosen.documentVersion = "2";
    try {
        link.PrepareAmendedDictation(chosen);
        ADD_FAILURE() << "no error";
    } catch (const rt::Error& error) {
        EXPECT_EQ(error.number(), 91) << error.description().toStdString();
    }
}

}  // namespace
}  // namespace QNMTState::testing
