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
#include "tests/roads/OpenerTable.h"

#include <QPointer>
#include <QTimer>

namespace {

// Every box answered by its way out (No, Cancel, OK), so that no action does its work.
class EveryBoxAnsweredNo : public prompt::Service {
public:
    qint32 messageBox(const QString&, qint32 style, const QString&) override {
        switch (style & 7) {
        case prompt::style::YesNo:
        case prompt::style::YesNoCancel: return prompt::answer::No;
        case prompt::style::OKCancel:
        case prompt::style::RetryCancel: return prompt::answer::Cancel;
        default: return prompt::answer::OK;
        }
    }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override { return std::nullopt; }
};

// Each window of its own that shows while it lives is read, then closed as by the window
// manager (or by Escape where it stays).
class WindowsRead : public QObject {
public:
    WindowsRead(roadtest::ReachedOpeners& reached, QWidget& main) : m_reached(reached), m_main(main) { qApp->installEventFilter(this); }
    ~WindowsRead() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWidget*>(watched);
        if (event->type() != QEvent::Show || !window || !window->isWindow() || window == &m_main || (window->windowFlags() & Qt::Popup) == Qt::Popup)
            return false;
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
        WindowsRead read(reached, *container);
        // Each action of the main window whose row names a window, as a click on it.
        const roadtest::ReachedOpeners mainWindow = reached;
        for (const auto& [name, one] : mainWindow)
            for (const roads::OpenerRow* row : roads::rowsOf(name)) {
                if (!*row->window || !one.action) continue;
                SCOPED_TRACE(name.toStdString());
                const size_t shownBefore = forms::windowsShown().size();
                one.action->trigger();
                // A window comes at once or from a queued command; a box is the prompt service's.
                waitFor([&] { return forms::windowsShown().size() > shownBefore; }, 1000);
                roadtest::person::settle();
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
