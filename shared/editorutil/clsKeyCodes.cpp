#include "clsKeyCodes.h"

#include "platform/forms/MousePointer.h"
#include "platform/runtime/Convert.h"
#include "platform/win/Input.h"
#include "shared/trace/Procedure.h"

using trace::Procedure;

namespace {
// The row of a code, 1 to 256; the lowest 16-bit value overflows on the way there.
size_t row(qint32 keyCode, bool sixteenBit) {
    if (sixteenBit && keyCode == -32768) rt::raise(rt::err::Overflow);
    if (keyCode < 1 || keyCode > 256) rt::raise(rt::err::SubscriptOutOfRange);
    return size_t(keyCode - 1);
}

qint32 codeOf(const QVariant& keyCode) {
    if (keyCode.typeId() == QMetaType::QString) return rt::CLng(keyCode.toString());
    bool numeric = false;
    const double value = keyCode.toDouble(&numeric);
    if (!numeric) rt::raise(rt::err::TypeMismatch);
    return rt::CLng(value);
}

void set(std::array<QString, 256>& table, int code, const QString& text) { table[size_t(code - 1)] = text; }
}  // namespace

clsKeyCodes::clsKeyCodes() {
    // Keys that give the same string in both NumLock states and no character.
    const std::pair<int, const char*> named[] = {
        {8, "{BACKSPACE}"}, {9, "{TAB}"},    {13, "{ENTER}"}, {20, "{CAPSLOCK}"}, {33, "{PGUP}"},   {34, "{PGDN}"},
        {35, "{END}"},      {36, "{HOME}"},  {37, "{LEFT}"},  {38, "{UP}"},       {39, "{RIGHT}"},  {40, "{DOWN}"},
        {42, "{PRTSC}"},    {45, "{INSERT}"}, {46, "{DELETE}"}, {108, "{ENTER}"}, {144, "{NUMLOCK}"},
    };
    for (const auto& [code, text] : named) {
        set(m_numLockOn, code, text);
        set(m_numLockOff, code, text);
    }
    for (int f = 1; f <= 16; ++f) {
        const QString text = QStringLiteral("{F%1}").arg(f);
        set(m_numLockOn, 111 + f, text);
        set(m_numLockOff, 111 + f, text);
    }
    const QString shiftedDigits = QStringLiteral(")!@#$%^&*(");
    for (int d = 0; d <= 9; ++d) {
        const QString digit = QString::number(d);
        for (Table* table : {&m_numLockOn, &m_numLockOff, &m_lowerCase}) set(*table, 48 + d, digit);
        set(m_upperCase, 48 + d, shiftedDigits.mid(d, 1));
        set(m_numLockOn, 96 + d, digit);
        set(m_lowerCase, 96 + d, digit);
    }
    const char* padWithoutNumLock[] = {"{INSERT}", "{DELETE}", "{DOWN}", "{PGDN}", "{LEFT}",
                                       "",         "{RIGHT}",  "{HOME}", "{UP}",   "{PGUP}"};
    for (int d = 0; d <= 9; ++d) set(m_numLockOff, 96 + d, padWithoutNumLock[d]);
    for (int letter = 0; letter < 26; ++letter) {
        const QString small(QChar(u'a' + letter));
        for (Table* table : {&m_numLockOn, &m_numLockOff, &m_lowerCase}) set(*table, 65 + letter, small);
        set(m_upperCase, 65 + letter, small.toUpper());
    }
    // Keys that type characters: key string, upper case, lower case.
    struct Typed {
        int code;
        const char* keyString;
        const char* upper;
        const char* lower;
    };
    const Typed typed[] = {
        {32, " ", " ", " "},     {107, "{+}", "+", "+"}, {109, "-", "-", "-"},   {110, ".", ".", ""},
        {111, "/", "/", "/"},    {186, ";", ":", ";"},   {187, "=", "+", "="},   {188, ",", "<", ","},
        {189, "-", "_", "-"},    {190, ".", ">", "."},   {191, "/", "?", "/"},   {192, "`", "~", "`"},
        {219, "{[}", "{", "["},  {220, "\\", "|", "\\"}, {221, "{]}", "}", "]"}, {222, "'", "\"", "'"},
    };
    for (const Typed& t : typed) {
        set(m_numLockOn, t.code, t.keyString);
        set(m_numLockOff, t.code, t.keyString);
        set(m_upperCase, t.code, t.upper);
        set(m_lowerCase, t.code, t.lower);
    }
}

QString clsKeyCodes::sfnSendKeyStringFromKeyCode(qint16 keyCode) const {
    Procedure proc(QStringLiteral("clsKeyCodes.sfnSendKeyStringFromKeyCode"));
    return proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        proc.step();
        // The state at the key message being handled: toggled on, or held down.
        const bool numLock = win::GetKeyState(win::vk::NUMLOCK) != 0;
        return (numLock ? m_numLockOn : m_numLockOff)[row(keyCode, true)];
    });
}

QString clsKeyCodes::sfnUpperCaseCharFromKeyCode(const QVariant& keyCode) const {
    Procedure proc(QStringLiteral("clsKeyCodes.sfnUpperCaseCharFromKeyCode"));
    return proc.inner([&] {
        proc.step();
        return m_upperCase[row(codeOf(keyCode), false)];
    });
}

QString clsKeyCodes::sfnLowerCaseCharFromKeyCode(const QVariant& keyCode) const {
    Procedure proc(QStringLiteral("clsKeyCodes.sfnLowerCaseCharFromKeyCode"));
    return proc.inner([&] {
        proc.step();
        return m_lowerCase[row(codeOf(keyCode), false)];
    });
}

bool clsKeyCodes::IsDisplayableKey(qint16 keyCode) const {
    Procedure proc(QStringLiteral("clsKeyCodes.IsDisplayableKey"));
    return proc.inner([&] {
        proc.step();
        return !m_lowerCase[row(keyCode, true)].isEmpty();
    });
}
