// The state object's forms that are stretched from their 640 by 480 design to the screen:
// each comes up with every control it shows of some size and inside the window, as the
// screen's factors recorded at the session's start make them.
#include "WorkQueueFixture.h"

#include "platform/forms/Twips.h"
#include "shared/clientutil/ModScreenInfo.h"
#include "shared/trace/Context.h"
#include "state/location/frmWorkQueueLocation.h"
#include "state/settings/clsSettings.h"

#include <QGuiApplication>
#include <QScreen>
#include <functional>

namespace QNMTState::testing {

namespace {

class ScreenLayout : public WorkQueue {
protected:
    // Each control the form shows: its name and its rectangle in the form's client area.
    static std::vector<std::pair<QString, QRect>> shownControls(forms::Form& form) {
        std::vector<std::pair<QString, QRect>> shown;
        for (const auto& control : form.controls()) {
            QWidget* widget = control->widget();
            if (!widget || !widget->isVisibleTo(&form)) continue;
            shown.emplace_back(control->Name(), QRect(widget->mapTo(&form, QPoint(0, 0)), widget->size()));
        }
        return shown;
    }
    static void expectLaidOut(forms::Form& form, const char* which) {
        const auto shown = shownControls(form);
        EXPECT_FALSE(shown.empty()) << which;
        for (const auto& [name, rect] : shown) {
            EXPECT_GT(rect.width(), 0) << which << ' ' << name.toStdString();
            EXPECT_GT(rect.height(), 0) << which << ' ' << name.toStdString();
            // Some of the design's controls run past a 640-pixel window's edge: each begins on it.
            EXPECT_TRUE(form.rect().contains(rect.topLeft())) << which << ' ' << name.toStdString() << " lies outside the window: "
                                                              << rect.x() << ',' << rect.y() << " in " << form.width() << 'x'
                                                              << form.height();
        }
    }
};

}  // namespace

TEST_F(ScreenLayout, TheWorkQueueWindowIsStretchedToTheScreenInEveryMode) {
    const struct {
        WorkQueueModeType mode;
        const char* privileges;
        const char* which;
        double legendRight;  // where the legend's labels end in the design, in twips
    } cases[] = {
        {WorkQueueModeType::Normal, "256", "transcription", 9820},
        {WorkQueueModeType::Normal, "0", "the read-only queue", 5835},
        {WorkQueueModeType::PendingListReview, "0", "the pending list", 9820},
        {WorkQueueModeType::RDR, "0", "reviewed retrieval", 8145},
    };
    startSession();
    state->Options()->setManualWorkqueueRefresh(true);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    for (const auto& c : cases) {
        state->SetWorkQueueMode(c.mode);
        state->Options()->setLoginPrivileges(QLatin1String(c.privileges));
        frmQuillonClientManager form(*state);
        form.Form_Load();
        form.show();
        expectLaidOut(form, c.which);
        // The list keeps its design's share of the screen, as a 640 by 480 screen showed it.
        const QSize list = form.lvUtteranceIDControl.widget()->size();
        EXPECT_NEAR(list.width(), forms::toPixels(9240) * screen.width() / 640.0, 2) << c.which;
        EXPECT_NEAR(list.height(), forms::toPixels(4605) * screen.height() / 480.0, 2) << c.which;
        // The shortcut legend sits on the status bar along the window's bottom, below the list.
        forms::Control* legend = nullptr;
        for (forms::Control* frame : {&form.Frame1, &form.Frame2, &form.Frame3})
            if (frame->widget()->isVisibleTo(&form)) legend = frame;
        ASSERT_NE(legend, nullptr) << c.which;
        EXPECT_GE(legend->widget()->y(), form.lvUtteranceIDControl.widget()->geometry().bottom()) << c.which;
        EXPECT_EQ(legend->widget()->y(), form.StatusBar1.widget()->y()) << c.which;
        int labelsEnd = 0;
        for (const QWidget* label : legend->widget()->findChildren<QWidget*>()) labelsEnd = std::max(labelsEnd, label->geometry().right() + 1);
        EXPECT_NEAR(labelsEnd, forms::toPixels(c.legendRight) * screen.width() / 640.0, 2) << c.which << ": the labels are stretched";
        EXPECT_EQ(form.StatusBar1.widget()->geometry().bottom() + 1, form.height()) << c.which;
        form.Form_Unload();
    }
}

TEST_F(ScreenLayout, TheChangeLocationDialogComesUpLaidOut) {
    startSession();
    state->SetLocation();
    frmWorkQueueLocation* dialog = state->WorkQueueLocationForm();
    ASSERT_NE(dialog, nullptr);
    expectLaidOut(*dialog, "change location");
    dialog->cmdCancel_Click();
}

}  // namespace QNMTState::testing
