/*
 * Turns a name into the object that plays the sound. A name set at run time is kept in a
 * function-local static and outranks the environment variable, which is read afresh at each call.
 */
#include "platform/audio/OutputBackend.h"

#include "platform/audio/AlsaBackend.h"
#include "platform/audio/PacedBackend.h"

namespace audio {
namespace {
QString& chosenName() {
    static QString name;
    return name;
}
}  // namespace

std::unique_ptr<OutputBackend> makeOutputBackend(const QString& name) {
    if (name == QLatin1String("null")) return std::make_unique<PacedBackend>();
    // A bare "file:" has no path and ends in null, while a bare "alsa:" is accepted and plays on
    // "default".
    if (name.startsWith(QLatin1String("file:")) && name.size() > 5) return std::make_unique<FileSinkBackend>(name.mid(5));
    if (name == QLatin1String("alsa")) return std::make_unique<AlsaBackend>(QString());
    if (name.startsWith(QLatin1String("alsa:"))) return std::make_unique<AlsaBackend>(name.mid(5));
    return nullptr;
}

QString outputBackendName() {
    if (!chosenName().isEmpty()) return chosenName();
    const QString fromEnvironment = qEnvironmentVariable("QUILLON_AUDIO_OUTPUT");
    return fromEnvironment.isEmpty() ? QStringLiteral("alsa") : fromEnvironment;
}

void setOutputBackendName(const QString& name) { chosenName() = name; }

}  // namespace audio
