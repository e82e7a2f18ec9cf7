#include "bench/session/LeastWork.h"

#include "bench/support/BenchFiles.h"
#include "platform/audio/MuLaw.h"
#include "platform/sphere/SphereDecoder.h"

#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <csignal>
#include <vector>

namespace sessionbench {

// A file replaced whole without a sync: a new file beside it written and renamed over it.
void writeRenamed(const QString& place, QByteArrayView bytes) {
    QFile staged(place + QStringLiteral(".part"));
    if (staged.open(QIODevice::WriteOnly | QIODevice::Truncate)) staged.write(bytes.data(), bytes.size()), staged.close();
    ::rename(QFile::encodeName(staged.fileName()).constData(), QFile::encodeName(place).constData());
}

// The least a download's audio needs, as it must be checked and made playable: the `.pcm` read
// once behind its 1024-byte head, its samples summed for the checksum, their loud level found
// from the mean square of every 50 ms and each sample evened out by a table, then written
// behind a WAVE head.
bool checkedAndEvenedOut(const QString& pcm, const QString& wav) {
    QFile in(pcm);
    if (!in.open(QIODevice::ReadOnly)) return false;
    QByteArray data = in.readAll();
    if (data.size() <= 1024) return false;
    // The samples through a plain pointer: a QByteArray's own index checks its sharing at each byte.
    auto* const samples = reinterpret_cast<quint8*>(data.data());
    benchmark::DoNotOptimize(SphereSampleSum(QByteArrayView(data).sliced(1024)));
    std::array<qint32, 256> square{};
    for (int c = 0; c < 256; ++c) square[size_t(c)] = qint32(std::pow(audio::muLawToLinear(quint8(c)), 2) / 4);
    const qsizetype frame = 400;
    std::vector<double> level;
    for (qsizetype at = 1024; at + frame <= data.size(); at += frame) {
        qint64 total = 0;
        for (qsizetype i = at; i < at + frame; ++i) total += square[samples[i]];
        level.push_back(std::sqrt(double(total) / frame));
    }
    std::nth_element(level.begin(), level.begin() + qptrdiff(level.size() * 9 / 10), level.end());
    const double gain = level.empty() || level[level.size() * 9 / 10] <= 0 ? 1 : std::min(1024 / level[level.size() * 9 / 10], 2000.0);
    std::array<quint8, 256> evened{};
    for (int c = 0; c < 256; ++c) evened[size_t(c)] = audio::linearToMuLaw(qint16(std::clamp(audio::muLawToLinear(quint8(c)) * gain, -32768.0, 32767.0)));
    for (qsizetype i = 1024; i < data.size(); ++i) samples[i] = evened[samples[i]];
    QByteArray wave(44, '\0');  // the head's bytes, as many
    wave += QByteArrayView(data).sliced(1024);
    QFile out(wav);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(wave) == wave.size();
}

// The verifier for offline work as the library derives it: a fresh salt, 100,000 rounds.
QByteArray derivedVerifier(const QByteArray& password) {
    unsigned char salt[16], key[32];
    RAND_bytes(salt, sizeof salt);
    PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()), salt, sizeof salt, 100000, EVP_sha256(), sizeof key, key);
    return QByteArray(reinterpret_cast<const char*>(key), sizeof key);
}

// The least of a walk of the process table for the programs a step asks about: each
// process's program read from its link, in plain calls; how many run.
int programsRunning(const QByteArrayList& programs) {
    int running = 0;
    DIR* listing = ::opendir("/proc");
    if (!listing) return running;
    char target[4096];
    while (const dirent* item = ::readdir(listing)) {
        if (item->d_name[0] < '1' || item->d_name[0] > '9') continue;
        const ssize_t n = ::readlinkat(::dirfd(listing), (QByteArray(item->d_name) + "/exe").constData(), target, sizeof target);
        if (n <= 0) continue;
        const QByteArrayView path(target, n);
        const QByteArrayView program = path.sliced(path.lastIndexOf('/') + 1);
        running += int(std::count(programs.begin(), programs.end(), program));
    }
    ::closedir(listing);
    return running;
}

// The least of the login's start of one of the build's programs: started hidden with the
// login's arguments and, where the login waits for it (its process monitor), waited for until
// it reports that its event loop runs (within the login's five seconds); its id, so that it is
// ended after the clock stops.
pid_t startedProgram(const char* name, QByteArrayList arguments, bool waitForTheReport) {
    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0) return -1;
    constexpr int kReadyFd = 100;  // the child's end, kept open across its start
    QByteArray program = QFile::encodeName(testsupport::binaryFolder() + '/' + QLatin1String(name));
    QByteArray readyFd = "QUILLON_READY_FD=" + QByteArray::number(kReadyFd), hidden = "QUILLON_SHOW_WINDOW=0";
    std::vector<char*> environment;
    for (char** each = environ; *each; ++each) environment.push_back(*each);
    if (waitForTheReport) environment.push_back(readyFd.data());
    environment.insert(environment.end(), {hidden.data(), nullptr});
    std::vector<char*> argv{program.data()};
    for (QByteArray& each : arguments) argv.push_back(each.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (waitForTheReport) posix_spawn_file_actions_adddup2(&actions, ready[1], kReadyFd);
    pid_t pid = -1;
    if (::posix_spawn(&pid, program.constData(), &actions, nullptr, argv.data(), environment.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(ready[1]);
    pollfd reported{ready[0], POLLIN, 0};
    char mark = 0;
    if (waitForTheReport && pid > 0 && ::poll(&reported, 1, 5000) == 1) benchmark::DoNotOptimize(::read(ready[0], &mark, 1));
    ::close(ready[0]);
    return pid;
}

// The arguments the login started its system-state logger with, from its trace line, its
// application folder's places now the same places in `stores`; none when it started none.
QByteArrayList snapshotArguments(const QByteArrayList& lines, const QString& appFolder, const QString& stores) {
    static const QRegularExpression started(QStringLiteral("Starting \\S*SysSnapshot (AppDir=[^\\r\\n]*)"));
    for (const QByteArray& line : lines)
        if (const QRegularExpressionMatch found = started.match(QString::fromUtf8(line)); found.hasMatch())
            return found.captured(1).replace(appFolder, stores).toUtf8().split(' ');
    return {};
}

namespace {

// The system's authorities, read at the first use in a run and kept, as the program keeps its
// own (libcurl reads them again for every transfer).
CURLcode withTheKeptAuthorities(CURL*, void* context, void*) {
    static X509_STORE* const kept = [] {
        X509_STORE* store = X509_STORE_new();
        const curl_version_info_data* curl = curl_version_info(CURLVERSION_NOW);
        X509_STORE_load_locations(store, curl->cainfo, curl->capath);
        return store;
    }();
    SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(context), kept);
    return CURLE_OK;
}

}  // namespace

// The login's exchange for the template page: a GET over TLS to the servlet's own address,
// which answers in plain HTTP, so that the handshake fails there as the login's does.
void askForTheTemplatePage(CURL* page, const QString& servletBase) {
    const std::string url = QString(servletBase).replace(0, 4, QStringLiteral("https")).toStdString() +
                            "/search/listfiles.pl?institution=DevInstitution";
    curl_easy_setopt(page, CURLOPT_URL, url.c_str());
    curl_easy_setopt(page, CURLOPT_CAINFO, static_cast<const char*>(nullptr));
    curl_easy_setopt(page, CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    curl_easy_setopt(page, CURLOPT_SSL_CTX_FUNCTION, withTheKeptAuthorities);
    curl_easy_setopt(page, CURLOPT_WRITEFUNCTION, discard);
    qint64 received = 0;
    curl_easy_setopt(page, CURLOPT_WRITEDATA, &received);
    benchmark::DoNotOptimize(curl_easy_perform(page));
}

void endProgram(pid_t pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

// The trace lines of a step appended to a log, one write each, each to the file now at the
// log's path (the least that follows a log rotated meanwhile: the path looked at, a line).
void appendLines(const QString& log, const QByteArrayList& lines) {
    const QByteArray name = QFile::encodeName(log);
    const int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    for (const QByteArray& line : lines) {
        struct stat now {};
        benchmark::DoNotOptimize(::stat(name.constData(), &now));
        benchmark::DoNotOptimize(::write(fd, line.constData(), size_t(line.size())));
    }
    ::close(fd);
}

}  // namespace sessionbench
