// Keystroke to repainted view: one character typed into the word stand-in's story view of a
// one-page and a thirty-page document (through the selection, the story and the view's
// update of the changed characters), against a plain QTextEdit typing it into the same text.
#include "platform/word/Application.h"
#include "platform/word/StoryView.h"

#include <QApplication>
#include <QTest>
#include <QTextEdit>
#include <benchmark/benchmark.h>

namespace {

// About a page: twelve paragraphs of some 250 characters.
QString pages(int count) {
    const QString sentence = QStringLiteral("The patient was seen today for a follow-up of the left knee. ");
    QString text;
    for (int p = 0; p < 12 * count; ++p) text += sentence.repeated(4) + QChar('\r');
    return text;
}

void showAndSettle(QWidget& widget) {
    widget.resize(800, 600);
    widget.show();
    QApplication::processEvents();
}

void typeAndRepaint(benchmark::State& state, QWidget& target, QWidget& viewport) {
    for (auto _ : state) {
        QTest::keyClick(&target, Qt::Key_A);
        viewport.repaint();
    }
}

void storyView(benchmark::State& state, int count) {
    word::Application app;
    const word::DocumentPtr doc = app.Documents().Add();
    doc->Range(0, 0)->InsertBefore(pages(count));
    word::StoryView& view = *doc->ActiveWindow()->widget();
    showAndSettle(view);
    const qint32 middle = doc->story().length() / 2;
    doc->Range(middle, middle)->Select();
    view.scrollTo(middle);
    typeAndRepaint(state, view, *view.viewport());
}

void plainEdit(benchmark::State& state, int count) {
    QTextEdit edit;
    edit.setPlainText(pages(count).replace(QChar('\r'), QChar('\n')));
    showAndSettle(edit);
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(edit.document()->characterCount() / 2);
    edit.setTextCursor(cursor);
    edit.ensureCursorVisible();
    typeAndRepaint(state, edit, *edit.viewport());
}

const bool registered = [] {
    for (const int count : {1, 30}) {
        const std::string name = "keystroke_" + std::to_string(count) + "_page" + (count > 1 ? "s" : "");
        benchmark::RegisterBenchmark((name + "/wrapper").c_str(), [count](benchmark::State& s) { storyView(s, count); })
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((name + "/raw").c_str(), [count](benchmark::State& s) { plainEdit(s, count); })
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
