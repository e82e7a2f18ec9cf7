#pragma once
// The captions a form shows cut by their boxes: every shown label of one line, button,
// check box and date box whose text, at the font it shows, is wider than its box less its
// margins; the captions so measured; and the controls its client area cuts.
#include <QAbstractButton>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>

namespace testsupport {

inline QString shownCaption(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    return text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// Calls check(widget, caption, room, name) for each shown caption of one line under root,
// room being the width its box leaves the text.
template <typename Check>
void forEachShownCaption(const QWidget& root, Check check) {
    for (const QLabel* label : root.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&root) || label->wordWrap() || label->text().isEmpty() || label->text().contains(QLatin1Char('\n')) ||
            label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text()))
            continue;
        const int margins = 2 * (label->margin() + label->frameWidth()) + label->indent() * (label->indent() > 0);
        check(*label, label->text(), label->contentsRect().width() + 2 * label->frameWidth() - margins, label->objectName());
    }
    for (const QAbstractButton* button : root.findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(&root) || button->text().isEmpty() || !button->icon().isNull()) continue;
        int chrome = 0;
        if (qobject_cast<const QPushButton*>(button)) {
            const QStyle& style = *button->style();
            chrome = 2 * (style.pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                          style.pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button));
        } else if (qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button)) {
            const QStyle& style = *button->style();
            const bool box = qobject_cast<const QCheckBox*>(button);
            chrome = style.pixelMetric(box ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth, nullptr, button) +
                     style.pixelMetric(box ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing, nullptr, button);
        } else {
            continue;
        }
        check(*button, button->text(), button->width() - chrome, button->objectName());
    }
    // A date box shows its text in its edit field, which keeps a margin of two pixels a side;
    // it is named by the picker that holds it.
    for (const QDateTimeEdit* date : root.findChildren<QDateTimeEdit*>()) {
        const QLineEdit* field = date->findChild<QLineEdit*>();
        if (!date->isVisibleTo(&root) || !field) continue;
        check(*date, date->text(), field->width() - 4,
              date->objectName().isEmpty() && date->parentWidget() ? date->parentWidget()->objectName() : date->objectName());
    }
}

// Each as "object name: caption (needs n px, has m)".
inline QStringList captionsCut(const QWidget& root) {
    QStringList cut;
    forEachShownCaption(root, [&](const QWidget& widget, const QString& caption, int room, const QString& name) {
        const int needs = widget.fontMetrics().horizontalAdvance(shownCaption(caption));
        if (needs > room) cut << QStringLiteral("%1: %2 (needs %3 px, has %4)").arg(name, caption).arg(needs).arg(room);
    });
    return cut;
}

// The captions captionsCut measures, as shown (without their mnemonic marks): what a check
// that nothing is cut has looked at.
inline QStringList captionsMeasured(const QWidget& root) {
    QStringList measured;
    forEachShownCaption(root, [&](const QWidget&, const QString& caption, int, const QString&) {
        measured << shownCaption(caption);
    });
    return measured;
}

// Each shown control placed on the form that its client area does not hold whole, as
// "object name at x,y wxh".
inline QStringList controlsCut(const QWidget& form) {
    QStringList cut;
    for (const QWidget* control : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!control->isVisibleTo(&form) || control->isWindow() || form.rect().contains(control->geometry())) continue;
        const QRect r = control->geometry();
        cut << QStringLiteral("%1 at %2,%3 %4x%5").arg(control->objectName()).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
    return cut;
}

}  // namespace testsupport
