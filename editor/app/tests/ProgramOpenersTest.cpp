// The road's opener rows against the running program: the main window as a person meets it
// with the demo's header and a dictation open, in a transcription and in each review the
// demo's reviewers work, and every window and panel an action, and then a button, brings up,
// read for every action, button and context menu a person can reach there (ProgramOpeners.h),
// and the shortcut template's keys as the program bound them. Each one without a row, and each
// row that names nothing any of the sessions shows, fails, naming it and the file of the rows.
#include "MainWindowRoad.h"
#include "ProgramOpeners.h"
#include "devserver/seed/DemoInstitution.h"
#include "platform/win/PostsPending.h"
#include "platform/word/Document.h"
#include "platform/word/KeyBindings.h"
#include "shared/editorutil/modShellExecute.h"
#include "editor/toolbar/ToolKeys.h"
#include "tests/roads/OpenerTable.h"

#include <QPointer>
#include <QTimer>
#include <deque>
#include <set>

namespace {

// The sessions walked, by the demo role that logs in (devserver/seed/DemoUsers.h): the
// transcriptionist's, the MT review's and the pending list's in the version 10 grids, the QA
// review's in the version 9 grid.
const char* const kSessions[] = {"", "qa", "pending", "qa9"};

// The desktop's opener of addresses, as a desktop with a browser has one: the pages the rows say
// open there take it, and its windows are none of the program's.
class DesktopWithABrowser : public modShellExecute::Shell {
public:
    bool open(const QUrl&) override { return true; }
    QString htmlOpener() override { return {}; }
};

// Every box answered by its way out (No, Cancel, OK), so that no action does its work; what
// each read is kept.
class EveryBoxAnsweredNo : public prompt::Service {
public:
    qint32 messageBox(const QString& text, qint32 style, const QString& title) override {
        // An error's box reads long: its error line says what it is.
        const QString error = text.section(QLatin1String("Error "), 1, 1).section(QLatin1Char('\n'), 0, 0);
        asked << QStringLiteral("the box \"%1\": %2").arg(title, error.isEmpty() ? text.left(80) : QStringLiteral("Error ") + error);
        switch (style & 7) {
        case prompt::style::YesNo:
        case prompt::style::YesNoCancel: return prompt::answer::No;
        case prompt::style::OKCancel:
        case prompt::style::RetryCancel: return prompt::answer::Cancel;
        default: return prompt::answer::OK;
        }
    }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override { return std::nullopt; }
    QStringList asked;
};

// An action a person can reach: shown, or a tool whose key runs it while hidden (ToolKeys.h).
bool reachable(const QAction& action) {
    if (action.isVisible()) return true;
    using namespace editor::toolbar;
    for (const ToolKey& key : kToolKeys)
        for (qint32 i = 0; i < kToolCount; ++i)
            if (kTools[i].id == key.tool && QLatin1String(kTools[i].name).trimmed() == action.objectName()) return true;
    return false;
}

// A box or window that tells of an error: the errors log's, which the roads read, no window of
// a row.
bool tellsOfAnError(const QString& brought) {
    return brought.contains(QLatin1String("\": Error ")) || brought == QLatin1String("frmLongError");
}

// A box that comes with the servlet's answer (the rows' windows that do, and Get Next's in a
// review with no other dictation): it may come during another action's walk, whose it is not.
bool comesWithAnAnswer(const QString& brought) {
    const QString text = brought.section(QLatin1String("\": "), 1);
    if (text.contains(QRegularExpression(QLatin1String(roads::kNoDictationsBox)))) return true;
    const std::vector<roads::WindowExit>& windows = roads::openedWindows();
    return std::any_of(windows.begin(), windows.end(), [&](const roads::WindowExit& window) {
        return window.comesWithAnAnswer && text.contains(QRegularExpression(QLatin1String(window.shows)));
    });
}

// A review's answer to a tool of another mode, in a box: the refusal the rows' RefusedInAReview
// and NotInThisMode windows read, which a review gives in place of the tool's own window.
bool refusedInThisMode(const QString& brought) {
    const QString text = brought.section(QLatin1String("\": "), 1);
    return QRegularExpression(QLatin1String(roads::openedWindow(QStringLiteral("NotInThisMode"))->shows)).match(text).hasMatch() ||
           text.startsWith(QLatin1String("This action ("));
}

// A way to a button a window or panel holds: the action that opens it, then the buttons clicked
// one after the other in it and in each window or panel the last click brought.
struct Route {
    QPointer<QAction> action;  // none: the first click is on a button the main window shows at once
    QString from;              // the action's row name
    QStringList clicks;
};
// A click not made here: pending the dictation leaves the session without one for every
// route after it (RoleRoadsTest pends by it).
const QStringList kNotClickedHere = {QStringLiteral("Button>frmHoldNote/OK")};
// Clicks deep enough for a window opened from a window opened from the main window's action.
constexpr qsizetype kDeepestRoute = 3;

// Each window of its own that shows while it lives is read and each of its buttons not met
// before is kept as a route to click; then the click the route walked names is made, and the
// window closed as by the window manager (or by Escape where it stays).
class WindowsRead : public QObject {
public:
    WindowsRead(roadtest::ReachedOpeners& reached, QWidget& main) : m_reached(reached), m_main(main) { qApp->installEventFilter(this); }
    ~WindowsRead() override { qApp->removeEventFilter(this); }
    // The windows shown since it was last cleared, each time it showed.
    QStringList seen;
    // The routes to the buttons met, not walked yet.
    std::deque<Route> routes;

    // From here the route's clicks are made as its windows come.
    void walking(const Route& route) {
        m_walked = route;
        m_walked.clicks.clear();
        m_toClick = route.clicks;
    }
    bool walkedWhole() const { return m_toClick.isEmpty(); }
    QString nextClick() const { return m_toClick.value(0); }
    // The buttons among the openers read, each a route one click beyond the one walked.
    void keepRoutesTo(const roadtest::ReachedOpeners& openers) {
        for (const auto& [name, one] : openers)
            if (one.button && m_walked.clicks.size() < kDeepestRoute &&
                !kNotClickedHere.contains(name) && m_met.insert(name).second)
                routes.push_back({m_walked.action, m_walked.from, m_walked.clicks + QStringList{name}});
    }
    // The route's next click, where the openers read hold it.
    void clickNext(const roadtest::ReachedOpeners& openers) {
        if (m_toClick.isEmpty()) return;
        const auto next = openers.find(m_toClick.front());
        if (next == openers.end() || !next->second.button) return;
        m_walked.clicks << m_toClick.takeFirst();
        QTest::mouseClick(next->second.button, Qt::LeftButton);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWidget*>(watched);
        if (event->type() != QEvent::Show || !window || !window->isWindow() || window == &m_main || (window->windowFlags() & Qt::Popup) == Qt::Popup ||
            tellsOfAnError(forms::shownWindowOf(*window).name))
            return false;
        seen << forms::shownWindowOf(*window).name;
        QTimer::singleShot(0, this, [this, shown = QPointer<QWidget>(window)] {
            if (!shown || !shown->isVisible()) return;
            const roadtest::ReachedOpeners here = roadtest::openersShownIn(*shown, false);
            m_reached.merge(roadtest::ReachedOpeners(here));
            keepRoutesTo(here);
            clickNext(here);
            if (shown && shown->isVisible()) roadtest::person::closeByItsCloseBox(*shown);
            if (shown && shown->isVisible()) QTest::keyClick(shown, Qt::Key_Escape);
            if (shown && shown->isVisible()) shown->hide();
        });
        return false;
    }

private:
    roadtest::ReachedOpeners& m_reached;
    QWidget& m_main;
    std::set<QString> m_met;
    Route m_walked;
    QStringList m_toClick;
};

// One session of a demo role, logged in, walked and ended within the one test that walks them
// all, so that a row any of them shows is held to what the program shows.
class SessionWalk : public roadtest::MainWindowRoad {
public:
    explicit SessionWalk(const char* demoRole) { role = QLatin1String(demoRole); }
    void TestBody() override {}
    // Its windows open in process, with none of an installed program's parts beside them (the
    // template chooser's component, the work queue's saved layout, a window for the word
    // processor's first blank document): what they log of that is no fault of the program's,
    // and the roads read the errors log of the real one.
    void TearDown() override {}

    void walk(roadtest::ReachedOpeners& all) {
        definitions = devserver::demoLists();
        openDictation();
        if (::testing::Test::HasFatalFailure() || ::testing::Test::IsSkipped()) return;
        // Record Macro in a demo, whose word processor does not trust access to its macros:
        // the steps to that setting, in a long box.
        forms.answerEvery(QStringLiteral("^Quillon MT$"), QStringLiteral("cannot record a macro"), [](QDialog&) { return QStringLiteral("cmdOK"); });
        roadtest::ReachedOpeners reached = roadtest::openersShownIn(*container, true);
        ASSERT_NO_FATAL_FAILURE(addTemplateKeys(reached));
        {
            prompt::ServiceOverride answers(m_no);
            DesktopWithABrowser desktop;
            modShellExecute::ShellOverride browser(desktop);
            WindowsRead read(reached, *container);
            // The main window's buttons first, as the session opens with them.
            read.keepRoutesTo(reached);
            ASSERT_NO_FATAL_FAILURE(walkTheRoutes(read, reached));
            // Each action of the main window a person can reach, as a click on it: what it
            // brings up (a window, a box) is a window of its row.
            const roadtest::ReachedOpeners mainWindow = reached;
            for (const auto& [name, one] : mainWindow) {
                if (!one.action || !reachable(*one.action)) continue;
                ASSERT_NO_FATAL_FAILURE(walkTo(read, {one.action, name, {}}, reached));
            }
            ASSERT_NO_FATAL_FAILURE(walkTheRoutes(read, reached));
        }
        all.merge(reached);
        endSession();
    }

private:
    // Each button met, clicked where its route leads.
    void walkTheRoutes(WindowsRead& read, roadtest::ReachedOpeners& reached) {
        while (!read.routes.empty()) {
            const Route route = read.routes.front();
            read.routes.pop_front();
            ASSERT_NO_FATAL_FAILURE(walkTo(read, route, reached));
        }
    }
    // The route walked: its action clicked and its buttons one after the other. What the action
    // brings at once or by the commands it posts is its own.
    void walkTo(WindowsRead& read, const Route& route, roadtest::ReachedOpeners& reached) {
        const std::string trace = (route.from + (route.clicks.isEmpty() ? QString() : QLatin1String(" > ") + route.clicks.join(QLatin1String(" > ")))).toStdString();
        SCOPED_TRACE(trace);
        if (!route.from.isEmpty() && !route.action) return;
        const size_t shownBefore = forms::windowsShown().size();
        m_no.asked.clear();
        read.seen.clear();
        read.walking(route);
        // From the report, as she clicked into it: a tool that works on the document runs
        // only once the keyboard is there.
        ASSERT_NO_FATAL_FAILURE(clickIntoDocument(QPoint(5, 5)));
        const quint64 postsBefore = win::postsMade();
        if (route.action) route.action->trigger();
        ranThePostsSince(postsBefore);
        // A panel is read from the program's list, where it enters once; its buttons are the
        // main window's, clicked there.
        QStringList brought = m_no.asked + read.seen;
        for (size_t i = shownBefore; i < forms::windowsShown().size(); ++i)
            if (forms::windowsShown()[i].panel) brought << forms::windowsShown()[i].name;
        // The main window's buttons, and those of a panel a click there brought.
        for (qsizetype click = 0; click < kDeepestRoute && !read.walkedWhole(); ++click) {
            const roadtest::ReachedOpeners shown = roadtest::openersShownIn(*container, true);
            read.keepRoutesTo(shown);
            read.clickNext(shown);
            ranThePostsSince(postsBefore);
        }
        read.keepRoutesTo(roadtest::openersShownIn(*container, true));
        // A window that comes with the servlet's answer is clicked in as it comes; a button of
        // the main window's own may be away, its place holding a review's panel.
        const auto next = reached.find(read.nextClick());
        const bool mainWindows = next != reached.end() && next->second.where == forms::shownWindowOf(*container).name;
        EXPECT_TRUE(read.walkedWhole() || mainWindows || waitFor([&] { return read.walkedWhole(); }, 20000))
            << "the route's click on " << read.nextClick().toStdString() << " found nothing to click";
        // A window the last click brought is read before she leaves.
        roadtest::person::settle();
        brought.removeIf(tellsOfAnError);
        brought.removeIf(comesWithAnAnswer);
        if (!role.isEmpty()) brought.removeIf(refusedInThisMode);
        if (route.clicks.isEmpty()) expectItsRowNamesAWindowIfItBroughtOne(route.from, brought);
        reached.merge(roadtest::openersShownIn(*container, true));
        roadtest::person::press(Qt::Key_Escape);
        // The pause's resume shows the main window again at a posted command.
        ASSERT_TRUE(waitFor([&] { return container->isVisible(); })) << "the main window stays hidden";
        ASSERT_TRUE(roadtest::person::bringToFront(*container));
    }
    // The commands posted since have run (or begun, where one opened a modal window).
    void ranThePostsSince(quint64 before) {
        EXPECT_TRUE(waitFor([&] { return !win::postsPending(before, win::postsMade()); }, 20000)) << "a posted command never ran";
    }
    void expectItsRowNamesAWindowIfItBroughtOne(const QString& name, const QStringList& brought) {
        const std::vector<const roads::OpenerRow*> rows = roads::rowsOf(name);
        const bool namesAWindow = std::any_of(rows.begin(), rows.end(), [](const roads::OpenerRow* row) { return *row->window; });
        EXPECT_TRUE(brought.isEmpty() || rows.empty() || namesAWindow)
            << name.toStdString() << " brought up " << brought.join(QStringLiteral("; ")).toStdString() << ", but its row in "
            << roads::rowsFileOf(name) << " says it opens no window: " << rows.front()->why;
    }
    // The keys of the shortcut template as the word processor bound them to the dictation's
    // document, each by its command.
    void addTemplateKeys(roadtest::ReachedOpeners& reached) {
        const word::KeyBindings& bindings = word::keyBindingsOf(document().CurrentDoc()->AttachedTemplate());
        for (const auto& binding : bindings)
            reached.emplace(QStringLiteral("Keys>") + binding->Command.section(QLatin1Char('.'), -1), roadtest::Reached{QStringLiteral("the shortcut template"), {}, {}});
    }

    EveryBoxAnsweredNo m_no;
};

TEST(ProgramOpeners, EveryOpenerAPersonCanReachHasARowAndEveryRowAnOpener) {
    roadtest::ReachedOpeners reached;
    for (const char* session : kSessions) {
        SCOPED_TRACE(*session ? session : "transcriptionist");
        SessionWalk(session).walk(reached);
        if (HasFatalFailure() || IsSkipped()) return;
    }
    for (const auto& [name, one] : reached)
        EXPECT_FALSE(roads::rowsOf(name).empty()) << name.toStdString() << " (" << one.where.toStdString() << ") has no row: add it to " << roads::rowsFileOf(name);
    for (const roads::OpenerRow& row : roads::openerRows())
        EXPECT_TRUE(reached.count(QLatin1String(row.opener))) << "the row " << row.opener << " of " << roads::rowsFileOf(QLatin1String(row.opener)) << " names nothing the program shows";
}

}  // namespace
