// The institution's answers that the data folder holds whole: the console features (415),
// the lists (402: header definitions and pick lists, or the pending-reason criteria) and the
// release information (4).
#include "devserver/store/Features.h"
#include "devserver/handlers/institution/InstitutionHandlers.h"
#include "devserver/store/XmlText.h"
#include "devserver/handlers/ZippedAnswer.h"

#include <pugixml.hpp>

namespace devserver {
namespace {

// Appends each element of `extra` whose name the root holds none of.
void addMissing(pugi::xml_node root, const pugi::xml_node& extra) {
    for (const pugi::xml_node element : extra.children())
        if (element.type() == pugi::node_element && !root.child(element.name())) root.append_copy(element);
}

// The stored lists, with what lists/InstitutionExtras.xml holds that they have none of (the
// printers, the pend owners), and the start-up message of offers/startupMessage.xml in
// front while the demo switch asks for it, the login's own or else the institution's.
QByteArray institutionLists(const DataFolder& data, const QString& login) {
    const QByteArray plain = data.file("lists/Lists.xml").value_or(infoResponse());
    const auto extras = data.file("lists/InstitutionExtras.xml");
    const auto message = featureOn(data, kStartUpMessageSwitch, login) ? data.file("offers/startupMessage.xml") : std::nullopt;
    pugi::xml_document lists, more, offer;
    if ((!extras && !message) || !lists.load_buffer(plain.constData(), size_t(plain.size())) || !lists.child("InfoResponse"))
        return plain;
    pugi::xml_node root = lists.child("InfoResponse");
    if (extras && more.load_buffer(extras->constData(), size_t(extras->size()))) addMissing(root, more.child("InfoResponse"));
    if (message && offer.load_buffer(message->constData(), size_t(message->size())) && offer.child("StartUpMessage")) {
        root.remove_child("StartUpMessage");
        root.prepend_copy(offer.child("StartUpMessage"));
    }
    return xmlAnswer(xmlText(root));
}

}  // namespace

Reply featureSettings(const HandlerContext& c) { return {200, featureAnswer(c.data)}; }

Reply lists(const HandlerContext& c) {
    // The pending-reason criteria come by the same number, asked for by their own field.
    if (!c.request.text("pendingCriteriaTypes").isEmpty())
        return {200, c.data.file("lists/PendingCriteria.xml").value_or(infoResponse())};
    const QByteArray plain = institutionLists(c.data, c.request.login);
    if (c.request.number("doCompress") == 1) {
        if (DataFolder::ServedFile stored = c.data.serveFile("lists/Lists.zip")) return fileReply(std::move(stored));
        if (const auto zipped = zippedAnswer(plain, "Lists.xml")) return fileReply(*zipped);
        return errorReply(QStringLiteral("No compressed lists are available."));
    }
    return {200, plain};
}

// The release a client asks about is the newest one (nothing to install, and logins with it
// are not limited), unless the demo switch offers the newer one of offers/release.xml.
Reply releaseInfo(const HandlerContext& c) {
    if (featureOn(c.data, kNewerReleaseSwitch))
        if (const auto offered = c.data.file("offers/release.xml")) return {200, *offered};
    pugi::xml_document doc;
    pugi::xml_node release = doc.append_child("InstallInformation");
    for (const char* name : {"majorVersion", "minorVersion", "patchNumber"})
        release.append_child(name).text().set(c.request.text(QString::fromLatin1(name)).toUtf8().constData());
    release.append_child("installURL");
    release.append_child("doManualInstall").text().set("N");
    release.append_child("gracePeriods").text().set("-1");
    return {200, infoResponse(xmlText(release))};
}

}  // namespace devserver
