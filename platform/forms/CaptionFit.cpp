/*
 * Widens a widget's box so its caption shows whole, or shrinks a font until a text fits a given
 * width. placeInTwips turns twips into a pixel box, fittedToCaption measures what the widget type
 * needs and grows the box on the side its alignment allows, and the result becomes the widget's
 * geometry. A box is never made smaller, and a widget without a caption to measure keeps its box.
 */
#include "CaptionFit.h"
#include "DatePicker.h"
#include "Twips.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <algorithm>

namespace forms {
namespace {

QSize pushButtonNeeds(const QPushButton& button) {
    const QStyle& style = *button.style();
    const int chrome = 2 * (style.pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button) +
                            style.pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button));
    const QSize text = button.fontMetrics().size(Qt::TextShowMnemonic, button.text());
    // Height 0 asks for nothing: the later std::max then keeps the button's own height.
    return {text.width() + chrome, 0};
}

}  // namespace

QFont fontFitting(QFont font, const QString& text, int width) {
    // A font already at 6 points or below, or one sized in pixels (pointSizeF is -1), comes back
    // unchanged.
    while (font.pointSizeF() > 6 && QFontMetrics(font).horizontalAdvance(text) > width)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    return font;
}

QRect fittedToCaption(QWidget& widget, QRect box) {
    QSize needed;
    Qt::Alignment side = Qt::AlignLeft;
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
        // Once a label has been switched to word wrap below, later calls return here and leave its
        // box alone.
        if (label->wordWrap() || label->text().isEmpty() || !label->pixmap().isNull()) return box;
        needed = label->sizeHint();
        side = label->alignment();
        // A label as tall as two lines that would run past its form's edge wraps in its box.
        const QWidget* form = label->parentWidget();
        if (form && !(side & (Qt::AlignRight | Qt::AlignHCenter)) && box.left() + needed.width() > form->width() &&
            box.height() >= 2 * label->fontMetrics().lineSpacing()) {
            label->setWordWrap(true);
            return box;
        }
    } else if (const auto* button = qobject_cast<const QPushButton*>(&widget)) {
        if (button->text().isEmpty()) return box;
        needed = pushButtonNeeds(*button);
    } else if (qobject_cast<const QCheckBox*>(&widget) || qobject_cast<const QRadioButton*>(&widget)) {
        const auto& check = static_cast<const QAbstractButton&>(widget);
        if (check.text().isEmpty()) return box;
        needed = QSize(check.sizeHint().width(), 0);
        // A right-to-left check box has its box at the right edge, so that edge stays put and the
        // caption grows leftwards.
        if (check.layoutDirection() == Qt::RightToLeft) side = Qt::AlignRight;
    } else if (const auto* picker = qobject_cast<const DatePicker*>(&widget)) {
        needed = QSize(picker->sizeHint().width(), 0);
    } else {
        return box;
    }
    box.setHeight(std::max(box.height(), needed.height()));
    const int extra = needed.width() - box.width();
    if (extra <= 0) return box;
    if (side & Qt::AlignRight) {
        // Grown to the left as far as its form's edge, and to the right beyond that.
        box.setLeft(box.left() - std::min(extra, std::max(0, box.left())));
        // With left 10, width 50 and 80 needed, the left edge moves by 10 to 0, giving width 60;
        // this adds the last 20 on the right.
        box.setWidth(needed.width());
    } else if (side & Qt::AlignHCenter)
        box.adjust(-extra / 2, 0, extra - extra / 2, 0);
    else
        box.setWidth(needed.width());
    return box;
}

void placeInTwips(QWidget& widget, double left, double top, double width, double height) {
    widget.setGeometry(fittedToCaption(widget, QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height))));
}

}  // namespace forms
