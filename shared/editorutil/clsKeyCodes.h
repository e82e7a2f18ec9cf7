#pragma once
// clsKeyCodes: a virtual-key code (1 to 256) as the send-keys string that replays it
// (chosen by the NumLock state), as the character it types with and without Shift, and
// whether it types a visible character at all.
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <array>

class clsKeyCodes {
public:
    clsKeyCodes();

    // Reports a bad code through the error box and gives "".
    QString sfnSendKeyStringFromKeyCode(qint16 keyCode) const;
    // Any numeric value, or a text holding one; a bad code raises 9.
    QString sfnUpperCaseCharFromKeyCode(const QVariant& keyCode) const;
    QString sfnLowerCaseCharFromKeyCode(const QVariant& keyCode) const;
    bool IsDisplayableKey(qint16 keyCode) const;

private:
    using Table = std::array<QString, 256>;
    Table m_numLockOn;
    Table m_numLockOff;
    Table m_upperCase;
    Table m_lowerCase;
};
