/*
 * Replays an editor's logged requests with libcurl alone and supplies the steps that bring a road
 * to the point where its clock starts. Each step returns false when the road failed, and the
 * callers then skip the benchmark instead of reporting a time. The replay builds each request anew
 * from its logged path, fields and files, so it needs a log that kept the sent values.
 */
#include "bench/session/BenchRoad.h"

#include <QTemporaryDir>
#include <curl/curl.h>

namespace sessionbench {
namespace {

// Each road has an application folder of its own, which goes with it; the folder the
// process's named objects and windows share must outlive them all.
const struct RuntimeFolder {
    QTemporaryDir folder;
    // Set while the program's globals are built; the path is only named here, inside the temporary
    // folder.
    RuntimeFolder() { qputenv("QUILLON_RUNTIME_DIR", folder.filePath(QStringLiteral("runtime")).toLocal8Bit()); }
} runtimeFolder;

std::string escaped(CURL* curl, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    char* e = curl_easy_escape(curl, utf8.constData(), int(utf8.size()));
    // libcurl returns null when it fails, which becomes an empty string; otherwise "a&b" comes
    // back as "a%26b", in memory that curl_free must release.
    std::string out = e ? e : "";
    curl_free(e);
    return out;
}

}  // namespace

size_t discard(char*, size_t size, size_t count, void* received) {
    *static_cast<qint64*>(received) += qint64(size * count);
    // Any other number would make libcurl abort the transfer.
    return size * count;
}

qint64 sendAgain(const QString& base, const QList<devserver::LoggedRequest>& requests) {
    CURL* curl = curl_easy_init();
    qint64 received = 0;
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
    curl_easy_setopt(curl, CURLOPT_USERNAME, kLogin);
    curl_easy_setopt(curl, CURLOPT_PASSWORD, kPassword);
    for (const devserver::LoggedRequest& request : requests) {
        const std::string url = (base + request.path).toStdString();
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        // Declared outside the branch because libcurl keeps only a pointer to POSTFIELDS data: the
        // string must live until the transfer is over.
        std::string body;
        curl_mime* mime = nullptr;
        if (request.files.isEmpty()) {
            for (const auto& [name, value] : request.fields)
                body += (body.empty() ? "" : "&") + escaped(curl, name) + "=" + escaped(curl, value);
            // The handle is reused, so a multipart body from the request before is detached first;
            // POSTFIELDS then makes this a plain form post.
            curl_easy_setopt(curl, CURLOPT_MIMEPOST, nullptr);
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, long(body.size()));
        } else {
            mime = curl_mime_init(curl);
            for (const auto& [name, value] : request.fields) {
                curl_mimepart* part = curl_mime_addpart(mime);
                curl_mime_name(part, name.toUtf8().constData());
                curl_mime_data(part, value.toUtf8().constData(), CURL_ZERO_TERMINATED);
            }
            for (const devserver::FilePart& file : request.files) {
                curl_mimepart* part = curl_mime_addpart(mime);
                curl_mime_name(part, file.field.toUtf8().constData());
                curl_mime_filename(part, file.fileName.toUtf8().constData());
                // The size is passed because a file may hold zero bytes, where a zero-terminated
                // copy would end early.
                curl_mime_data(part, file.content.constData(), size_t(file.content.size()));
            }
            curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime);
        }
        curl_easy_perform(curl);
        curl_mime_free(mime);
    }
    curl_easy_cleanup(curl);
    return received;
}

bool nothingBefore(Road&) { return true; }
bool logIn(Road& road) { return road.logInToTheWindow(); }
bool loggedInWithADictationOnTheServlet(Road& road) {
    road.putOnTheServlet(QStringLiteral("4711"));
    if (!road.logInToTheWindow()) return false;
    road.settle();
    return true;
}
bool getNext(Road& road) { return road.getNextToAnEditableDocument(); }

bool loggedInWithADictationInTheCache(Road& road) {
    if (!road.logInToTheWindow()) return false;
    // Comes after the login because it adds the record to the running editor's state as well as
    // writing the files.
    road.putInTheCache(9001);
    road.settle();
    return true;
}

std::unique_ptr<devserver::DevServer> startedServlet(const QString& data) {
    auto servlet = std::make_unique<devserver::DevServer>(devserver::ServerOptions{.dataFolder = data});
    servlet->start();
    return servlet;
}

void registerInTurn(const std::string& name, std::function<void(benchmark::State&)> pairs) {
    // The fixed count, nine, keeps the library from choosing the iterations by elapsed time;
    // "get_next_cached" is registered as "get_next_cached/alternated".
    benchmark::RegisterBenchmark((name + "/alternated").c_str(), std::move(pairs))->Unit(benchmark::kMillisecond)->Iterations(kPairs);
}

}  // namespace sessionbench
