#include "platform/forms/StatusBar.h"
#include "platform/forms/ProgressBar.h"
#include "platform/forms/RepaintAlone.h"
#include "platform/runtime/tests/ErrorOf.h"

#include <QBackingStore>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QVBoxLayout>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

TEST(StatusBar, PanelsWithTextPictureWidthAndClicks) {
    forms::StatusBar bar;
    bar.resize(600, 20);
    forms::Panel& help = bar.panels().Add(0, "help", "Press F1 for help");
    forms::Panel& user = bar.panels().Add(0, "user", "mt01");
    forms::Panel& first = bar.panels().Add(1, "state");
    help.setWidth(4500);
    user.setWidth(1500);
    first.setWidth(300);
    EXPECT_EQ(first.Index(), 1);
    EXPECT_EQ(help.Index(), 2);
    EXPECT_EQ(&bar.panels().Item("user"), &user);
    EXPECT_EQ(help.widget()->geometry(), QRect(20, 0, 300, 20));  // after the 300-twip panel
    EXPECT_EQ(user.widget()->x(), 320);
    EXPECT_DOUBLE_EQ(help.Width(), 4500);

    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    first.setPicture(picture);
    first.setToolTipText("Online");
    EXPECT_FALSE(first.Picture().isNull());
    EXPECT_EQ(first.ToolTipText(), "Online");
    help.setText("Ready");
    EXPECT_EQ(help.Text(), "Ready");

    std::vector<QString> clicked;
    QObject::connect(&bar, &forms::StatusBar::PanelClick, [&](forms::Panel& panel) { clicked.push_back(panel.Key()); });
    bar.show();
    QTest::mouseClick(help.widget(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(user.widget()->findChildren<QLabel*>().back(), Qt::LeftButton, {}, QPoint(2, 2));  // on the text
    EXPECT_EQ(clicked, (std::vector<QString>{"help", "user"}));

    first.setVisible(false);
    EXPECT_FALSE(first.widget()->isVisible());
    EXPECT_EQ(help.widget()->x(), 0) << "a hidden panel takes no room";
    first.setVisible(true);
    EXPECT_EQ(help.widget()->x(), 20);

    EXPECT_EQ(errorOf([&] { bar.panels().Add(0, "help"); }), 35602);
    EXPECT_EQ(errorOf([&] { bar.panels().Item(4); }), 35600);
    EXPECT_EQ(errorOf([&] { bar.panels().Item("clock"); }), 35601);
    bar.panels().Remove(1);
    EXPECT_EQ(help.widget()->x(), 0);  // the others move up
    bar.panels().Clear();
    EXPECT_EQ(bar.panels().Count(), 0);
}

// Widths that add up to more than the bar, and a last panel narrower than its picture and
// word: the last panel shows whole at the bar's right edge, the panel before it gives the room.
TEST(StatusBar, TheLastPanelShowsWholeInsideTheBar) {
    forms::StatusBar bar;
    bar.resize(600, 20);
    forms::Panel& status = bar.panels().Add(0, "status", "Ready");
    forms::Panel& instructions = bar.panels().Add(0, "instructions");
    forms::Panel& icon = bar.panels().Add(0, "icon");
    status.setWidth(6000);        // 400 px
    instructions.setWidth(3000);  // 200 px: 600 already
    QPixmap picture(16, 16);
    picture.fill(Qt::blue);
    icon.setPicture(picture);
    icon.setText("NEW!");
    icon.setWidth(300);  // 20 px
    bar.show();
    const QRect last = icon.widget()->geometry();
    EXPECT_EQ(last.right(), bar.width() - 1) << "the last panel ends at the bar's edge";
    EXPECT_GE(last.width(), icon.widget()->sizeHint().width()) << "the picture and the word show whole";
    EXPECT_EQ(instructions.widget()->geometry().right() + 1, last.left());
    EXPECT_EQ(status.widget()->width(), 400) << "the nearest panel gives the room";
    EXPECT_DOUBLE_EQ(icon.Width(), 300) << "the panel keeps the width it was given";
}

// A line of keys a little wider than its panel shows whole in a smaller font; a text far too
// wide for any readable font is cut, and its tool tip holds it whole; a short one keeps the bar's font.
TEST(StatusBar, ATextWiderThanItsPanelShowsWholeInASmallerFont) {
    forms::StatusBar bar;
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    bar.setFont(font);
    bar.resize(1200, 20);
    forms::Panel& status = bar.panels().Add(0, "status");
    status.setWidth(0.78 * 18000);  // the main window's first panel on a screen 1200 pixels wide
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    QLabel* text = status.widget()->findChildren<QLabel*>().back();
    const QString line = QStringLiteral("Alt-E: Main Header.  Alt-Shift-\\: Add Error In Grid Only. Alt-Shift-C: Add Comment to "
                                        "Last Error.  Alt-Shift-]: Highlight Next Error. Alt-Shift-[: Highlight Previous Error. ");
    ASSERT_GT(QFontMetrics(font).horizontalAdvance(line), text->contentsRect().width()) << "the line fits the panel anyway";
    status.setText(line);
    EXPECT_LE(QFontMetrics(text->font()).horizontalAdvance(line), text->contentsRect().width());
    EXPECT_TRUE(text->font().bold());
    EXPECT_EQ(text->toolTip(), QString());

    status.setText(line + line + line);
    EXPECT_EQ(text->toolTip(), line + line + line);
    status.setText("Ready");
    EXPECT_DOUBLE_EQ(text->font().pointSizeF(), 8.25);
    EXPECT_EQ(text->toolTip(), QString());
}

// Counts the paints it gets: a document laid out afresh, waiting for the window's next paint.
class Pending : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

QImage shown(QWidget& window, const QWidget& part) {
    const auto* image = static_cast<const QImage*>(window.backingStore()->paintDevice());
    return image->copy(QRect(part.mapTo(&window, QPoint()), part.size()));
}

// A window of `part` below a document that waits for the window's next paint.
class BelowAPendingDocument {
public:
    explicit BelowAPendingDocument(QWidget* part) : m_part(*part) {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(document, 1);
        layout->addWidget(part);
        window.resize(500, 300);
        window.show();
    }
    // What `change` does to the part shows before the event loop runs, with none of the
    // document's paints.
    void expectShownAlone(const std::function<void()>& change) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        ASSERT_EQ(window.backingStore()->paintDevice()->devType(), QInternal::Image);
        const QImage before = shown(window, m_part);
        document->update();
        const int painted = document->paints;
        change();
        EXPECT_NE(shown(window, m_part), before) << "not shown before the event loop runs";
        EXPECT_EQ(document->paints, painted);
    }

    QWidget window;
    Pending* document = new Pending;

private:
    QWidget& m_part;
};

TEST(StatusBar, ANewStatusShowsAtOnceWithoutThePaintsTheRestOfTheWindowAwaits) {
    auto* bar = new forms::StatusBar;
    bar->setFixedHeight(24);
    BelowAPendingDocument shows(bar);
    forms::Panel& status = bar->panels().Add(0, "status");
    status.setWidth(6000);
    shows.expectShownAlone([&] {
        status.setText("Setting up your next dictation...");
        forms::repaintAlone(*bar);
    });
    const int painted = shows.document->paints;
    bar->repaint();  // the window's repaint, for contrast: it paints what waited as well
    EXPECT_GT(shows.document->paints, painted);
}

// The bar's new value is shown at once, as a status is, and alone: the toolkit's own bar
// repaints its whole window for it.
TEST(ProgressBar, ANewValueShowsAtOnceWithoutThePaintsTheRestOfTheWindowAwaits) {
    auto* bar = new forms::ProgressBar;
    bar->setValue(80);
    BelowAPendingDocument shows(bar);
    shows.expectShownAlone([&] { bar->setValue(0); });
    shows.window.setUpdatesEnabled(false);  // a window that holds its paints meanwhile
    bar->setValue(50);
    shows.window.setUpdatesEnabled(true);
    EXPECT_TRUE(bar->updatesEnabled()) << "the bar's updates stayed off with its window's";
}

}  // namespace
