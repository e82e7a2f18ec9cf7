/*
 * These tests check which forms count as loaded, for which component, and how forms are shown,
 * stacked and unloaded. Two made-up components share one thread: the fixture routes the platform's
 * question of who is running to a thread-local variable, and a ComponentScope switches it. A form
 * belongs to the component that was running when it was constructed, and the lists of loaded forms
 * and the modal state are kept apart by that. Unloading can be refused by a QueryUnload handler,
 * whether the request comes from the user, from a plain close, from endSession or from SIGTERM.
 */
#include "platform/forms/Form.h"
#include "platform/forms/TerminationRequest.h"
#include "platform/runtime/tests/ErrorOf.h"
#include "platform/win/Components.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>
#include <utility>

#include <csignal>

namespace {

// Two components of the one thread, entered as the tracing module enters its contexts.
thread_local win::ComponentId t_running = nullptr;
// Only the addresses serve as identities. Both values are 0, but two distinct objects have
// distinct addresses, so the components differ.
const int stateTag = 0, editorTag = 0;
const win::ComponentId state = &stateTag;
const win::ComponentId editor = &editorTag;

// Both hooks are global to the process. SetUp keeps the ones it replaces and TearDown puts them
// back, so tests that run later do not ask this fixture's variable.
class LoadedForms : public ::testing::Test {
protected:
    void SetUp() override {
        m_source = win::setComponentSource([] { return t_running; });
        // The exchange hands back the component that was running before, which lets a scope return
        // to it at its end.
        m_entry = win::setComponentEntry([](win::ComponentId c) { return std::exchange(t_running, c); });
    }
    void TearDown() override {
        win::setComponentSource(m_source);
        win::setComponentEntry(m_entry);
    }
    win::ComponentSource m_source = nullptr;
    win::ComponentEntry m_entry = nullptr;
};

std::vector<QString> names(const std::vector<forms::Form*>& forms) {
    std::vector<QString> result;
    for (const forms::Form* form : forms) result.push_back(form->objectName());
    return result;
}

std::unique_ptr<forms::Form> newForm(win::ComponentId component, const QString& name) {
    // The scope covers the construction, where the form takes its component, and ends on return.
    // The form stays with that component afterwards.
    const win::ComponentScope scope(component);
    auto form = std::make_unique<forms::Form>();
    form->setObjectName(name);
    return form;
}

TEST_F(LoadedForms, EachComponentSeesItsOwnFormsInLoadOrder) {
    auto login = newForm(state, "frmLogin");
    // The editor's form is loaded between the two of the other component, so a single shared list
    // would show up in the names below.
    auto main = newForm(editor, "frmMain");
    auto queue = newForm(state, "frmQuillonClientManager");
    EXPECT_EQ(names(forms::loadedForms(state)), (std::vector<QString>{"frmLogin", "frmQuillonClientManager"}));
    EXPECT_EQ(names(forms::loadedForms(editor)), (std::vector<QString>{"frmMain"}));
    {
        const win::ComponentScope scope(state);
        // The lookup ignores case and sees just the running component's forms, so "frmMain" is not
        // found from here although it is loaded.
        EXPECT_EQ(forms::loadedForm("FRMLOGIN"), login.get());
        EXPECT_EQ(forms::loadedForm("frmMain"), nullptr);
    }

    // Unloading takes the form off the list but leaves the object alive, which is why it can be
    // shown again below. Destroying a form takes it off as well.
    EXPECT_TRUE(login->Unload());
    EXPECT_EQ(names(forms::loadedForms(state)), (std::vector<QString>{"frmQuillonClientManager"}));
    login->show();  // showing loads it again, at the end
    EXPECT_EQ(names(forms::loadedForms(state)), (std::vector<QString>{"frmQuillonClientManager", "frmLogin"}));
    queue.reset();
    EXPECT_EQ(names(forms::loadedForms(state)), (std::vector<QString>{"frmLogin"}));
}

TEST_F(LoadedForms, AModeslessFormCannotShowWhileItsComponentsModalFormIsUp) {
    auto dialog = newForm(state, "frmHoldNote");
    auto other = newForm(state, "frmPause");
    auto editorForm = newForm(editor, "frmMain");
    // Each start value is the opposite of what is expected or an impossible error number, so a
    // callback that never ran cannot pass.
    qint32 stateError = -1, editorError = -1;
    bool modalSeen = false, modalSeenByEditor = true;
    // exec blocks until the dialog ends, so the checks are queued beforehand and run inside its
    // event loop.
    QTimer::singleShot(0, [&] {
        {
            const win::ComponentScope scope(state);
            modalSeen = forms::modalFormShown();
        }
        {
            const win::ComponentScope scope(editor);
            modalSeenByEditor = forms::modalFormShown();
        }
        // Both forms are shown from the same place with different results: what decides is the
        // component that owns the form, not the caller. The one sharing the dialog's component
        // gets error 401, the other gets none.
        stateError = errorOf([&] { other->show(); });
        editorError = errorOf([&] { editorForm->show(); });
        // Without this call exec would not return and the test would hang.
        dialog->Unload();  // ends the modal loop
    });
    dialog->exec();
    EXPECT_TRUE(modalSeen);
    EXPECT_FALSE(modalSeenByEditor);
    EXPECT_EQ(stateError, 401);
    EXPECT_FALSE(other->isVisible());
    EXPECT_EQ(editorError, 0);
    EXPECT_TRUE(editorForm->isVisible());
    const win::ComponentScope scope(state);
    EXPECT_FALSE(forms::modalFormShown());
    EXPECT_EQ(errorOf([&] { other->show(); }), 0);
}

TEST_F(LoadedForms, UnloadModesAndCancel) {
    auto timer = newForm(state, "frmTimer");
    auto queue = newForm(state, "frmQuillonClientManager");
    std::vector<qint32> modes;
    bool refuse = true;
    win::ComponentId seenComponent = nullptr;
    // Each request is recorded with its mode and answered with the current value of refuse, so one
    // handler serves both halves of the test.
    QObject::connect(timer.get(), &forms::Form::QueryUnload, [&](bool& cancel, qint32 mode) {
        modes.push_back(mode);
        seenComponent = win::currentComponent();
        cancel = refuse;
    });
    int unloads = 0;
    QObject::connect(queue.get(), &forms::Form::Unloading, [&](bool&) { ++unloads; });
    timer->show();
    queue->show();

    QCloseEvent userClose;
    QSpontaneKeyEvent::setSpontaneous(&userClose);
    qApp->notify(timer.get(), &userClose);  // the window manager's close box (sendEvent would drop the mark)
    EXPECT_FALSE(userClose.isAccepted());
    timer->close();  // a close asked from outside
    EXPECT_FALSE(forms::endSession());
    // The three refused requests in turn: the user's close box gives 0, close() gives 3 and the
    // end of the session gives 2.
    EXPECT_EQ(modes, (std::vector<qint32>{0, 3, 2}));
    EXPECT_EQ(seenComponent, state);  // handlers run as the form's component
    EXPECT_TRUE(timer->isVisible());
    EXPECT_EQ(unloads, 0);  // a refusal leaves every form loaded
    EXPECT_EQ(forms::loadedForms(state).size(), 2u);

    // With the refusal lifted, the same call unloads both forms and returns true. The other form's
    // Unloading signal is raised exactly once.
    refuse = false;
    EXPECT_TRUE(forms::endSession());
    EXPECT_EQ(modes.back(), 2);
    EXPECT_EQ(unloads, 1);
    EXPECT_TRUE(forms::loadedForms(state).empty());
    EXPECT_FALSE(timer->isVisible());
}

// A logout or a task manager's kill sends SIGTERM: it must reach the forms as the session's
// end, and a form that refuses keeps the program alive to end it itself.
TEST_F(LoadedForms, ATerminationRequestIsTheSessionsEnd) {
    // This has to come before the first raise, since SIGTERM would otherwise end the test program
    // by default.
    forms::watchTerminationRequests();
    auto main = newForm(editor, "frmContainer");
    std::vector<qint32> modes;
    QObject::connect(main.get(), &forms::Form::QueryUnload, [&](bool& cancel, qint32 mode) {
        modes.push_back(mode);
        // The mode has already been added, so a size of 1 means the first request. That one is
        // refused and the second goes through.
        cancel = modes.size() == 1;  // the first is cancelled, to close on its own terms
    });
    main->show();
    const auto terminate = [&] {
        // The signal reaches the form by way of the event loop, not inside raise. Events are
        // therefore processed until the handler has added a mode, or for at most two seconds,
        // after which the checks below fail instead of the test hanging.
        const size_t before = modes.size();
        ASSERT_EQ(::raise(SIGTERM), 0);
        QElapsedTimer waited;
        waited.start();
        while (modes.size() == before && waited.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    terminate();
    EXPECT_EQ(modes, (std::vector<qint32>{2}));
    EXPECT_EQ(forms::loadedForms(editor).size(), 1u);
    terminate();
    EXPECT_EQ(modes, (std::vector<qint32>{2, 2}));
    EXPECT_TRUE(forms::loadedForms(editor).empty());
}

TEST_F(LoadedForms, ActiveControlAndTheTopMostOrder) {
    forms::Form form;
    forms::Control& name = form.Add("TextBox", "txtName");
    forms::Control& frame = form.Add("Frame", "fraOptions");
    // The box sits inside the frame. With the focus in it, ActiveControl must answer the box
    // itself and not the frame around it.
    forms::Control& inner = form.Add("TextBox", "txtInner", &frame);
    form.show();
    EXPECT_EQ(form.ActiveControl(), nullptr);
    name.widget()->setFocus();
    EXPECT_EQ(form.ActiveControl(), &name);
    inner.widget()->setFocus();
    EXPECT_EQ(form.ActiveControl(), &inner);

    forms::Form a, b, c;
    a.show();
    b.show();
    c.show();
    // zOrder lists the front form first and may hold others, such as the form made above, so just
    // these three are kept.
    const auto order = [&] {
        std::vector<forms::Form*> mine;
        for (forms::Form* f : forms::zOrder())
            if (f == &a || f == &b || f == &c) mine.push_back(f);
        return mine;
    };
    EXPECT_EQ(order(), (std::vector<forms::Form*>{&c, &b, &a}));
    a.setTopMost(true);
    // From c, b, a the change to a gives a, c, b. Showing c again may bring it no further than the
    // place behind a.
    c.show();  // an ordinary form stays below a top-most one
    EXPECT_EQ(order(), (std::vector<forms::Form*>{&a, &c, &b}));
    EXPECT_TRUE(a.isVisible());
    EXPECT_TRUE(a.isTopMost());
    b.setTopMost(true);
    b.setTopMost(false);  // to the front of the ordinary forms
    EXPECT_EQ(order(), (std::vector<forms::Form*>{&a, &b, &c}));
    EXPECT_FALSE(b.isTopMost());
}

}  // namespace
