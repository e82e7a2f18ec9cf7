// What the typist waits for, through the real program: scripts/run's servlet and editor under a
// private X server with a window manager, driven by key events, each step dated by the X
// server's own clock: the first run's notice answered to the main window painted, through the
// batch login (its window shown, which presses its OK, and closed); Alt+N to the first
// document of a session painted and taking keys (it is downloaded; the second is cached
// behind it); the upload's last answer (its document closed) to the cached next document
// painted and taking keys, the get next every upload makes; a key typed to its character
// painted, in a one-page and a 30-page document. Beside each wait, the same build's
// in-process work for the same step in the same run (transcription_session_bench's wrapper
// cases; a frame for a key), and the wait's stages: for a document, the key to the caption
// naming it, the caption to its last painting, the painting to the first key it took; for the
// login, the key to the login window, the login, the main window's mapping and its painting.
//
// Usage: typist_wait_bench [--rounds N]   (a desk each round, one after the other; 2 by default)
#include "bench/support/XTimedInput.h"
#include "platform/keyboard/KeysWhereAimed.h"
#include "tests/roads/XSession.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <unistd.h>
#include <vector>

namespace {

constexpr double kFrameMs = 1000.0 / 60;

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Shown {
    QString type, caption;
    QRect rect;
    unsigned long window = 0;
};

// One measured wait and its stages, in milliseconds.
struct Wait {
    double total = 0;
    std::vector<std::pair<const char*, double>> stages;
};

qint32 since(std::uint32_t later, std::uint32_t earlier) { return qint32(later - earlier); }

// The time of the last painting since `from` that `counts` takes, once none has come for
// 100 ms by the server's clock (`from` itself when none came).
std::uint32_t paintingOver(bench::XTimedInput& input, std::uint32_t from, const std::function<bool(const bench::DatedPaint&)>& counts) {
    const auto lastPainting = [&] {
        std::uint32_t last = from;
        for (const auto& paint : input.paints)
            if (since(paint.time, from) >= 0 && counts(paint)) last = paint.time;
        return last;
    };
    std::uint32_t painted = lastPainting();
    input.waitUntil([&] {
        painted = lastPainting();
        return since(input.now(), painted) >= 100;
    }, 10000);
    return painted;
}

// A desk: its own X server, servlet port and application folder, with scripts/run's editor
// logged in as the transcriptionist on the two short sample dictations, 101 and 107.
class Desk {
public:
    Desk() : x(folder.path()), input(displayOf(x)) {}
    ~Desk() { run.reset(); }

    bool start(QString& failure) {
        if (!x.started() || !input.connected()) return failure = QStringLiteral("no X server with XTEST and DAMAGE"), false;
        QProcessEnvironment environment = x.environment(QProcessEnvironment::systemEnvironment());
        const QString build = QFileInfo(QCoreApplication::applicationDirPath()).path();
        environment.insert(QStringLiteral("QUILLON_DEMO_ROLE"), QStringLiteral("transcriptionist"));
        environment.insert(QStringLiteral("QUILLON_WIDGET_MAP"), widgetMap());
        environment.insert(QStringLiteral("QUILLON_APPDATA"), appdata());
        // The servlet picks a free port itself, which the run hands to the editor: a port probed
        // here first could be taken by another desk or program before the servlet binds it.
        environment.insert(QStringLiteral("QUILLON_DEMO_PORT"), QStringLiteral("0"));
        environment.insert(QStringLiteral("QUILLON_BUILD"), build);
        environment.insert(QStringLiteral("QUILLON_RUN_BUILT"), QStringLiteral("1"));
        environment.insert(QStringLiteral("QUILLON_DEMO_SAMPLES"), QStringLiteral("tiny"));
        environment.insert(QStringLiteral("QUILLON_AUDIO_OUTPUT"), QStringLiteral("null"));
        input.watchNewWindows();
        run = std::make_unique<roads::GroupProcess>(QStringLiteral("bash"), QStringList{QStringLiteral(QUILLON_SOURCE_DIR "/scripts/run")},
                                                     environment, folder.path(), folder.filePath(QStringLiteral("run.out")));
        // The first run's notice, answered by its OK's Alt key once it has been in view a while;
        // the batch login goes on from that key.
        std::optional<unsigned long> loggedInto;
        for (QDeadlineTimer deadline(180000); !deadline.hasExpired(); input.waitUntil([] { return false; }, 200)) {
            if (const auto notice = findCaption(QStringLiteral("Anti-virus software and Quillon MT"))) {
                input.movePointer(notice->rect.center());
                input.waitUntil([] { return false; }, 1500);
                loggedInto = logInAfter(input.press(QStringLiteral("alt+o")));
                continue;
            }
            if (const auto main = find(QStringLiteral("editor::frmContainer"))) {
                window = *main;
                if (login && loggedInto != window.window) {
                    std::fprintf(stderr, "typist_wait_bench: the window shown after the login was not the main window\n");
                    login.reset();
                }
                input.movePointer(window.rect.center());
                QThread::msleep(1500);  // the start-up's last checks, before a person's first key
                return true;
            }
        }
        return failure = QStringLiteral("no main window: ") + QString::fromUtf8(readAll(folder.filePath(QStringLiteral("run.out"))).right(1500)), false;
    }

    // What the editor shows, asked of it by removing its map.
    std::vector<Shown> shown() {
        QFile::remove(widgetMap());
        std::vector<Shown> widgets;
        input.waitUntil([&] { return QFile::exists(widgetMap()); }, 5000);
        for (const QString& line : QString::fromUtf8(readAll(widgetMap())).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList fields = line.split(QLatin1Char('\t'));
            const QStringList r = fields.value(3).split(QLatin1Char(' '));
            if (fields.size() == 5 && r.size() == 4)
                widgets.push_back({fields[1], fields[2], QRect(r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt()),
                                   fields[4].toULong()});
        }
        return widgets;
    }
    std::optional<Shown> find(const QString& type) {
        for (const Shown& widget : shown())
            if (widget.type == type) return widget;
        return std::nullopt;
    }
    std::optional<Shown> findCaption(const QString& startsWith) {
        for (const Shown& widget : shown())
            if (widget.caption.startsWith(startsWith)) return widget;
        return std::nullopt;
    }
    // The document's view, in the main window's own coordinates.
    QRect documentArea() {
        for (const Shown& widget : shown())
            if (widget.type.contains(QLatin1String("StoryView")) && widget.window == window.window)
                return widget.rect.translated(-window.rect.topLeft());
        return {};
    }
    // What a person would look at when a step fails: the screen, and the desk's folder with
    // the program's logs, kept and named.
    void keepEvidence(const std::string& step) {
        x.screenshot(folder.filePath(QString::fromStdString(step) + QStringLiteral(".png")));
        folder.setAutoRemove(false);
        std::fprintf(stderr, "typist_wait_bench: %s was not measured; see %s\n", step.c_str(), qPrintable(folder.path()));
    }
    QString appFolder() const { return appdata() + QStringLiteral("/Norvane/QuillonMTV10"); }

    QTemporaryDir folder;
    roads::XSession x;
    bench::XTimedInput input;
    Shown window;
    // From the key that let the start go on to the main window shown and painted.
    std::optional<Wait> login;

private:
    // The batch login after `key`: its window shown (which presses its OK) and closed, then the
    // next window shown, painted until still; dated by the X server's events alone, so nothing
    // is asked of the editor meanwhile. Returns that window, which should be the main one.
    std::optional<unsigned long> logInAfter(std::uint32_t key) {
        std::optional<bench::DatedMapping> loginShown, loginClosed, nextShown;
        input.waitUntil([&] {
            std::map<unsigned long, QString> captions;
            for (const auto& change : input.captions) captions[change.window] = change.caption;
            for (const auto& m : input.mappings) {
                if (since(m.time, key) < 0) continue;
                if (!loginShown) {
                    if (m.shown && captions[m.window] == QLatin1String("Quillon MT - Login")) loginShown = m;
                } else if (!loginClosed) {
                    if (!m.shown && m.window == loginShown->window) loginClosed = m;
                } else if (m.shown && m.window != loginShown->window) {
                    return nextShown = m, true;
                }
            }
            return false;
        }, 60000);
        if (!nextShown) return std::fprintf(stderr, "typist_wait_bench: the login window did not come and go\n"), std::nullopt;
        const std::uint32_t painted =
            paintingOver(input, nextShown->time, [&](const bench::DatedPaint& paint) { return paint.window == nextShown->window; });
        login = Wait{double(since(painted, key)),
                     {{"to the login window", double(since(loginShown->time, key))},
                      {"logging in", double(since(loginClosed->time, loginShown->time))},
                      {"to the main window", double(since(nextShown->time, loginClosed->time))},
                      {"painting", double(since(painted, nextShown->time))}}};
        return nextShown->window;
    }

    static QString displayOf(const roads::XSession& session) {
        return session.environment(QProcessEnvironment()).value(QStringLiteral("DISPLAY"));
    }
    QString widgetMap() const { return folder.filePath(QStringLiteral("shown.txt")); }
    QString appdata() const { return folder.filePath(QStringLiteral("appdata")); }

    std::unique_ptr<roads::GroupProcess> run;
};

// A painting of the area of the desk's main window.
bool paintedIn(const Desk& desk, const bench::DatedPaint& paint, const QRect& area) {
    return paint.window == desk.window.window && paint.area.intersects(area);
}
// A key's character repaints its line; the caret's blink is a sliver.
bool paintsACharacter(const Desk& desk, const bench::DatedPaint& paint, const QRect& area) {
    return paintedIn(desk, paint, area) && paint.area.width() > 6 && paint.area.height() > 6;
}
// From `from` (the server's time of the key, or the upload's last answer) to the document
// whose caption matches `caption` painted and taking keys. The painting is over when the
// document's view has been still for 100 ms; a key pressed then that it does not take is
// pressed again until one is.
std::optional<Wait> documentReady(Desk& desk, std::uint32_t from, std::uint32_t keyTime, const QRegularExpression& caption) {
    std::optional<std::uint32_t> named;
    if (!desk.input.waitUntil([&] {
            for (const auto& change : desk.input.captions)
                if (change.window == desk.window.window && since(change.time, keyTime) >= 0 && caption.match(change.caption).hasMatch())
                    named = change.time;
            return named.has_value();
        }, 60000))
        return std::fprintf(stderr, "typist_wait_bench: no caption matched %s\n", qPrintable(caption.pattern())), std::nullopt;
    QRect area;
    for (QDeadlineTimer deadline(30000); area.isEmpty() && !deadline.hasExpired();) area = desk.documentArea();
    if (area.isEmpty()) return std::fprintf(stderr, "typist_wait_bench: no document shown\n"), std::nullopt;
    const std::uint32_t painted = paintingOver(desk.input, *named, [&](const bench::DatedPaint& paint) { return paintedIn(desk, paint, area); });
    // She types once she has seen the page: a key sooner, typed on from the key that asked for
    // it, is typed blind, and the keyboard rule keeps it and the rest of its burst from the report.
    desk.input.waitUntil([&] { return since(desk.input.now(), painted) >= forms::kSeeingMs; }, 2 * forms::kSeeingMs);
    std::optional<std::uint32_t> taken;
    int probes = 0;
    for (; probes < 20 && !taken; ++probes) {
        const std::uint32_t pressed = desk.input.press(QStringLiteral("x"));
        const std::size_t seen = desk.input.paints.size();
        desk.input.waitUntil([&] {
            for (std::size_t i = seen; i < desk.input.paints.size(); ++i)
                if (paintsACharacter(desk, desk.input.paints[i], area)) return taken = pressed, true;
            return false;
        }, 300);
    }
    if (!taken) return std::fprintf(stderr, "typist_wait_bench: no key was taken\n"), std::nullopt;
    // Keys are taken from the moment the painting ended, unless the first key she pressed once
    // she could see it was refused: then from the press of the first one taken.
    const std::uint32_t readyAt = probes == 1 ? painted : *taken;
    return Wait{double(since(readyAt, from)),
                {{"to the caption", double(since(*named, from))},
                 {"painting", double(since(painted, *named))},
                 {"until keys are taken", double(since(readyAt, painted))}}};
}

// A key typed at the caret to its character painted, the median of `count` keys.
std::optional<double> keyToCharacter(Desk& desk, int count) {
    const QRect area = desk.documentArea();
    std::vector<double> echoes;
    for (int i = 0; i < count; ++i) {
        QThread::msleep(150);
        const std::size_t seen = desk.input.paints.size();
        const std::uint32_t pressed = desk.input.press(QStringLiteral("x"));
        desk.input.waitUntil([&] {
            for (std::size_t p = seen; p < desk.input.paints.size(); ++p)
                if (paintsACharacter(desk, desk.input.paints[p], area) && since(desk.input.paints[p].time, pressed) >= 0)
                    return echoes.push_back(since(desk.input.paints[p].time, pressed)), true;
            return false;
        }, 2000);
    }
    if (echoes.empty()) return std::nullopt;
    std::nth_element(echoes.begin(), echoes.begin() + std::ptrdiff_t(echoes.size() / 2), echoes.end());
    return echoes[echoes.size() / 2];
}

// Waits until the screen holds still: no painting in the main window for `quietMs`.
void settle(Desk& desk, int quietMs) {
    std::size_t seen = desk.input.paints.size();
    QDeadlineTimer still(quietMs);
    desk.input.waitUntil([&] {
        for (; seen < desk.input.paints.size(); ++seen)
            if (desk.input.paints[seen].window == desk.window.window) still.setRemainingTime(quietMs);
        return still.hasExpired();
    }, 60000);
}

bool cached(const Desk& desk, const QString& id) {
    return QFile::exists(desk.appFolder() + QStringLiteral("/Downloads/Local_") + id + QStringLiteral(".wav"));
}

// The upload of the open dictation by its key, its question of the unheard audio answered by
// a click on Yes; `then` pressed at once after.
bool upload(Desk& desk, const QString& then = {}) {
    desk.input.press(QStringLiteral("alt+u"));
    std::optional<Shown> yes;
    for (QDeadlineTimer deadline(30000); !yes && !deadline.hasExpired();) {
        for (const Shown& widget : desk.shown())
            if (widget.type.contains(QLatin1String("Button")) && QString(widget.caption).remove(QLatin1Char('&')) == QLatin1String("Yes"))
                yes = widget;
    }
    if (!yes) return false;
    desk.input.movePointer(yes->rect.center());
    QThread::msleep(1200);
    desk.input.click();
    desk.input.movePointer(desk.window.rect.center());
    if (!then.isEmpty()) desk.input.press(then);
    return true;
}

struct Results {
    std::map<std::string, std::vector<Wait>> waits;
    void add(Desk& desk, const std::string& step, const std::optional<Wait>& wait) {
        if (wait) waits[step].push_back(*wait);
        else desk.keepEvidence(step);
    }
};

const QRegularExpression& opened(const char* id) {
    static std::map<std::string, QRegularExpression> patterns;
    auto [at, added] = patterns.try_emplace(id, QStringLiteral("Local_%1\\.doc").arg(QLatin1String(id)));
    return at->second;
}

// A desk's day: Get Next of the first dictation of the session (downloaded, the second
// cached behind it); a key in its one-page document; its upload, whose own get next opens the
// cached second, timed from the upload's last answer; a key in the second made thirty pages
// long.
void typistsDay(Results& results) {
    Desk desk;
    QString failure;
    if (!desk.start(failure)) return (void)std::fprintf(stderr, "typist_wait_bench: %s\n", qPrintable(failure));
    results.add(desk, "login_to_main_window", desk.login);
    const std::uint32_t key = desk.input.press(QStringLiteral("alt+n"));
    results.add(desk, "alt_n_first_download", documentReady(desk, key, key, opened("101")));
    if (const auto echo = keyToCharacter(desk, 9)) results.add(desk, "key_to_character_1_page", Wait{*echo, {}});
    desk.input.waitUntil([&] { return cached(desk, QStringLiteral("107")); }, 60000);
    settle(desk, 500);
    // The upload's last answer closes the uploaded document: the caption stops naming it.
    const std::uint32_t pressed = desk.input.now();
    if (!upload(desk)) return (void)std::fprintf(stderr, "typist_wait_bench: the upload asked nothing\n");
    std::optional<std::uint32_t> closed;
    desk.input.waitUntil([&] {
        for (const auto& change : desk.input.captions)
            if (change.window == desk.window.window && since(change.time, pressed) >= 0 && !change.caption.contains(QLatin1String("Local_")))
                return closed = change.time, true;
        return false;
    }, 60000);
    results.add(desk, "next_after_upload", closed ? documentReady(desk, *closed, *closed, opened("107")) : std::nullopt);
    // Thirty pages and more: the text doubled by copy and paste, ten times over.
    for (int i = 0; i < 10; ++i) {
        for (const char* keys : {"ctrl+a", "ctrl+c", "ctrl+End", "ctrl+v"}) desk.input.press(QLatin1String(keys));
        settle(desk, 400);
    }
    desk.input.press(QStringLiteral("ctrl+Home"));
    settle(desk, 400);
    if (const auto echo = keyToCharacter(desk, 9)) results.add(desk, "key_to_character_30_pages", Wait{*echo, {}});
}

// The in-process work of the same steps, as this build's session bench times them.
std::map<std::string, double> inProcessWork() {
    QTemporaryDir out;
    const QString json = out.filePath(QStringLiteral("work.json"));
    QProcess bench;
    bench.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    bench.start(QCoreApplication::applicationDirPath() + QStringLiteral("/transcription_session_bench"),
                {QStringLiteral("--benchmark_filter=^(get_next_cached|get_next_download|login_to_window)/alternated"),
                 QStringLiteral("--benchmark_out=") + json, QStringLiteral("--benchmark_out_format=json")});
    bench.waitForFinished(600000);
    std::map<std::string, double> work;
    for (const QJsonValue run : QJsonDocument::fromJson(readAll(json)).object().value(QStringLiteral("benchmarks")).toArray()) {
        const QString name = run[QStringLiteral("run_name")].toString();
        // A case run in turn with its raw side gives its own side's median (in seconds).
        const QJsonValue own = run[QStringLiteral("wrapper")];
        const double ms = own.isDouble() ? own.toDouble() * 1000 : run[QStringLiteral("real_time")].toDouble();
        const std::string step = name.section(QLatin1Char('/'), 0, 0).toStdString();
        if (!work.count(step) || ms < work[step]) work[step] = ms;
    }
    return work;
}

double median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(values.size() / 2), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int rounds = 2;
    for (int i = 1; i + 1 < argc; ++i)
        if (QLatin1String(argv[i]) == QLatin1String("--rounds")) rounds = std::max(1, QString::fromLocal8Bit(argv[i + 1]).toInt());
    if (!roads::XSession::available()) {
        std::fprintf(stderr, "typist_wait_bench: Xvfb and xdotool are needed (scripts/setup installs them)\n");
        return 2;
    }
    const std::map<std::string, double> work = inProcessWork();
    Results results;
    for (int round = 0; round < rounds; ++round) {
        typistsDay(results);
    }
    // Each step's wait beside the work it needs: the in-process get next for a document, a
    // frame for a key.
    const std::map<std::string, std::pair<std::string, double>> workOf = {
        {"alt_n_first_download", {"get_next_download", work.count("get_next_download") ? work.at("get_next_download") : 0}},
        {"next_after_upload", {"get_next_cached", work.count("get_next_cached") ? work.at("get_next_cached") : 0}},
        {"login_to_main_window", {"login_to_window", work.count("login_to_window") ? work.at("login_to_window") : 0}},
        {"key_to_character_1_page", {"a frame", kFrameMs}},
        {"key_to_character_30_pages", {"a frame", kFrameMs}}};
    std::printf("\n%-28s %10s %10s %-20s %7s\n", "step", "wait ms", "work ms", "work", "ratio");
    for (const auto& [step, waits] : results.waits) {
        std::vector<double> totals;
        for (const Wait& wait : waits) totals.push_back(wait.total);
        const auto& [workName, workMs] = workOf.at(step);
        const double wait = median(totals);
        std::printf("%-28s %10.1f %10.1f %-20s %7.2f\n", step.c_str(), wait, workMs, workName.c_str(), workMs > 0 ? wait / workMs : 0.0);
        for (const Wait& each : waits) {
            std::printf("    %8.1f ms:", each.total);
            for (const auto& [stage, ms] : each.stages) std::printf("  %s %.1f", stage, ms);
            std::printf("\n");
        }
    }
    return 0;
}
