#pragma once
// The institution's console features, kept in the data folder's features.xml as the answer
// to request 415 holds them (applicationOptionRow elements of an optionName and an
// optionSetting "Y" or "N"). Two rows are the servlet's own demo switches and never reach a
// client: "startUpMessage" (the lists of request 402 carry the start-up message) and
// "newerRelease" (request 4 offers the newer release of offers/release.xml).
#include <QByteArray>
#include <QString>
#include <string_view>

namespace devserver {

class DataFolder;

inline constexpr const char* kStartUpMessageSwitch = "startUpMessage";
inline constexpr const char* kNewerReleaseSwitch = "newerRelease";

bool isServletSwitch(std::string_view name);

// Whether the row of that name says "Y": the login's own row where its features file has
// one, else the institution's.
bool featureOn(const DataFolder& data, const QString& name, const QString& login = {});
// Sets the row, adding it when missing. Throws std::invalid_argument for a name that is not
// a plain word or a setting other than "Y" or "N".
void setFeature(DataFolder& data, const QString& name, const QString& setting);
// The answer to request 415: the rows without the servlet's own switches.
QByteArray featureAnswer(const DataFolder& data);

}  // namespace devserver
