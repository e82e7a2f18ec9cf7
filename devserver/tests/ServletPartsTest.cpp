// The servlet's parts that keep state between requests: its dictation locks, its password
// checks and its workers, each left as small as its users.
#include "devserver/store/DataFolder.h"
#include "devserver/store/DictationLocks.h"
#include "devserver/connection/FormFields.h"
#include "devserver/connection/GrowingThreadPool.h"
#include "devserver/connection/HttpListener.h"
#include "devserver/rules/LoginGuard.h"
#include "devserver/tests/HttpCall.h"
#include "tests/support/TempFolder.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

using devserver::DictationLocks;

TEST(DictationLocks, ADictationsLockGoesWithItsLastUser) {
    DictationLocks locks;
    {
        std::vector<DictationLocks::Held> held;
        for (int i = 0; i < 200; ++i) held.push_back(locks.acquire(DictationLocks::Access::ReadsDictation, QString::number(1000 + i)));
        held.push_back(locks.acquire(DictationLocks::Access::ReadsDictation, "1000"));
        EXPECT_EQ(locks.dictationsLocked(), 200u);
    }
    EXPECT_EQ(locks.dictationsLocked(), 0u) << "identifiers named once leave nothing behind";

    // A writer waiting for a reader keeps the lock alive past the reader, and still excludes others.
    auto reading = std::make_unique<DictationLocks::Held>(locks.acquire(DictationLocks::Access::ReadsDictation, "12"));
    std::atomic<bool> wrote = false;
    std::thread writer([&] {
        const DictationLocks::Held writing = locks.acquire(DictationLocks::Access::WritesDictation, "12");
        wrote = true;
        QThread::msleep(100);
    });
    QThread::msleep(50);
    EXPECT_FALSE(wrote.load());
    reading.reset();
    QDeadlineTimer deadline(2000);
    while (!wrote && !deadline.hasExpired()) QThread::msleep(1);
    ASSERT_TRUE(wrote.load());
    EXPECT_EQ(locks.dictationsLocked(), 1u);
    QElapsedTimer waited;
    waited.start();
    { const DictationLocks::Held again = locks.acquire(DictationLocks::Access::ReadsDictation, "12"); }
    EXPECT_GT(waited.elapsed(), 20) << "the reader waited for the writer";
    writer.join();
    EXPECT_EQ(locks.dictationsLocked(), 0u);
}

// A reader answered at once takes a dictation's lock only when no writer holds it or the
// queue, and a refused try leaves nothing behind.
TEST(DictationLocks, AReaderThatMustNotWaitIsRefusedOnlyByAWriter) {
    DictationLocks locks;
    {
        const DictationLocks::Held reading = locks.acquire(DictationLocks::Access::ReadsDictation, "12");
        EXPECT_TRUE(locks.tryAcquire(DictationLocks::Access::ReadsDictation, "12").has_value()) << "beside another reader";
    }
    for (const DictationLocks::Access writer : {DictationLocks::Access::WritesDictation, DictationLocks::Access::WritesQueue}) {
        std::promise<void> taken, done;
        std::thread holding([&] {
            const DictationLocks::Held writing = locks.acquire(writer, "12");
            taken.set_value();
            done.get_future().wait();
        });
        taken.get_future().wait();
        EXPECT_FALSE(locks.tryAcquire(DictationLocks::Access::ReadsDictation, "12").has_value()) << int(writer);
        EXPECT_LE(locks.dictationsLocked(), 1u) << "the refused try left its entry behind";
        EXPECT_TRUE(locks.tryAcquire(DictationLocks::Access::ReadsDictation, "13").has_value() != (writer == DictationLocks::Access::WritesQueue))
            << "another dictation is refused only while the queue is held";
        done.set_value();
        holding.join();
    }
    EXPECT_TRUE(locks.tryAcquire(DictationLocks::Access::ReadsDictation, "12").has_value());
    EXPECT_EQ(locks.dictationsLocked(), 0u);
}

// The look at a form's request number before the form is read: the first field of the name,
// as it was sent, so that a number sent escaped is no reader's and goes the long way.
TEST(FormFields, TheFirstValueOfANameIsTakenAsSent) {
    const struct {
        const char* body;
        const char* value;
    } cases[] = {
        {"request=2", "2"}, {"a=1&request=202&request=3", "202"}, {"requests=3&request=421", "421"}, {"request", ""},
        {"request=", ""},   {"", ""},                          {"x=request=2", ""},                {"request=%32", "%32"},
    };
    for (const auto& c : cases) EXPECT_EQ(devserver::firstFormValue(c.body, "request").toByteArray(), QByteArray(c.value)) << c.body;
}

// A guesser of one login is slowed, its refusals held back past the login's rate; a right
// password, of that login or another checked for the first time, is never refused nor slowed.
TEST(LoginGuard, RightPasswordsAreTakenBesideAGuesserWhoseRefusalsAreHeldBack) {
    testsupport::TempFolder temp;
    devserver::DataFolder data(temp.file("data"));
    data.addUser("mt1", "secret pass");
    data.addUser("mt2", "other");
    devserver::LoginGuard guard(data, 2, 3);
    const auto t0 = devserver::LoginGuard::Clock::now();
    const auto zero = devserver::LoginGuard::Clock::duration::zero();
    for (int guess = 1; guess <= 3; ++guess) {
        const auto verdict = guard.check("mt1", QStringLiteral("guess %1").arg(guess), t0);
        EXPECT_FALSE(verdict.accepted);
        EXPECT_EQ(verdict.holdBack, zero) << "within the burst, guess " << guess;
    }
    const auto fourth = guard.check("mt1", "guess 4", t0), fifth = guard.check("mt1", "guess 5", t0);
    EXPECT_FALSE(fourth.accepted);
    EXPECT_EQ(fourth.holdBack, std::chrono::milliseconds(500));
    EXPECT_EQ(fifth.holdBack, std::chrono::seconds(1)) << "each guess past the rate waits longer";
    for (const auto& [login, password] : {std::pair{"mt1", "secret pass"}, std::pair{"mt2", "other"}}) {
        const auto verdict = guard.check(login, password, t0);
        EXPECT_TRUE(verdict.accepted) << login << ": a right password checked for the first time beside the guesser";
        EXPECT_EQ(verdict.holdBack, zero);
    }
    EXPECT_EQ(guard.check("mt2", "wrong", t0).holdBack, zero) << "another login's refusals have a rate of their own";
    EXPECT_EQ(guard.check("mt1", "guess 1", t0).holdBack, zero) << "a known refusal needs no check and costs nothing";
    EXPECT_EQ(guard.check("mt1", "guess 6", t0 + std::chrono::seconds(10)).holdBack, zero) << "the rate fills up again";

    // A changed password is checked afresh: neither the old refusal nor the old acceptance holds.
    data.addUser("mt1", "guess 1");
    const auto t1 = t0 + std::chrono::seconds(20);
    EXPECT_TRUE(guard.check("mt1", "guess 1", t1).accepted);
    EXPECT_FALSE(guard.check("mt1", "secret pass", t1).accepted);
}

TEST(GrowingThreadPool, GrowsWithTheJobsAndGivesIdleThreadsBack) {
    devserver::GrowingThreadPool pool(8, "workers", std::chrono::milliseconds(100));
    std::mutex mutex;
    std::condition_variable released;
    bool go = false;
    std::atomic<int> done = 0;
    for (int i = 0; i < 20; ++i)
        pool.enqueue([&] {
            std::unique_lock lock(mutex);
            released.wait(lock, [&] { return go; });
            ++done;
        });
    QThread::msleep(50);
    EXPECT_EQ(pool.threads(), 8u) << "no more threads than the bound";
    {
        std::lock_guard lock(mutex);
        go = true;
    }
    released.notify_all();
    QDeadlineTimer deadline(3000);
    while ((done < 20 || pool.threads() > 0) && !deadline.hasExpired()) QThread::msleep(10);
    EXPECT_EQ(done.load(), 20);
    EXPECT_EQ(pool.threads(), 0u) << "idle threads are given back";
    std::promise<void> ran;
    pool.enqueue([&] { ran.set_value(); });
    EXPECT_EQ(ran.get_future().wait_for(std::chrono::seconds(2)), std::future_status::ready) << "and made again when work comes";
}

namespace {

// Answers every request once let go; a request without "Connection: close" is kept open.
class HeldAnswers : public devserver::HttpHandler {
public:
    Verdict head(const devserver::HttpRequest&) override { return {}; }
    Verdict admit(const devserver::HttpRequest&) override { return {}; }
    devserver::HttpResponse answer(devserver::HttpRequest& request) override {
        std::unique_lock lock(m_mutex);
        ++m_begun;
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_letGo || request.target != "/held"; });
        return devserver::HttpResponse::text(200, "answered\n", true);
    }
    void refused(const devserver::HttpRequest&, const devserver::HttpResponse&) override {}

    void waitForBegun(int n) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_begun >= n; });
    }
    void letGo() {
        std::lock_guard lock(m_mutex);
        m_letGo = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_begun = 0;
    bool m_letGo = false;
};

// Answers "/now" at once on the listener's thread and leaves any other target to a worker.
class AtOnceOrLater : public devserver::HttpHandler {
public:
    Verdict head(const devserver::HttpRequest&) override { return {}; }
    Verdict admit(const devserver::HttpRequest&) override { return {}; }
    devserver::HttpResponse answer(devserver::HttpRequest& request) override { return answerOf(request, "worker"); }
    std::optional<devserver::HttpResponse> answerAtOnce(devserver::HttpRequest& request) override {
        if (request.target != "/now") return std::nullopt;
        return answerOf(request, "at once");
    }
    void refused(const devserver::HttpRequest&, const devserver::HttpResponse&) override {}

private:
    static devserver::HttpResponse answerOf(const devserver::HttpRequest& request, const char* by) {
        char thread[16] = {};
        pthread_getname_np(pthread_self(), thread, sizeof thread);
        return devserver::HttpResponse::text(200, QByteArray::fromStdString(request.target) + " " + by + " on " + thread + "\n");
    }
};

// What arrives on the socket until `answers` answers have come whole (each ends its body with a line).
QByteArray readAnswers(int fd, int answers) {
    QByteArray got;
    char buffer[4096];
    while (got.count(" on ") < answers) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        got.append(buffer, n);
    }
    return got;
}

}  // namespace

// Requests on one kept connection, one after another and pipelined, are answered in their
// order, each by the listener's own thread when the handler answers it at once, else by a
// worker; after a worker's answer the connection is read on.
TEST(HttpListener, AnswersAtOnceAndByWorkersKeepTheirOrderOnOneConnection) {
    AtOnceOrLater handler;
    devserver::GrowingThreadPool workers(4);
    devserver::HttpListener listener(handler, workers, devserver::ListenerBounds{});
    const int port = listener.listen("127.0.0.1", 0, 16);
    ASSERT_GT(port, 0);
    listener.start();
    const int fd = devserver::testing::connectToLoopback(port);
    ASSERT_GE(fd, 0);
    const timeval wait{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    const auto get = [](const char* target) { return QByteArray("GET ") + target + " HTTP/1.1\r\nHost: x\r\n\r\n"; };
    for (const char* target : {"/later", "/now", "/later", "/later", "/now", "/now"}) {
        ASSERT_GT(::send(fd, get(target).constData(), size_t(get(target).size()), MSG_NOSIGNAL), 0);
        const QByteArray answer = readAnswers(fd, 1);
        EXPECT_TRUE(answer.contains(QByteArray(target) + (QByteArray(target) == "/now" ? " at once on connections" : " worker on workers")))
            << target << ": " << answer.toStdString();
    }
    const QByteArray pipelined = get("/now") + get("/later") + get("/now") + get("/later");
    ASSERT_EQ(::send(fd, pipelined.constData(), size_t(pipelined.size()), MSG_NOSIGNAL), pipelined.size());
    const QByteArray answers = readAnswers(fd, 4);
    const qsizetype first = answers.indexOf("/now at once"), second = answers.indexOf("/later worker", first),
                    third = answers.indexOf("/now at once", second), fourth = answers.indexOf("/later worker", third);
    EXPECT_TRUE(first >= 0 && second > first && third > second && fourth > third) << answers.toStdString();
    ::close(fd);
    listener.stop();
}

// A port stopped while an answer is still being made is free at once, beside the connections
// it closed (TIME-WAIT): a servlet started again on it right after is not refused, and one
// started while the port is held still is.
TEST(HttpListener, AStoppedPortIsFreeAtOnceForTheNextServlet) {
    HeldAnswers handler;
    devserver::GrowingThreadPool workers(4);
    auto first = std::make_unique<devserver::HttpListener>(handler, workers, devserver::ListenerBounds{});
    const int port = first->listen("127.0.0.1", 0, 16);
    ASSERT_GT(port, 0);
    first->start();
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(port);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(devserver::testing::perform({.url = base + "/closed", .get = true}).status, 200);
    devserver::HttpListener busy(handler, workers, devserver::ListenerBounds{});
    EXPECT_LT(busy.listen("127.0.0.1", port, 16), 0) << "a port a listener holds is refused";

    std::thread held([&] { devserver::testing::perform({.url = base + "/held", .get = true}); });
    handler.waitForBegun(6);
    first->stop();
    devserver::HttpListener next(handler, workers, devserver::ListenerBounds{});
    EXPECT_EQ(next.listen("127.0.0.1", port, 16), port) << "while the first port's answer is still being made";
    handler.letGo();
    held.join();
    workers.shutdown();  // the held answer made, before its listener goes
    first.reset();
}
