#pragma once
// The servlet addresses a request server keeps between requests: the location URL cache
// (one entry per realm and location name, filled when location information arrives) and
// the list of information-servlet URLs of each realm kind. Both are components made by
// class identifier; every request of a server shares the server's one pair.
#include "platform/com/Object.h"

#include <QString>
#include <QStringList>
#include <map>
#include <optional>

namespace ReqServer {

inline const char* const kLocationURLCacheClassId = "{5B0C2A41-7E1D-4C55-9A7B-2F3E61D40C11}";
inline const char* const kAllServletURLClassId = "{5B0C2A41-7E1D-4C55-9A7B-2F3E61D40C12}";

class clsLocationURLCache : public com::Object {
public:
    // The database servlet URL of the entry, empty when there is none; the field reads
    // below then give that entry's values.
    QString GetServletURL(const QString& realm, const QString& location);
    QString LocationName() const { return m_last.location; }
    QString LocationID() const { return m_last.locationID; }
    QString UrlStem() const { return m_last.urlStem; }
    QString InstitutionID() const { return m_last.institutionID; }
    QString RealTimePath() const { return m_last.realTimePath; }
    QString RealTimeTemplateChooser() const { return m_last.realTimeTemplateChooser; }
    QString InstitutionDirectory() const { return m_last.institutionDirectory; }
    // Where the cache lives: it is kept in memory for the server's life.
    QString AppPath() const;
    void StoreEntry(const QString& realm, const QString& location, const QString& databaseURL,
                    const QString& realTimeTemplateChooser, const QString& realTimePath, const QString& institutionID,
                    const QString& institutionDirectory, const QString& locationID, const QString& urlStem);

private:
    struct Entry {
        QString location, databaseURL, realTimeTemplateChooser, realTimePath, institutionID, institutionDirectory,
            locationID, urlStem;
    };
    std::map<std::pair<QString, QString>, Entry> m_entries;
    Entry m_last;
};

class clsAllServletURL : public com::Object {
public:
    // The kind of a realm by its name, compared in upper case: 2 for "PLAY", 1 for "DEV"
    // or "TEST", 0 for "PROD", in that precedence; none for any other name.
    static std::optional<qint32> RealmKind(const QString& realm);
    // The next URL of the kind not handed out yet since the list was loaded; empty when none.
    QString GetNextURL(qint32 kind);
    // True when the realm's kind has URLs and every one has been handed out: nowhere is
    // left to ask for the location's information.
    bool AllURLsTried(const QString& realm) const;
    // Loads the URLs of a kind afresh.
    void SetURLs(qint32 kind, const QStringList& urls);

private:
    struct Kind {
        QStringList urls;
        qsizetype next = 0;
    };
    std::map<qint32, Kind> m_kinds;
};

// The current server's pair, made on first use.
clsLocationURLCache& ServerURLCache();
clsAllServletURL& ServerAllServletURL();

}  // namespace ReqServer
