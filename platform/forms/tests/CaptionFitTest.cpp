// Captions laid out in twips for a narrower font are shown whole at the font they show.
#include "platform/forms/Form.h"
#include "platform/forms/Twips.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The alignment is applied only to controls that are a QLabel. The button and the check box leave
// it empty and so fall to the last branch of the test, where the left edge has to stay.
struct Caption {
    const char* type;
    const char* text;
    Qt::Alignment alignment;  // of a label
};

// The width the caption's text takes in the widget, mnemonics shown as underlines.
int textWidth(const QWidget& widget, const QString& text) { return widget.fontMetrics().size(Qt::TextShowMnemonic, text).width(); }

TEST(CaptionFit, ACaptionLongerThanItsBoxGrowsAwayFromTheSideItIsAlignedTo) {
    const Caption cases[] = {
        {"Label", "PendingReasonEnabledForPendingListReview", Qt::AlignLeft},
        {"Label", "Medical Record Num", Qt::AlignRight | Qt::AlignVCenter},
        {"Label", "Options marked with * take effect at once", Qt::AlignCenter},
        {"CommandButton", "&Reset to the defaults", {}},
        {"CheckBox", "Apply to all institutions", {}},
    };
    for (const Caption& c : cases) {
        SCOPED_TRACE(c.text);
        forms::Form form;
        forms::Control& control = form.Add(QLatin1String(c.type), QStringLiteral("ctl"));
        if (auto* label = control.as<QLabel>()) label->setAlignment(c.alignment);
        control.setText(QLatin1String(c.text));
        // At 15 twips to the pixel this box is 40 pixels wide and 17 high, starting at x 200, so
        // each caption has to push it wider.
        control.setGeometry(3000, 600, 600, 255);  // far too narrow for any of these
        form.show();
        QWidget& widget = *control.widget();
        // The box as the program asked for it, converted on its own, so the grown widget can be
        // compared with where it would have been.
        const QRect designed(forms::toPixels(3000), forms::toPixels(600), forms::toPixels(600), forms::toPixels(255));
        EXPECT_GE(widget.contentsRect().width(), textWidth(widget, control.Text())) << "the caption is cut";
        EXPECT_GE(widget.height(), designed.height());
        // The side the text is aligned to is the one that must not move: right-aligned text grows
        // to the left, centred text to both sides. The centre may be off by one pixel, since an
        // odd number of added pixels cannot be split evenly.
        if (c.alignment & Qt::AlignRight)
            EXPECT_EQ(widget.geometry().right(), designed.right());
        else if (c.alignment & Qt::AlignHCenter)
            EXPECT_NEAR(widget.geometry().center().x(), designed.center().x(), 1);
        else
            EXPECT_EQ(widget.x(), designed.x());
        EXPECT_DOUBLE_EQ(control.Width(), 600) << "the program still reads the width it set";
    }
}

TEST(CaptionFit, ACaptionThatFitsKeepsItsBoxAndALongerTextOrALargerFontGrowsItAgain) {
    forms::Form form;
    forms::Control& label = form.Add(QStringLiteral("Label"), QStringLiteral("lblName"));
    label.setGeometry(120, 120, 4000, 255);
    label.setText(QStringLiteral("Enter name:"));
    form.show();
    EXPECT_EQ(label.widget()->width(), forms::toPixels(4000));

    label.setText(QStringLiteral("Enter the name of the contact as the institution lists it:"));
    EXPECT_GE(label.widget()->contentsRect().width(), textWidth(*label.widget(), label.Text()));

    label.setText(QStringLiteral("Enter name and title:"));
    // font() gives a copy, so the widget changes only at setFont. Tripling pointSizeF relies on a
    // font sized in points, as Qt answers -1 for one sized in pixels.
    QFont large = label.widget()->font();
    large.setPointSizeF(large.pointSizeF() * 3);
    label.widget()->setFont(large);
    // Lets work that the font change may have left in the event queue run before the box is
    // measured.
    QCoreApplication::processEvents();
    EXPECT_GE(label.widget()->contentsRect().width(), textWidth(*label.widget(), label.Text()));
    EXPECT_GE(label.widget()->height(), label.widget()->fontMetrics().height());
}

}  // namespace
