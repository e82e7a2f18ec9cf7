// The multi-line extender: one re-fit per burst of resizes, from the control's own origin.
#include "InputFakes.h"
#include "dialogarea/inputcontrols/ctlMultiLineTextBox.h"
#include "platform/win/Timers.h"

#include <QKeyEvent>
#include <QCoreApplication>

namespace inputtest {
namespace {

// Runs the multi-line extender on a shown host widget while a test clock stands in for real time.
// Posted events deliver the resizes, and advancing the clock lets the extender's timer run out.
// Re-fits are counted by their lines in the detail log.
class ExtenderTest : public InputTest {
protected:
    QString detail() const { return QString::fromUtf8(readApp("Logs/detail.log")); }
    ExtenderTest() { host.show(); }
    win::TimerOverride clock;
    QWidget host;
};

TEST_F(ExtenderTest, SeveralResizesOneRefitAtTheControlsOrigin) {
    ctlMultiLineTextBox ext(&host);
    ext.Init();
    ext.show();
    ext.move(400, 300);
    // Lets the work started by showing and moving finish first, so the count below is a clean
    // baseline for the burst.
    QCoreApplication::sendPostedEvents();
    clock.advance(100);
    const qsizetype before = detail().count("Resizing textbox");
    ext.resize(200, 80);
    ext.resize(220, 90);
    ext.resize(240, 100);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(ext.Timer1().Enabled());
    clock.advance(100);
    EXPECT_FALSE(ext.Timer1().Enabled());
    // The box starts at 0, 0 though the extender sits at 400, 300, and it takes the last of the
    // three sizes.
    EXPECT_EQ(ext.TextBox().geometry(), QRect(0, 0, 240, 100));
    EXPECT_EQ(detail().count("Resizing textbox"), before + 1);
    clock.advance(500);
    EXPECT_EQ(detail().count("Resizing textbox"), before + 1);
}

TEST_F(ExtenderTest, ResizeBeforeInitOnlyTraces) {
    ctlMultiLineTextBox ext(&host);
    ext.show();
    ext.resize(300, 120);
    QCoreApplication::sendPostedEvents();
    // The timer starts even without Init; when it runs out, it only logs and stops.
    EXPECT_TRUE(ext.Timer1().Enabled());
    clock.advance(100);
    EXPECT_FALSE(ext.Timer1().Enabled());
    EXPECT_TRUE(detail().contains("Textbox is uninitialized"));
    EXPECT_THROW(ext.TextBox(), rt::Error);
}

TEST_F(ExtenderTest, ForwardsKeysAndHides) {
    ctlMultiLineTextBox ext(&host);
    ext.Init();
    QStringList seen;
    auto down = ext.KeyDown.subscribe([&](forms::TextArea& box, qint16& key, qint16& shift) {
        // The comparison prints as 1 when the event passes the extender's own box.
        seen << QStringLiteral("down %1 %2 %3").arg(&box == &ext.TextBox()).arg(key).arg(shift);
    });
    auto up = ext.KeyUp.subscribe([&](forms::TextArea&, qint16& key, qint16& shift) { seen << QStringLiteral("up %1 %2").arg(key).arg(shift); });
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, "A");
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::ShiftModifier, "A");
    QCoreApplication::sendEvent(&ext.TextBox(), &press);
    QCoreApplication::sendEvent(&ext.TextBox(), &release);
    EXPECT_EQ(seen, (QStringList{"down 1 65 1", "up 65 1"}));

    ext.Display(true);
    EXPECT_TRUE(ext.isVisible());
    ext.Display(false);
    EXPECT_FALSE(ext.isVisibleTo(&host));
    // Asked relative to the extender, this shows the box itself was hidden, not just its parent.
    EXPECT_FALSE(ext.TextBox().isVisibleTo(&ext));
}

}  // namespace
}  // namespace inputtest
