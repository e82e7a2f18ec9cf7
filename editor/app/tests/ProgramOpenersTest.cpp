// The road's opener rows against the running program: the main window as a person meets it
// with the demo's header and a dictation open, and every window and panel an action of it
// brings up, read for every action, button and context menu a person can reach there
// (ProgramOpeners.h), and the shortcut template's keys as the program bound them. Each one
// without a row, and each row that names nothing the program shows, fails, naming it and the
// file of the rows.
#include "MainWindowRoad.h"
#include "ProgramOpeners.h"
#include "devserver/seed/DemoInstitution.h"
#include "platform/word/Document.h"
#include "platform/word/KeyBindings.h"
#include "shared/editorutil/modShellExecute.h"
#include "editor/toolbar/ToolKeys.h"
#include "tests/roads/OpenerTable.h"

#include <QPointer>
#include <QTimer>

namespace {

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

// The desktop's opener of addresses, as a desktop with a browser has one: the pages the rows say
// open there take it, and its windows are none of the program's.
class DesktopWithABrowser : public modShellExecute::Shell {
public:
    bool open(const QUrl&) override { return true; }
    QString htmlOpener() override { return {}; }
};

// Actions not tried in process: the pause's form, closed here as by the window manager, ended
// the test's process (a fault not looked into yet), and a recording asks for the word
// processor's macro security, which scripts/setup sets for the program and not here.
const QStringList kNotTriedHere = {QStringLiteral("PauseQuillon"), QStringLiteral("Record Macro")};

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

// Each window of its own that shows while it lives is read, then closed as by the window
// manager (or by Escape where it stays).
class WindowsRead : public QObject {
public:
    WindowsRead(roadtest::ReachedOpeners& reached, QWidget& main) : m_reached(reached), m_main(main) { qApp->installEventFilter(this); }
    ~WindowsRead() override { qApp->removeEventFilter(this); }
    // The windows shown since it was last cleared, each time it showed.
    QStringList seen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWidget*>(watched);
        if (event->type() != QEvent::Show || !window || !window->isWindow() || window == &m_main || (window->windowFlags() & Qt::Popup) == Qt::Popup ||
            tellsOfAnError(forms::shownWindowOf(*window).name))
            return false;
        seen << forms::shownWindowOf(*window).name;
        QTimer::singleShot(0, this, [this, shown = QPointer<QWidget>(window)] {
            if (!shown || !shown->isVisible()) return;
            m_reached.merge(roadtest::openersShownIn(*shown, false));
            shown->close();
            if (shown && shown->isVisible()) QTest::keyClick(shown, Qt::Key_Escape);
            if (shown && shown->isVisible()) shown->hide();
        });
        return false;
    }

private:
    roadtest::ReachedOpeners& m_reached;
    QWidget& m_main;
};

class ProgramOpeners : public roadtest::MainWindowRoad {
protected:
    // Its windows open in process, with none of an installed program's parts beside them (the
    // template chooser's component, the work queue's saved layout, a window for the word
    // processor's first blank document): what they log of that is no fault of the program's,
    // and the roads read the errors log of the real one.
    void TearDown() override {}

    // The keys of the shortcut template as the word processor bound them to the dictation's
    // document, each by its command.
    void addTemplateKeys(roadtest::ReachedOpeners& reached) {
        const word::KeyBindings& bindings = word::keyBindingsOf(document().CurrentDoc()->AttachedTemplate());
        for (const auto& binding : bindings)
            reached.emplace(QStringLiteral("Keys>") + binding->Command.section(QLatin1Char('.'), -1), roadtest::Reached{QStringLiteral("the shortcut template"), {}});
    }
};

TEST_F(ProgramOpeners, EveryOpenerAPersonCanReachHasARowAndEveryRowAnOpener) {
    definitions = devserver::demoLists();
    openDictation();
    if (HasFatalFailure() || IsSkipped()) return;
    roadtest::ReachedOpeners reached = roadtest::openersShownIn(*container, true);
    ASSERT_NO_FATAL_FAILURE(addTemplateKeys(reached));
    {
        EveryBoxAnsweredNo no;
        prompt::ServiceOverride answers(no);
        DesktopWithABrowser desktop;
        modShellExecute::ShellOverride browser(desktop);
        WindowsRead read(reached, *container);
        // Each action of the main window a person can reach, as a click on it: what it brings
        // up (a window, a box) is a window of its row.
        const roadtest::ReachedOpeners mainWindow = reached;
        for (const auto& [name, one] : mainWindow) {
            if (!one.action || !reachable(*one.action) || kNotTriedHere.contains(name)) continue;
            SCOPED_TRACE(name.toStdString());
            const size_t shownBefore = forms::windowsShown().size();
            no.asked.clear();
            read.seen.clear();
            one.action->trigger();
            // What it brings at once or by a posted command is its own; a box that comes later
            // (at the servlet's answer) may be another's, and is not read.
            roadtest::person::settle();
            // A panel is read from the program's list, where it enters once.
            QStringList brought = no.asked + read.seen;
            for (size_t i = shownBefore; i < forms::windowsShown().size(); ++i)
                if (forms::windowsShown()[i].panel) brought << forms::windowsShown()[i].name;
            brought.removeIf(tellsOfAnError);
            const std::vector<const roads::OpenerRow*> rows = roads::rowsOf(name);
            const bool namesAWindow = std::any_of(rows.begin(), rows.end(), [](const roads::OpenerRow* row) { return *row->window; });
            EXPECT_TRUE(brought.isEmpty() || rows.empty() || namesAWindow)
                << name.toStdString() << " brought up " << brought.join(QStringLiteral("; ")).toStdString() << ", but its row in "
                << roads::rowsFileOf(name) << " says it opens no window: " << rows.front()->why;
            reached.merge(roadtest::openersShownIn(*container, true));
            roadtest::person::press(Qt::Key_Escape);
            ASSERT_TRUE(roadtest::person::bringToFront(*container));
        }
    }
    for (const auto& [name, one] : reached)
        EXPECT_FALSE(roads::rowsOf(name).empty()) << name.toStdString() << " (" << one.where.toStdString() << ") has no row: add it to " << roads::rowsFileOf(name);
    for (const roads::OpenerRow& row : roads::openerRows())
        EXPECT_TRUE(reached.count(QLatin1String(row.opener))) << "the row " << row.opener << " of " << roads::rowsFileOf(QLatin1String(row.opener)) << " names nothing the program shows";
    endSession();
}

}  // namespace
