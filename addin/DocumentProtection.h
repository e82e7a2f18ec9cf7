#pragma once
// Locking a dictation's formatting before its RTF copy goes out, and unlocking it when it
// comes back for review. The password is the same at every installation that exchanges
// documents; it is a setting of the user's private settings file, and none is shipped.
#include <QString>

namespace word {
class Document;
}

namespace addin {

inline constexpr const char* kProtectionPasswordSetting = "DocumentProtectionPassword";
QString ProtectionPassword();

// Both report their own failures (a box and the errors log) and never raise.
void ProtectDoc(word::Document& document);
void UnprotectDoc(word::Document& document);

}  // namespace addin
