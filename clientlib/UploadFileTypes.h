#pragma once
// The file-type numbers the servlet takes with an uploaded document: the request form and
// the upload walk speak the same ones.
#include <QtGlobal>

namespace clientlib::uploadtype {

inline constexpr qint32 Rtf = 11;
inline constexpr qint32 Xrn = 12;  // the plain-text copy
inline constexpr qint32 Markup = 13;

}  // namespace clientlib::uploadtype
