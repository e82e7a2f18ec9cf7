/*
 * Gives each test a private copy of the demo's data folder with a servlet running on it, and tells
 * which files a request changed. The demo folder is made once per process, or taken from the
 * environment, and each World copies it into its own temporary folder. Requests go through send();
 * picture() then records the files, and changesSince() compares two such records. keep() stores a
 * copy and its picture, which restore() needs to undo later changes. The last picture is held as a
 * cache, so unchanged files are not read again. normalized() turns changes into lines that two
 * runs can compare.
 */
#include "WalkWorld.h"

#include "WalkRules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <sys/stat.h>

namespace devserver::walk {
namespace fs = std::filesystem;
namespace {

// 4 << 20 is 4194304 bytes, 4 MiB. A larger file is pictured without content and is then compared
// by its stat alone.
constexpr qint64 kContentBound = 4 << 20;

// A folder in memory where the machine has one: the walk's thousands of synced writes then
// wait on no disk.
QString temporaryTemplate() {
    // QTemporaryDir replaces the six X's with characters of its own, so tests running side by side
    // get separate folders.
    const QString memory = QStringLiteral("/dev/shm");
    return QDir(memory).exists() && QFileInfo(memory).isWritable() ? memory + QStringLiteral("/quillon-walk-XXXXXX")
                                                                    : QDir::tempPath() + QStringLiteral("/quillon-walk-XXXXXX");
}

// Runs a program to its end and returns what it printed. A failed start, a crash, a non-zero exit
// code or more than 60 seconds throws, with the program's error output in the message.
QByteArray ran(const QString& program, const QStringList& arguments, const QByteArray& input = {}) {
    QProcess process;
    process.start(program, arguments);
    if (!input.isEmpty()) process.write(input);
    // Closing the channel gives the program an end of input; one that reads its input to the end
    // would otherwise wait until the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error((program + u' ' + arguments.join(u' ') + QStringLiteral(" failed: ") +
                                  QString::fromUtf8(process.readAllStandardError())).toStdString());
    return process.readAllStandardOutput();
}

// The demo's data as made once for the test's run: by the walk's set-up where CTest runs it
// (QUILLON_WALK_FOLDER), else by the test itself.
const QString& madeFolder() {
    // Static, so the folder lasts until the process ends and later Worlds can still copy from it.
    static QTemporaryDir made(temporaryTemplate());
    // Runs at the first call only. If making the folder throws, the static stays unset and the
    // next call tries again.
    static const QString folder = [] {
        const QString shared = qEnvironmentVariable("QUILLON_WALK_FOLDER");
        if (!shared.isEmpty()) return shared;
        const QString data = made.filePath(QStringLiteral("data"));
        makeTheDemoFolder(data);
        return data;
    }();
    return folder;
}

// The path below the root, without the lookups `fs::relative` makes of every part.
fs::path below(const fs::path& root, const fs::path& path) { return path.native().substr(root.native().size() + 1); }

// Tells whether a path counts for the picture: not the root's "log", nor anything with a part
// starting with a dot. "queue/12/record.xml" counts; "log/a.txt" and "queue/.tmp/a" do not.
bool walked(const fs::path& relative) {
    const auto first = relative.begin();
    if (first == relative.end() || *first == "log") return false;
    return std::none_of(relative.begin(), relative.end(), [](const fs::path& part) { return part.native().starts_with('.'); });
}

// A missing or unreadable file gives the same empty bytes as an empty one.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// The roles `--seed-demo` prints must be the walk's, so no role goes unwalked.
void makeTheDemoFolder(const QString& data) {
    const QString servlet = testsupport::binaryFolder() + QStringLiteral("/QuillonDevServer");
    ran(QStringLiteral("python3"), {QStringLiteral(QUILLON_SOURCE_DIR "/scripts/make-sample-dictations"), QStringLiteral("--data"), data,
                                    QStringLiteral("--set"), QStringLiteral("states")});
    // Only lines with exactly one tab, a role and its login, are checked; other output of the
    // program is passed over.
    for (const QByteArray& line : ran(servlet, {QStringLiteral("--data"), data, QStringLiteral("--seed-demo")}).split('\n')) {
        const QList<QByteArray> printed = line.split('\t');
        if (printed.size() != 2) continue;
        const auto known = std::find_if(walkRoles().begin(), walkRoles().end(), [&](const WalkRole& r) { return printed[0] == r.role; });
        if (known == walkRoles().end() || printed[1] != known->login)
            throw std::runtime_error("the walk knows no role " + line.toStdString());
    }
    for (const WalkRole& role : walkRoles())
        ran(servlet, {QStringLiteral("--data"), data, QStringLiteral("--add-user"), QLatin1String(role.login)}, QByteArray(kPassword) + '\n');
    // Each login's first profile, which its client stores whole at its first login.
    ServerOptions options;
    // The servlet runs here on the folder being made, so the profiles are stored by its own
    // request handling.
    options.dataFolder = data;
    DevServer first(options);
    first.start();
    for (const WalkRole& role : walkRoles()) {
        const Fields profile{{"request", "215"}, {"transcriptionistLogin", role.login}, {"profileData", "<InfoResponse><Options/></InfoResponse>"}};
        if (post(first.servletUrl(), QLatin1String(role.login), QLatin1String(kPassword), written(profile, Body::Form)).refused())
            throw std::runtime_error(std::string("the first profile of ") + role.login + " was refused");
    }
    // Stopped before returning, as the caller copies the folder next and nothing should write to
    // it meanwhile.
    first.stop();
}

// The data and the kept copy lie side by side, so a picture of the data never takes in the copy.
World::World() : m_folder(temporaryTemplate()), m_root(m_folder.filePath(QStringLiteral("data"))), m_keptCopy(m_folder.filePath(QStringLiteral("kept"))) {
    fs::copy(madeFolder().toStdString(), m_root.toStdString(), fs::copy_options::recursive);
    // Started before the first picture, so files written at the start are already in it.
    startServer();
    m_last = picture();
}

// The old servlet is stopped before the new one is made, so two never serve the folder at once.
// send() asks for the URL at each try and so reaches the current one.
void World::startServer() {
    if (m_server) m_server->stop();
    ServerOptions options;
    options.dataFolder = m_root;
    m_server = std::make_unique<DevServer>(options);
    m_server->start();
}

World::~World() { m_server->stop(); }

// A 503 asks the client to come back later, as the servlet's bound on how fast a login makes
// dictations does: it tells nothing of the request, which is sent again, as a client would.
Answer World::send(const QString& login, const Fields& fields, Body body) {
    // Waits at most 29 seconds in all, one before each try after the first. If the last try is
    // still a 503, the caller gets it, and it counts as refused.
    constexpr int kTries = 30;
    // Written once before the loop, so each retry sends the same bytes.
    const WireRequest request = written(madeUnique(fields), body);
    Answer answer;
    for (int tried = 0; tried < kTries; ++tried) {
        if (tried > 0) QThread::msleep(1000);
        answer = post(m_server->servletUrl(), login, QString::fromLatin1(kPassword), request);
        if (answer.status != 503) break;
    }
    return answer;
}

Picture World::picture() {
    Picture now;
    const fs::path root = m_root.toStdString();
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path relative = below(root, it->path());
        if (!walked(relative)) {
            // Keeps the iterator out of a skipped folder, whose files are then never looked at.
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        struct stat st{};
        // lstat does not follow links, so only regular files enter the picture. A file that
        // vanished since the iterator found it is passed over.
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        FileState state{qulonglong(st.st_ino), qulonglong(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                        qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec, std::nullopt};
        const QString key = QString::fromStdString(relative.string());
        const auto before = m_last.find(key);
        // With inode, size and both times equal, the content comes from the last picture; only new
        // or touched files are read.
        if (before != m_last.end() && before->second.sameStat(state)) state.content = before->second.content;
        else if (st.st_size <= kContentBound) state.content = contentOf(QString::fromStdString(it->path().string()));
        now.emplace(key, std::move(state));
    }
    m_last = now;
    return now;
}

// Added and changed files come first in path order, removed ones after them. Taking the new
// picture replaces m_last but not m_kept, so kept() may be passed in.
std::vector<Change> World::changesSince(const Picture& before) {
    const Picture after = picture();
    std::vector<Change> changes;
    for (const auto& [path, state] : after) {
        const auto was = before.find(path);
        if (was == before.end()) changes.push_back({path, "added", {}, state.content.value_or("(large)")});
        else if (state.content && was->second.content ? *state.content != *was->second.content : !state.sameStat(was->second))
            changes.push_back({path, "changed", was->second.content.value_or("(large)"), state.content.value_or("(large)")});
    }
    for (const auto& [path, state] : before)
        if (!after.count(path)) changes.push_back({path, "removed", state.content.value_or("(large)"), {}});
    return changes;
}

void World::keep() {
    // The old copy must go first: fs::copy throws on files that exist already, and leftovers would
    // come back at a restore.
    fs::remove_all(m_keptCopy.toStdString());
    fs::copy(m_root.toStdString(), m_keptCopy.toStdString(), fs::copy_options::recursive);
    m_kept = picture();
}

// Needs an earlier keep(): against an empty kept picture every file would count as added and be
// deleted.
void World::restore() {
    const fs::path root = m_root.toStdString(), kept = m_keptCopy.toStdString();
    bool uploaded = false;
    for (const Change& change : changesSince(m_kept)) {
        uploaded = uploaded || change.path.startsWith(QLatin1String("uploads/"));
        const fs::path relative = change.path.toStdString();
        if (QLatin1String(change.kind) == QLatin1String("added")) {
            fs::remove(root / relative);
        } else {
            // A removed file may have lost its folder too, and copy_file makes none.
            fs::create_directories((root / relative).parent_path());
            fs::copy_file(kept / relative, root / relative, fs::copy_options::overwrite_existing);
        }
    }
    // A folder the kept copy lacks (a new dictation's, its uploads') goes whole.
    std::vector<fs::path> extra;
    // Pictures hold files only, so a new dictation's emptied folder is found here. Folders are
    // collected first and deleted after the loop, as deleting under a running iterator would upset
    // it.
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it)
        if (it->is_directory() && !fs::exists(kept / below(root, it->path()))) {
            extra.push_back(it->path());
            it.disable_recursion_pending();
        }
    for (const fs::path& folder : extra) fs::remove_all(folder);
    if (uploaded) startServer();
    // Called to refresh m_last, as the files copied back have new inodes and times.
    picture();
}

// The ids are the folder names under queue, in text order: "10" comes before "9".
std::vector<QString> World::dictations() const {
    std::vector<QString> ids;
    for (const QString& id : QDir(m_root + QStringLiteral("/queue")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) ids.push_back(id);
    return ids;
}

QByteArray World::fileText(const QString& relative) const { return contentOf(m_root + u'/' + relative); }

QStringList normalized(const std::vector<Change>& changes) {
    static const QRegularExpression madeFolder(QStringLiteral("^queue/(\\d+)/"));
    std::set<qlonglong> made;
    for (const Change& change : changes) {
        const QRegularExpressionMatch match = madeFolder.match(change.path);
        // A dictation is new only if its record.xml was added; another file added to an existing
        // one leaves its number as it is.
        if (match.hasMatch() && QLatin1String(change.kind) == QLatin1String("added") && change.path.endsWith(QLatin1String("/record.xml")))
            made.insert(match.captured(1).toLongLong());
    }
    // A time's colons as written, or percent-encoded as the upload journal keeps its values.
    static const std::pair<QRegularExpression, QString> kMasks[] = {
        {QRegularExpression(QStringLiteral("\\d{4}-\\d{2}-\\d{2}[ T]\\d{2}(:|%3A)\\d{2}((:|%3A)\\d{2}(\\.\\d+)?)?Z?")), QStringLiteral("<time>")},
        {QRegularExpression(QStringLiteral("\\d{1,2}/\\d{1,2}/\\d{4}( \\d{1,2}:\\d{2}(:\\d{2})?( ?[AP]M)?)?")), QStringLiteral("<time>")},
        {QRegularExpression(QStringLiteral("\\b[0-9a-fA-F]{32,}\\b")), QStringLiteral("<digest>")},
        {QRegularExpression(QStringLiteral("\\b\\d{10,}\\b")), QStringLiteral("<n>")},
        {QRegularExpression(QStringLiteral("(walk|typed) \\d+")), QStringLiteral("\\1 <u>")},
        // The number an upload's copy takes: the next free one of the servlet's run, as the
        // folder names it and the journal notes it (a copy goes once a newer one replaces it).
        {QRegularExpression(QStringLiteral("(uploads/[^/]+/)\\d+_")), QStringLiteral("\\1<n>_")},
        {QRegularExpression(QStringLiteral("\t\\d+_(?=Local_)")), QStringLiteral("\t<n>_")},
    };
    QStringList lines;
    for (const Change& change : changes) {
        // The earlier content is left out, so two changes that end in the same text read alike.
        QString line = QLatin1String(change.kind) + u' ' + change.path + QStringLiteral(": ") + QString::fromLatin1(change.after);
        int n = 0;
        // Ids go from lowest to highest: with 1005 and 1012 new, every line shows them as "<new
        // 1>" and "<new 2>". This runs before the masks, which would turn an id of ten digits or
        // more into "<n>".
        for (const qlonglong id : made) {
            // The word boundaries keep id 100 from matching inside 1005.
            const QRegularExpression number(QStringLiteral("\\b%1\\b").arg(id));
            line.replace(number, QStringLiteral("<new %1>").arg(++n));
        }
        // The masks run in their listed order: "2024-01-05T10%3A20%3A30Z" becomes "<time>", and a
        // run of 32 digits becomes "<digest>" before the mask for long numbers sees it.
        for (const auto& [mask, shown] : kMasks) line.replace(mask, shown);
        lines << line;
    }
    // The changes came ordered by the real ids, where "queue/1000" precedes "queue/999"; sorting
    // the masked lines removes that trace.
    lines.sort();
    return lines;
}

QString described(const std::vector<Change>& changes) {
    QStringList shown;
    for (const Change& change : changes) shown << change.path + QStringLiteral(" (") + QLatin1String(change.kind) + u')';
    return shown.join(QStringLiteral(", "));
}

}  // namespace devserver::walk
