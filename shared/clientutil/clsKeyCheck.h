#pragma once
// The text each virtual-key code types in send-keys notation (named keys and the square
// brackets in braces, other keys as their plain character), and whether a key types text.
#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

class clsKeyCheck {
public:
    clsKeyCheck();
    // Nothing (after an error box) for a code outside 1 to 256.
    std::optional<bool> IsDisplayableKey(qint16& keyCode);

private:
    // Element k - 1 holds the text of key code k.
    std::array<QString, 256> m_keyNames;
};
