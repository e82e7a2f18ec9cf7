/*
 * Reads and rewrites the feature rows of features.xml, parsing the text anew on each call and
 * keeping nothing between calls. Lookups ask the login's file before the institution's, while a
 * change goes to the institution's file alone. The answer for clients is built from that same
 * file, less the servlet's own switches.
 */
#include "Features.h"

#include "DataFolder.h"
#include "XmlText.h"

#include <QRegularExpression>
#include <optional>
#include <pugixml.hpp>
#include <stdexcept>

namespace devserver {
namespace {

const QString kFile = QStringLiteral("features.xml");

// The rows' root; an empty InfoResponse when the text is no answer.
pugi::xml_node loadRows(const QByteArray& text, pugi::xml_document& doc) {
    doc.load_buffer(text.constData(), size_t(text.size()));
    // The node belongs to `doc`, which must outlive it. Callers get a root to search or append to
    // even when the file is absent or empty.
    pugi::xml_node root = doc.child("InfoResponse");
    return root ? root : doc.append_child("InfoResponse");
}
pugi::xml_node loadRows(const DataFolder& data, pugi::xml_document& doc) { return loadRows(data.file(kFile).value_or(QByteArray()), doc); }

// The setting of the row of that name, none when the rows have no such row.
std::optional<bool> rowSetting(const QByteArray& rows, const QString& name) {
    pugi::xml_document doc;
    // The first row of the name decides, and anything but an exact "Y" is off, a missing
    // optionSetting included.
    for (const pugi::xml_node row : loadRows(rows, doc).children("applicationOptionRow"))
        if (QString::fromUtf8(row.child_value("optionName")) == name) return std::string_view(row.child_value("optionSetting")) == "Y";
    return std::nullopt;
}

}  // namespace

bool isServletSwitch(std::string_view name) { return name == kStartUpMessageSwitch || name == kNewerReleaseSwitch; }

bool featureOn(const DataFolder& data, const QString& name, const QString& login) {
    // A login's row wins whichever way it is set: its "N" turns off what the institution has at
    // "Y". Only a login's file without the row falls through, and a feature with no row in either
    // is off.
    if (const auto own = data.loginFile(login, kFile))
        if (const std::optional<bool> setting = rowSetting(*own, name)) return *setting;
    return rowSetting(data.file(kFile).value_or(QByteArray()), name).value_or(false);
}

void setFeature(DataFolder& data, const QString& name, const QString& setting) {
    static const QRegularExpression word(QStringLiteral("^[A-Za-z][A-Za-z0-9]{0,63}$"));
    if (!word.match(name).hasMatch()) throw std::invalid_argument("a feature's name is a plain word");
    if (setting != "Y" && setting != "N") throw std::invalid_argument("a feature is set to Y or N");
    pugi::xml_document doc;
    pugi::xml_node root = loadRows(data, doc);
    const QByteArray key = name.toUtf8();
    // Finds the first row of the name, the one rowSetting() reads, so a change takes effect even
    // where the name is there twice.
    pugi::xml_node row = root.find_child([&](const pugi::xml_node& r) { return key == r.child_value("optionName"); });
    if (!row) {
        row = root.append_child("applicationOptionRow");
        row.append_child("optionName").text().set(key.constData());
    }
    pugi::xml_node value = row.child("optionSetting");
    if (!value) value = row.append_child("optionSetting");
    value.text().set(setting.toUtf8().constData());
    DataFolder::writePrivateFile(data.path(kFile), xmlAnswer(xmlText(root)));
}

QByteArray featureAnswer(const DataFolder& data) {
    if (!data.file(kFile)) return infoResponse();
    pugi::xml_document doc;
    pugi::xml_node root = loadRows(data, doc);
    for (pugi::xml_node row = root.first_child(); row;) {
        // Taken before the row may be removed, since a removed node can't be asked for its
        // sibling.
        const pugi::xml_node next = row.next_sibling();
        if (isServletSwitch(row.child_value("optionName"))) root.remove_child(row);
        row = next;
    }
    return xmlAnswer(xmlText(root));
}

}  // namespace devserver
