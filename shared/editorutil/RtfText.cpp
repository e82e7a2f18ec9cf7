#include "RtfText.h"

#include <QSet>
#include <cctype>
#include <vector>

namespace editorutil {
namespace {
// Groups whose content is not text.
const QSet<QByteArray>& skippedDestinations() {
    static const QSet<QByteArray> names = {"fonttbl", "colortbl", "stylesheet", "info", "pict", "header", "footer",
                                           "headerl", "headerr", "footerl", "footerr", "object", "listtable",
                                           "listoverridetable", "rsidtbl", "generator", "themedata", "datastore"};
    return names;
}
}  // namespace

bool isRtf(const QByteArray& content) { return content.startsWith("{\\rtf"); }

QString rtfToText(const QByteArray& rtf) {
    QString text;
    struct Group {
        bool skip;
        int unicodeSkip;
    };
    std::vector<Group> groups{{false, 1}};
    int pendingSkip = 0;  // fallback characters still to drop after \uN
    const qsizetype n = rtf.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = rtf[i];
        Group& group = groups.back();
        if (c == '{') {
            groups.push_back(group);
            continue;
        }
        if (c == '}') {
            if (groups.size() > 1) groups.pop_back();
            continue;
        }
        if (c == '\r' || c == '\n') continue;
        if (c != '\\') {
            if (pendingSkip > 0) {
                --pendingSkip;
            } else if (!group.skip) {
                text += QLatin1Char(c);
            }
            continue;
        }
        if (i + 1 >= n) break;
        const char next = rtf[i + 1];
        if (next == '\\' || next == '{' || next == '}') {
            if (!group.skip) text += QLatin1Char(next);
            ++i;
            continue;
        }
        if (next == '*') {
            group.skip = true;
            ++i;
            continue;
        }
        if (next == '\'') {
            const QByteArray hex = rtf.mid(i + 2, 2);
            if (pendingSkip > 0) {
                --pendingSkip;
            } else if (!group.skip) {
                text += QChar(char16_t(hex.toUShort(nullptr, 16)));  // read as Latin-1
            }
            i += 3;
            continue;
        }
        // A control word: letters, an optional signed number, one optional blank.
        qsizetype j = i + 1;
        while (j < n && std::isalpha(static_cast<unsigned char>(rtf[j]))) ++j;
        const QByteArray word = rtf.mid(i + 1, j - i - 1);
        qsizetype k = j;
        if (k < n && (rtf[k] == '-' || std::isdigit(static_cast<unsigned char>(rtf[k])))) ++k;
        while (k < n && std::isdigit(static_cast<unsigned char>(rtf[k]))) ++k;
        const int number = rtf.mid(j, k - j).toInt();
        if (k < n && rtf[k] == ' ') ++k;
        i = k - 1;
        if (word.isEmpty()) continue;
        if (skippedDestinations().contains(word)) group.skip = true;
        if (group.skip) continue;
        if (word == "par" || word == "line") text += QLatin1Char('\n');
        else if (word == "tab") text += QLatin1Char('\t');
        else if (word == "uc") group.unicodeSkip = number;
        else if (word == "u") {
            text += QChar(char16_t(number < 0 ? number + 65536 : number));
            pendingSkip = group.unicodeSkip;
        }
    }
    return text;
}

}  // namespace editorutil
