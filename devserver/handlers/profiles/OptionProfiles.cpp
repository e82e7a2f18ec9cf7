#include "devserver/handlers/profiles/ProfileHandlers.h"

#include "devserver/store/XmlText.h"

#include <QUrl>

#include <string_view>
#include <unordered_map>

namespace devserver {
namespace {

// The whole profile a login stored last, as request 214 answers it: a file named by the
// login, every character but letters, digits and "-._~" percent-encoded.
QString storedProfileFile(const QString& login) {
    return QStringLiteral("storedProfiles/") + QString::fromLatin1(QUrl::toPercentEncoding(login)) + QStringLiteral(".xml");
}

// Each option of `changes` goes into the profile by its optionID, field by field, and its
// Personalized flag replaces the profile's; the profile's answer text with them. The
// options are found through an index, so a profile of many options merges in one pass.
QByteArray mergedProfile(pugi::xml_document& profile, const pugi::xml_node& changes) {
    pugi::xml_node root = profile.child("InfoResponse");
    if (!root) root = profile.append_child("InfoResponse");
    pugi::xml_node options = root.child("Options");
    if (!options) options = root.append_child("Options");
    if (const pugi::xml_node personalized = changes.child("Personalized")) {
        root.remove_child("Personalized");
        root.prepend_copy(personalized);
    }
    std::unordered_map<std::string_view, pugi::xml_node> byId;  // the first option of each id
    for (const pugi::xml_node option : options.children()) byId.emplace(option.child_value("optionID"), option);
    for (const pugi::xml_node option : changes.child("Options").children("option")) {
        const auto found = byId.find(option.child_value("optionID"));
        if (found == byId.end()) {
            const pugi::xml_node added = options.append_copy(option);
            byId.emplace(added.child_value("optionID"), added);
            continue;
        }
        pugi::xml_node target = found->second;
        for (const pugi::xml_node field : option.children()) {
            if (const pugi::xml_node existing = target.child(field.name())) {
                target.insert_copy_after(field, existing);
                target.remove_child(existing);
            } else {
                target.append_copy(field);
            }
        }
    }
    return xmlAnswer(xmlText(root));
}

// The login's profile and how many stores made it this run.
std::pair<QByteArray, quint64> storedProfile(DataFolder& data, ProfileStores& stores, const QString& login) {
    // The generation of what is read, whether a store made it or not: a profile removed by
    // hand leaves the stores counted, and the next store must find them.
    quint64 generation = 0;
    {
        std::lock_guard lock(stores.mutex);
        generation = stores.byLogin[login];
        if (const auto stored = data.file(storedProfileFile(login))) return {*stored, generation};
    }
    const QByteArray institution = data.file(QStringLiteral("options.xml")).value_or(infoResponse("<Options/>"));
    const std::optional<QByteArray> own = data.loginFile(login, QStringLiteral("options.xml"));
    if (!own) return {institution, generation};
    pugi::xml_document kept, ownDocument;
    kept.load_buffer(institution.constData(), size_t(institution.size()));
    ownDocument.load_buffer(own->constData(), size_t(own->size()));
    return {mergedProfile(kept, ownDocument.child("InfoResponse")), generation};
}

// Stores the profile in the data folder unless `basedOn` is given and another store came
// since it; throws std::runtime_error when it cannot be written.
bool storeProfile(DataFolder& data, ProfileStores& stores, const QString& login, const QByteArray& profile,
                  std::optional<quint64> basedOn) {
    std::lock_guard lock(stores.mutex);
    quint64& generation = stores.byLogin[login];
    if (basedOn && *basedOn != generation) return false;
    // Written as the servlet's own files are, so the next store's read of it finds these
    // bytes, not what the folder held as its request came: else it merges onto the older
    // profile under the newer generation, and this store's change is lost.
    data.replaceFile(storedProfileFile(login), profile);
    ++generation;
    return true;
}

}  // namespace

// The profile the login stored last, else the data folder's with the login's own options
// over it, else an empty one.
Reply optionsProfile(const HandlerContext& c) { return {200, storedProfile(c.data, c.profiles, c.request.login).first}; }

// The client sends only the options it changed (a new user's first profile whole): each
// goes into the login's profile, so the next retrieval answers the whole profile, names and
// types and all, with the changes. The merge runs unlocked, on the profile as it was; a
// store by the same login in between makes it start again on the newer one.
Reply storeOptionsProfile(const HandlerContext& c) {
    const pugi::xml_document* sent = c.request.xml("profileData");
    if (!sent) return errorReply(QStringLiteral("The options profile is not XML."));
    const pugi::xml_node sentRoot = sent->child("InfoResponse");
    if (!sentRoot) {
        // A body that is no profile answer has nothing to merge by option: kept as sent.
        storeProfile(c.data, c.profiles, c.request.login, c.request.bytes("profileData"), std::nullopt);
        return ackReply();
    }
    for (;;) {
        const auto [current, generation] = storedProfile(c.data, c.profiles, c.request.login);
        pugi::xml_document kept;
        kept.load_buffer(current.constData(), size_t(current.size()));
        const QByteArray merged = mergedProfile(kept, sentRoot);
        // The profile grows by what each store adds: it too is kept only within the bound.
        if (const QString refused = DataFolder::refusalOfText(QStringLiteral("the options profile"), merged); !refused.isEmpty())
            return errorReply(refused);
        if (storeProfile(c.data, c.profiles, c.request.login, merged, generation)) return ackReply();
    }
}
}  // namespace devserver
