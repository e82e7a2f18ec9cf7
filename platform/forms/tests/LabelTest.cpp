// A label whose access key is left to a part of the window shows its marked letter as the
// runtime's label does, and takes no key of the window's.
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"

#include <QAction>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// How a label of that caption looks as the toolkit draws it, marked letters shown or not,
// beside the label under test (its size, font and colours).
QImage drawnAs(forms::Label& beside, const QString& caption, bool bMnemonic) {
    QLabel reference(beside.parentWidget());
    reference.setGeometry(beside.geometry());
    reference.setAlignment(beside.alignment());
    reference.setText(caption);
    if (bMnemonic) reference.setBuddy(&reference);
    return reference.grab().toImage();
}

TEST(Labels, AnAccessKeyShownOnlyIsDrawnUnderlinedAndTheWindowKeepsItsKey) {
    forms::Form form;
    form.setGeometry(0, 0, 400, 200);
    forms::Control& first = form.Add("TextBox", "txtFirst");
    forms::Control& caption = form.Add("Label", "lblLocation");
    forms::Control& next = form.Add("TextBox", "txtLocation");
    first.setGeometry(0, 0, 1500, 300);
    caption.setGeometry(0, 600, 1500, 300);
    next.setGeometry(1600, 600, 1500, 300);
    auto& label = *static_cast<forms::Label*>(caption.widget());
    label.setAccessKeyShownOnly(true);
    QAction windowsKey(&form);
    windowsKey.setShortcut(QKeySequence(Qt::ALT | Qt::Key_L));
    form.addAction(&windowsKey);
    QSignalSpy windowsKeyPressed(&windowsKey, &QAction::triggered);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    // The marked letter underlined, "&&" one "&", as a label whose key is the window's.
    for (const QString& text : {QStringLiteral("&Location:"), QStringLiteral("Site && &Room:")}) {
        caption.setText(text);
        const QImage shown = label.grab().toImage();
        EXPECT_EQ(shown, drawnAs(label, text, true)) << text.toStdString();
        EXPECT_NE(shown, drawnAs(label, text, false)) << text.toStdString();
    }

    caption.setText("&Location:");
    first.widget()->setFocus();
    QTest::keyClick(first.widget(), Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(windowsKeyPressed.count(), 1);
    EXPECT_EQ(QApplication::focusWidget(), first.widget()) << "the label takes no key";
}

}  // namespace
