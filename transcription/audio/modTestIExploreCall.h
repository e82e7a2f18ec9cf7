#pragma once
// The session's command that opens the maker's home page in the web browser.

namespace modTestIExploreCall {

inline constexpr const char* kHomePage = "https://www.norvane.com/";

void ViewNorvaneDotCom();

}  // namespace modTestIExploreCall
