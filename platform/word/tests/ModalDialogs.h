#pragma once
// Acting on the stand-in's modal dialogs from a test, as a person does once one shows.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Acts on the first modal window that shows, from the event loop it runs in.
void whenModal(std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (QWidget* w = QApplication::activeModalWidget(); w && w->isVisible()) {
            timer->stop();
            timer->deleteLater();
            // A person's keys reach the window in front: the dialog's own shortcuts work.
            w->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w)) << "the dialog never became the active window";
            act(w);
        }
    });
    timer->start();
}

template <class W>
W* child(QWidget* parent, const char* name) {
    W* widget = parent->findChild<W*>(QLatin1String(name));
    EXPECT_TRUE(widget) << name;
    return widget;
}
}  // namespace
