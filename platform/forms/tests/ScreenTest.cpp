/*
 * These tests cover the small services around a form: the free screen area, the place of the task
 * bar, the size of text, the bell and the clipboard. Sizes are in twips, 15 to the pixel. Text
 * metrics and the bell are replaced by objects that work for as long as they live, so the inner
 * blocks mark where fixed widths and counted beeps end.
 */
#include "platform/forms/Form.h"
#include "platform/forms/Screen.h"
#include "platform/bell/Bell.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

TEST(Screen, TheFreeAreaIsTheScreensAvailableAreaInTwips) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const forms::TwipsRect free = forms::screenFreeArea();
    EXPECT_DOUBLE_EQ(free.Left, available.left() * 15.0);
    EXPECT_DOUBLE_EQ(free.Width, available.width() * 15.0);
    EXPECT_DOUBLE_EQ(free.Height, available.height() * 15.0);
    EXPECT_GT(free.Height, 0);
}

TEST(Screen, TheTaskBarIsTheStripTheFreeAreaLeaves) {
    const QRect screen(0, 0, 1600, 1000);
    struct Case {
        QRect free;
        std::optional<QRect> bar;
    };
    // With two strips the wider one wins. In the last case 28 pixels are left at the top and 1000
    // - (28 + 932) = 40 at the bottom, so the bottom strip is the bar.
    const Case cases[] = {
        {screen, std::nullopt},
        {QRect(0, 0, 1600, 960), QRect(0, 960, 1600, 40)},    // bottom
        {QRect(0, 28, 1600, 972), QRect(0, 0, 1600, 28)},     // top
        {QRect(64, 0, 1536, 1000), QRect(0, 0, 64, 1000)},    // left
        {QRect(0, 0, 1550, 1000), QRect(1550, 0, 50, 1000)},  // right
        {QRect(0, 28, 1600, 932), QRect(0, 960, 1600, 40)},   // two panels: the wider one
    };
    for (const Case& c : cases) EXPECT_EQ(forms::taskBarBeside(screen, c.free), c.bar) << c.free.y() << "," << c.free.height();
}

TEST(Screen, TextSizesAreFixedInTestsAndFollowTheFontOtherwise) {
    forms::Form form;
    {
        const forms::FixedTextMetrics metrics(90, 195);
        EXPECT_DOUBLE_EQ(form.TextWidth("MM/dd/yyyyWWWW"), 14 * 90);
        EXPECT_DOUBLE_EQ(form.TextWidth("ab\r\nlonger"), 6 * 90);  // the widest line
        EXPECT_DOUBLE_EQ(form.TextHeight("H"), 195);
        EXPECT_DOUBLE_EQ(form.TextHeight("one\r\ntwo\nthree"), 3 * 195);
        EXPECT_DOUBLE_EQ(form.TextWidth(""), 0);
    }
    // The fixed metrics ended with the block, so the real font is measured again and a W is wider
    // than an i.
    EXPECT_GT(form.TextWidth("WWWW"), form.TextWidth("iiii"));
    EXPECT_GT(form.TextHeight("H"), 0);
}

TEST(Screen, TheBellAndTheClipboard) {
    {
        const forms::BeepRecorder bell;
        forms::Beep();
        forms::Beep();
        EXPECT_EQ(bell.count(), 2);
    }
    forms::clipboard::SetText("patient name");
    EXPECT_EQ(forms::clipboard::GetText(), "patient name");
    // The clipboard takes ownership of the data, so it is not deleted here. HTML is used to show
    // that Clear removes other formats and not just plain text.
    auto* data = new QMimeData;
    data->setHtml("<b>copied</b>");
    QGuiApplication::clipboard()->setMimeData(data);
    forms::clipboard::Clear();
    EXPECT_EQ(forms::clipboard::GetText(), "");
    // An emptied clipboard may answer null or an object without formats, and both are accepted.
    const QMimeData* left = QGuiApplication::clipboard()->mimeData();
    EXPECT_TRUE(!left || left->formats().isEmpty());
}

}  // namespace
