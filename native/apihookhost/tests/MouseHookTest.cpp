#include "shared/clientutil/tests/ComponentFixture.h"
#include "platform/com/Factory.h"
#include "platform/win/Machine.h"
#include "native/apihookhost/clsMouseHook.h"
#include "shared/trace/modAppTrace.h"

#include <QApplication>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QWheelEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using Records = std::vector<std::pair<std::string, std::string>>;

// A state-program window on the offscreen screen and a component whose logs are open.
class MouseHook : public ::testing::Test {
protected:
    MouseHook() {
        component.context().appTrace().logFolder = component.path();  // where the session statistics lie
        window.setGeometry(300, 200, 500, 400);
        window.show();
    }

    // One mouse event as the window system delivers it, at a screen position.
    void send(QEvent::Type type, Qt::MouseButton button, QPoint screen = {512, 384}) {
        const QPointF local = window.mapFromGlobal(QPointF(screen));
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, local, QPointF(screen), button, held, Qt::NoModifier);
        event.setTimestamp(++stamp);
        QApplication::sendEvent(&window, &event);
    }
    void click(Qt::MouseButton button, QPoint screen = {512, 384}) {
        send(QEvent::MouseButtonPress, button, screen);
        send(QEvent::MouseButtonRelease, button, screen);
    }

    QString productivityLog(const QString& dictation = "NoDictationLoaded") const {
        return component.folder().file("detail_" + dictation + ".log");
    }
    // (type, text) of each record of a productivity log.
    Records records(const QString& dictation = "NoDictationLoaded") const {
        Records out;
        QFile file(productivityLog(dictation));
        if (!file.open(QIODevice::ReadOnly)) return out;
        for (const QString& line : QString::fromUtf8(file.readAll()).split("\r\n", Qt::SkipEmptyParts)) {
            const QStringList fields = line.split('\t');
            if (fields.size() == 3) out.emplace_back(fields[1].toStdString(), fields[2].toStdString());
        }
        return out;
    }

    clientutiltest::ComponentFixture component;
    QWidget window;
    quint64 stamp = 0;
    win::DebugOutputCapture debugOutput;
};

TEST_F(MouseHook, LeftAndRightClicksGiveTheirPressAndReleaseRecords) {
    for (const bool logHooks : {false, true}) {
        QFile::remove(productivityLog());
        debugOutput.clear();
        {
            clsMouseHook hook;
            bool log = logHooks;
            hook.SetHook(log);
            click(Qt::LeftButton);
            click(Qt::RightButton, {600, 450});
        }
        EXPECT_EQ(records(), (Records{{"49", "1|0|512|384"},
                                      {"51", "1|0|512|384"},
                                      {"50", "1|0|600|450"},
                                      {"52", "1|0|600|450"}}))
            << "log hooks " << logHooks;
        EXPECT_EQ(debugOutput.lines().filter("RecordMouseClicks\t").size(), logHooks ? 4 : 0);
    }
}

TEST_F(MouseHook, DoubleClicksMiddleButtonMovesAndTheWheelAreNotClicks) {
    clsMouseHook hook;
    bool log = false;
    hook.SetHook(log);
    // A double click: press, release, the double-click message, release.
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::LeftButton);
    send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::LeftButton);
    click(Qt::MiddleButton);
    send(QEvent::MouseButtonDblClick, Qt::MiddleButton);
    send(QEvent::MouseButtonDblClick, Qt::RightButton);
    send(QEvent::MouseMove, Qt::NoButton, {520, 390});
    QWheelEvent wheel(window.mapFromGlobal(QPointF(520, 390)), QPointF(520, 390), {}, {0, 120}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&window, &wheel);
    EXPECT_EQ(records(), (Records{{"49", "1|0|512|384"}, {"51", "1|0|512|384"}, {"51", "1|0|512|384"}}));
}

TEST_F(MouseHook, ClicksFollowTheDictationOnlyThroughResetLogFile) {
    {
        clsMouseHook notHooked;
        notHooked.ResetLogFile();  // nothing to point anywhere
    }
    clsMouseHook hook;
    bool log = false;
    hook.SetHook(log);
    modAppTrace::WriteSessionStat(SESSION_STAT_TYPE::statCurrentDictation, "88");
    click(Qt::LeftButton);  // still the file current at SetHook
    hook.ResetLogFile();
    click(Qt::RightButton);
    EXPECT_EQ(records(), (Records{{"49", "1|0|512|384"}, {"51", "1|0|512|384"}}));
    EXPECT_EQ(records("88"), (Records{{"50", "1|0|512|384"}, {"52", "1|0|512|384"}}));
}

TEST_F(MouseHook, DestructionRemovesTheHookOrOnlySaysThereWasNone) {
    const QString notInitialized =
        "clsMouseHook.Terminate: objHook and objHookList are not initialized. Exiting sub without doing anything.";
    { clsMouseHook neverHooked; }
    EXPECT_TRUE(component.log().contains("clsMouseHook.Class_Terminate: Entering sub."));
    EXPECT_TRUE(component.log().contains(notInitialized));

    component.clearLog();
    {
        clsMouseHook hook;
        bool log = false;
        hook.SetHook(log);
    }
    click(Qt::LeftButton);
    EXPECT_TRUE(component.log().contains("clsMouseHook.Class_Terminate: Entering sub."));
    EXPECT_FALSE(component.log().contains(notInitialized));
    EXPECT_TRUE(records().empty());
}

TEST_F(MouseHook, AHookLibraryThatCannotBeCreatedIsReRaisedWithTheLocation) {
    com::unregisterClass(QLatin1String(ApiHookHost::kHookListProgId));
    {
        clsMouseHook hook;
        bool log = false;
        try {
            hook.SetHook(log);
            ADD_FAILURE() << "SetHook succeeded without the hook library";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), rt::err::CannotCreateObject);
            EXPECT_TRUE(e.description().contains(
                QRegularExpression("\r\nRaised at line \\d+ in QNMTStateExeV10\\.clsMouseHook\\.SetHook$")))
                << e.description().toStdString();
        }
    }
    com::registerClass(QLatin1String(ApiHookHost::kHookListProgId), QLatin1String(ApiHookHost::kHookListClassId),
                       [] { return std::make_shared<ApiHookHost::HookList>(); });
    click(Qt::LeftButton);
    EXPECT_TRUE(records().empty());
    EXPECT_TRUE(component.log().contains("objHook and objHookList are not initialized."));
}

}  // namespace
