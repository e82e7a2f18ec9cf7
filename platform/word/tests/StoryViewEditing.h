#pragma once
// A document's view shown on the real widget with scripted prompts, and the share of a
// rectangle's pixels in a colour: the fixture of the story view as a person uses it.
#include "platform/prompt/Prompt.h"
#include "platform/runtime/Clock.h"
#include "platform/word/Application.h"
#include "platform/word/FileDialogs.h"
#include "platform/word/FindDialog.h"
#include "platform/word/StoryView.h"
#include "platform/word/Templates.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWheelEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

#include <functional>

namespace storyviewtest {

using namespace word;

struct StoryViewEditing : ::testing::Test {
    Application app;
    DocumentPtr doc = app.Documents().Add();
    StoryView* view = doc->ActiveWindow()->widget();
    prompt::Scripted prompts;
    prompt::ServiceOverride promptOverride{prompts};

    void SetUp() override {
        view->resize(500, 300);
        view->show();
        QApplication::processEvents();
    }
    void write(const QString& text) {
        doc->Range(0, 0)->InsertBefore(text);
        doc->UndoClear();
    }
    Selection& sel() { return app.Selection(); }
    QString text() { return doc->Range()->Text(); }
    // A point of the viewport just inside the left edge of the character at a story position.
    QPoint at(qint32 position) {
        const auto rect = view->screenRect(position, position + 1);
        EXPECT_TRUE(rect.has_value());
        return view->viewport()->mapFromGlobal(rect->topLeft()) + QPoint(1, rect->height() / 2);
    }
    void click(qint32 position, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, at(position));
    }
    // The view's caret, as story positions (anchor, position).
    std::pair<qint32, qint32> caret() {
        return {view->storyPosition(view->textCursor().anchor()), view->storyPosition(view->textCursor().position())};
    }
};

// The share of a rectangle's pixels that pass a test.
inline double share(StoryView* view, const QRect& viewportRect, const std::function<bool(const QColor&)>& test) {
    const QImage image = view->viewport()->grab().toImage();
    qint32 passing = 0;
    for (int y = viewportRect.top(); y <= viewportRect.bottom(); ++y)
        for (int x = viewportRect.left(); x <= viewportRect.right(); ++x) passing += test(image.pixelColor(x, y)) ? 1 : 0;
    return double(passing) / std::max(1, viewportRect.width() * viewportRect.height());
}
inline std::function<bool(const QColor&)> is(const QColor& colour) {
    return [colour](const QColor& c) { return c == colour; };
}

}  // namespace storyviewtest
