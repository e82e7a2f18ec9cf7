#include "clsKeyCheck.h"

#include "platform/forms/MousePointer.h"
#include "shared/trace/Procedure.h"

using trace::Procedure;

clsKeyCheck::clsKeyCheck() {
    Procedure proc("clsKeyCheck.Class_Initialize");
    proc.topLevel([&] {
        const auto set = [this](int code, const QString& text) { m_keyNames[size_t(code - 1)] = text; };
        set(8, QStringLiteral("{BACKSPACE}"));
        set(32, QStringLiteral(" "));
        set(46, QStringLiteral("{DELETE}"));
        for (int digit = 0; digit <= 9; ++digit) {
            set(48 + digit, QString::number(digit));
            set(96 + digit, QString::number(digit));
        }
        for (int letter = 0; letter < 26; ++letter) set(65 + letter, QString(QChar(u'a' + letter)));
        const std::pair<int, const char*> punctuation[] = {{107, "+"}, {109, "-"}, {110, "."},   {111, "/"},
                                                           {186, ";"}, {187, "="}, {188, ","},   {189, "-"},
                                                           {190, "."}, {191, "/"}, {192, "`"},   {219, "{[}"},
                                                           {220, "\\"}, {221, "{]}"}, {222, "'"}};
        for (const auto& [code, text] : punctuation) set(code, QString::fromLatin1(text));
    });
}

std::optional<bool> clsKeyCheck::IsDisplayableKey(qint16& keyCode) {
    Procedure proc("clsKeyCheck.IsDisplayableKey");
    return proc.topLevel([&]() -> std::optional<bool> {
        forms::DefaultPointerOnError pointer;
        proc.step();
        if (keyCode < 1 || keyCode > qint16(m_keyNames.size())) rt::raise(rt::err::SubscriptOutOfRange);
        return !m_keyNames[size_t(keyCode - 1)].isEmpty();
    });
}
