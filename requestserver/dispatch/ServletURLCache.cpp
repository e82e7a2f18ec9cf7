/*
 * Keeps what the location lookups have learned and the lists of information servlets still to be
 * tried. A request asks the cache by realm and location; on a miss it takes the next information
 * URL for its realm's kind. Both objects belong to the current context, so all requests of a
 * server share the entries and the position in each list.
 */
#include "ServletURLCache.h"

#include "platform/com/Factory.h"
#include "shared/trace/Context.h"
#include "shared/trace/modAppTrace.h"

namespace ReqServer {
namespace {

const com::Registration cacheClass("ReqServerURLCache.clsLocationURLCache", kLocationURLCacheClassId,
                                   [] { return std::make_shared<clsLocationURLCache>(); });
const com::Registration listClass("ReqServerURLCache.clsAllServletURL", kAllServletURLClassId,
                                  [] { return std::make_shared<clsAllServletURL>(); });

struct ServerURLObjects {
    std::shared_ptr<clsLocationURLCache> cache;
    std::shared_ptr<clsAllServletURL> list;
};

// Creates the object on first use through its registered class and keeps it in the slot, so later
// calls return the same one. A failed cast raises an error and leaves the slot empty.
template <class T>
T& made(std::shared_ptr<T>& slot, const char* classId) {
    if (!slot) {
        slot = std::dynamic_pointer_cast<T>(com::createObjectByClassId(QLatin1String(classId)));
        if (!slot) rt::raise(rt::err::TypeMismatch);
    }
    return *slot;
}

}  // namespace

QString clsLocationURLCache::GetServletURL(const QString& realm, const QString& location) {
    const auto found = m_entries.find({realm, location});
    // A miss clears the last entry, so values of an earlier location cannot be taken for this one.
    m_last = found == m_entries.end() ? Entry{} : found->second;
    return m_last.databaseURL;
}

QString clsLocationURLCache::AppPath() const { return modAppTrace::AppPath(); }

void clsLocationURLCache::StoreEntry(const QString& realm, const QString& location, const QString& databaseURL,
                                     const QString& realTimeTemplateChooser, const QString& realTimePath,
                                     const QString& institutionID, const QString& institutionDirectory,
                                     const QString& locationID, const QString& urlStem) {
    m_entries[{realm, location}] = Entry{location,      databaseURL,          realTimeTemplateChooser,
                                         realTimePath,  institutionID,        institutionDirectory,
                                         locationID,    urlStem};
}

// The order decides for mixed names: "PlayTest" gives 2, not 1.
std::optional<qint32> clsAllServletURL::RealmKind(const QString& realm) {
    const QString upper = realm.toUpper();
    if (upper.contains(QLatin1String("PLAY"))) return 2;
    if (upper.contains(QLatin1String("DEV")) || upper.contains(QLatin1String("TEST"))) return 1;
    if (upper.contains(QLatin1String("PROD"))) return 0;
    return std::nullopt;
}

QString clsAllServletURL::GetNextURL(qint32 kind) {
    const auto found = m_kinds.find(kind);
    if (found == m_kinds.end() || found->second.next >= found->second.urls.size()) return QString();
    // Moves on for every caller, so each URL is handed out once until SetURLs starts the list
    // again.
    return found->second.urls.at(found->second.next++);
}

bool clsAllServletURL::AllURLsTried(const QString& realm) const {
    const std::optional<qint32> kind = RealmKind(realm);
    if (!kind) return false;
    const auto found = m_kinds.find(*kind);
    // An unset or empty list counts as not tried, so the request goes on with the URL it has.
    return found != m_kinds.end() && !found->second.urls.isEmpty() && found->second.next >= found->second.urls.size();
}

void clsAllServletURL::SetURLs(qint32 kind, const QStringList& urls) { m_kinds[kind] = Kind{urls, 0}; }

clsLocationURLCache& ServerURLCache() {
    return made(trace::current().module<ServerURLObjects>().cache, kLocationURLCacheClassId);
}

clsAllServletURL& ServerAllServletURL() {
    return made(trace::current().module<ServerURLObjects>().list, kAllServletURLClassId);
}

}  // namespace ReqServer
