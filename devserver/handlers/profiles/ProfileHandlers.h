#pragma once
// The option profiles: the login's own, read (214) and stored (215), OptionProfiles.cpp.
#include "devserver/handlers/Handler.h"

namespace devserver {

Reply optionsProfile(const HandlerContext& c);
Reply storeOptionsProfile(const HandlerContext& c);

inline constexpr HandlerRow kProfileHandlers[] = {
    {ServletRequest::OptionsProfile, &optionsProfile},
    {ServletRequest::StoreOptionsProfile, &storeOptionsProfile},
};

}  // namespace devserver
