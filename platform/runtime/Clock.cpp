#include "Clock.h"

namespace rt {
namespace {
std::function<QDateTime()>& source() {
    static std::function<QDateTime()> s;
    return s;
}
}  // namespace

QDateTime now() { return source() ? source()() : QDateTime::currentDateTime(); }

ClockOverride::ClockOverride(std::function<QDateTime()> s) : m_previous(std::move(source())) {
    source() = std::move(s);
}

ClockOverride::~ClockOverride() { source() = std::move(m_previous); }

}  // namespace rt
