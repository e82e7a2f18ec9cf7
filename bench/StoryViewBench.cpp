// Keystroke to repainted view: one character typed into the word stand-in's story view of a
// one-page and a thirty-page document (through the selection, the story and the view's
// update of the changed characters), against a plain QTextEdit typing it into the same text.
// And a long report opened: its file read into a document shown in the view and laid out,
// against a plain QTextEdit given the same text, each with the rise of the process's peak
// memory it cost.
#include "platform/word/Application.h"
#include "platform/word/StoryView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTextEdit>
#include <benchmark/benchmark.h>

#include <cstdio>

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

// The process's peak resident memory in kB, and its peak set back to what it holds now.
long peakKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').front().toLong();
    return 0;
}
void resetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

// Each side's open, timed from the file (or the text) to the laid-out view, its peak noted.
void timeOpen(benchmark::State& state, const std::string& name, const std::function<void()>& open) {
    long rise = 0;
    for (auto _ : state) {
        resetPeak();
        const long before = peakKb();
        open();
        rise = std::max(rise, peakKb() - before);
    }
    std::printf("%s peak memory +%.1f MB\n", name.c_str(), rise / 1024.0);
}

// A report of that many pages saved by the stand-in, once.
QString reportFile(int count) {
    const QString path = QDir::temp().filePath(QStringLiteral("story_view_bench_%1_pages.rtf").arg(count));
    if (QFile::exists(path)) return path;
    word::Application app;
    const word::DocumentPtr doc = app.Documents().Add();
    doc->Range(0, 0)->InsertBefore(pages(count));
    doc->SaveAs(path);
    doc->Close(false);
    return path;
}

void openReport(benchmark::State& state, int count) {
    const QString path = reportFile(count);
    word::Application app;
    timeOpen(state, "open_" + std::to_string(count) + "_pages/wrapper", [&] {
        const word::DocumentPtr doc = app.Documents().Open(path);
        word::StoryView& view = *doc->ActiveWindow()->widget();
        showAndSettle(view);
        doc->Close(false);
    });
}

void openPlain(benchmark::State& state, int count) {
    const QString text = pages(count).replace(QChar('\r'), QChar('\n'));
    timeOpen(state, "open_" + std::to_string(count) + "_pages/raw", [&] {
        QTextEdit edit;
        edit.setPlainText(text);
        showAndSettle(edit);
    });
}

const bool registered = [] {
    for (const int count : {100, 200}) {
        const std::string name = "open_" + std::to_string(count) + "_pages";
        // Each side's best of five runs of three opens: the machine's other work stretches a run.
        benchmark::RegisterBenchmark((name + "/wrapper").c_str(), [count](benchmark::State& s) { openReport(s, count); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3)
            ->Repetitions(5);
        benchmark::RegisterBenchmark((name + "/raw").c_str(), [count](benchmark::State& s) { openPlain(s, count); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3)
            ->Repetitions(5);
    }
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
