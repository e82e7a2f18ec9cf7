#pragma once
// How deeply a document may nest its elements. No file or answer the system reads comes
// near it; past it both readers refuse the document as a parse error, so hostile input
// cannot make the tree's readers and writers, or the stack under them, grow without bound.
#include <QString>
#include <QtGlobal>

namespace xml {

inline constexpr qint32 maxNestingDepth = 10000;
// The refusal's error code, past the parser's own codes.
inline constexpr qint32 nestingTooDeepCode = 100;

inline QString nestingTooDeepReason() {
    return QStringLiteral("Elements are nested more than %1 levels deep.").arg(maxNestingDepth);
}

// The refusal of a text that is not one element: a second one, or text, at the top.
inline constexpr qint32 notOneElementCode = 101;

inline QString notOneElementReason() {
    return QStringLiteral("Only one top level element is allowed in an XML document.");
}

}  // namespace xml
