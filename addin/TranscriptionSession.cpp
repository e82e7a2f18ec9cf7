#include "addin/TranscriptionSession.h"

#include "platform/runtime/Error.h"

namespace addin {
namespace {
SessionFactory& factory() {
    static SessionFactory made;
    return made;
}
}  // namespace

void setSessionFactory(SessionFactory made) { factory() = std::move(made); }

std::shared_ptr<cQuillon> newSession() {
    if (!factory()) rt::raise(429, QStringLiteral("ActiveX component can't create object"));
    return factory()();
}

}  // namespace addin
