/*
 * Turns the pattern into tokens, then fills a table that tells which endings of the name match
 * which endings of the token list. Each answer builds on ones already filled in, so stars need no
 * backtracking.
 */
#include "platform/win/Wildcards.h"

#include <vector>

namespace win::detail {
namespace {

enum class Kind { Literal, Star, StarToLastDot, OneOrNone, DotOrEnd };

struct Token {
    Kind kind;
    QChar literal;
};

// What a star or dot means depends on the character after it: "*.log" gives StarToLastDot and four
// literals, "*.*" gives StarToLastDot, DotOrEnd, Star.
std::vector<Token> tokensOf(const QString& pattern) {
    std::vector<Token> tokens;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        const QChar next = i + 1 < pattern.size() ? pattern[i + 1] : QChar();
        if (c == QLatin1Char('?')) tokens.push_back({Kind::OneOrNone, {}});
        else if (c == QLatin1Char('*')) tokens.push_back({next == QLatin1Char('.') ? Kind::StarToLastDot : Kind::Star, {}});
        else if (c == QLatin1Char('.') && (next.isNull() || next == QLatin1Char('*') || next == QLatin1Char('?')))
            tokens.push_back({Kind::DotOrEnd, {}});
        else tokens.push_back({Kind::Literal, c.toCaseFolded()});
    }
    return tokens;
}

}  // namespace

bool wildcardMatches(const QString& pattern, const QString& name) {
    const std::vector<Token> tokens = tokensOf(pattern);
    const qsizetype n = name.size(), m = qsizetype(tokens.size());
    // -1 for a name without a dot; StarToLastDot may then run to the end, where DotOrEnd still
    // matches, so "*.*" accepts "abc".
    const qsizetype lastDot = name.lastIndexOf(QLatin1Char('.'));
    // matches[i][j]: name from i matches the tokens from j; filled from the ends back.
    std::vector<std::vector<char>> matches(size_t(n + 2), std::vector<char>(size_t(m + 1), 0));
    matches[size_t(n)][size_t(m)] = 1;
    for (qsizetype j = m - 1; j >= 0; --j) {
        const Token& t = tokens[size_t(j)];
        // Runs downwards because a star reads the row below in its own column, at(i + 1, j), which
        // must be filled first.
        for (qsizetype i = n; i >= 0; --i) {
            const auto at = [&](qsizetype ii, qsizetype jj) { return matches[size_t(ii)][size_t(jj)] != 0; };
            const bool atEnd = i == n;
            const bool atDot = !atEnd && name[i] == QLatin1Char('.');
            bool ok = false;
            switch (t.kind) {
            case Kind::Literal: ok = !atEnd && name[i].toCaseFolded() == t.literal && at(i + 1, j + 1); break;
            case Kind::Star: ok = at(i, j + 1) || (!atEnd && at(i + 1, j)); break;
            case Kind::StarToLastDot: ok = at(i, j + 1) || (!atEnd && i != lastDot && at(i + 1, j)); break;
            case Kind::OneOrNone:
                if (atEnd || atDot) {
                    qsizetype k = j;
                    while (k < m && tokens[size_t(k)].kind == Kind::OneOrNone) ++k;
                    ok = at(i, k);
                } else {
                    ok = at(i + 1, j + 1);
                }
                break;
            case Kind::DotOrEnd: ok = (atDot && at(i + 1, j + 1)) || (atEnd && at(i, j + 1)); break;
            }
            matches[size_t(i)][size_t(j)] = ok ? 1 : 0;
        }
    }
    return matches[0][0] != 0;
}

}  // namespace win::detail
