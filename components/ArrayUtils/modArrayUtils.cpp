#include "modArrayUtils.h"

#include "shared/trace/modAppTrace.h"

#include <QLocale>
#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <unicode/ucol.h>
#include <unicode/uset.h>

namespace modArrayUtils {

ArrayView<QString> CopyOfStringArrayDescriptor1D(const ArrayVar<QString>& array) { return ArrayView<QString>(array); }

void raiseDestinationTooSmall(qint32 count) {
    rt::raise(-1,
              QStringLiteral("Unable to move array elements because destination array is too small to hold ") +
                  QString::number(count) + QStringLiteral(" elements."),
              QStringLiteral("TransferArrayElements"));
}

namespace {
// Hyphens and apostrophes count (non-ignorable), sorting before digits and letters.
UCollator* openCollator(const QLocale& locale, UCollationStrength strength) {
    const QString name = locale.name();
    UErrorCode status = U_ZERO_ERROR;
    UCollator* handle = ucol_open(name.toLatin1().constData(), &status);
    if (U_FAILURE(status) || !handle) rt::raise(-1, QStringLiteral("No collation for the locale ") + name);
    ucol_setStrength(handle, strength);
    ucol_setAttribute(handle, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
    return handle;
}

// Building a collator is costly and every keystroke of type-ahead compares many times;
// keep one per thread and strength for the default locale in force.
struct Collator {
    struct Closer {
        void operator()(UCollator* c) const { ucol_close(c); }
    };
    std::unique_ptr<UCollator, Closer> handle;
    QLocale locale;
};

UCollator* collator(UCollationStrength strength) {
    thread_local Collator cached[2];
    Collator& slot = cached[strength == UCOL_PRIMARY ? 0 : 1];
    // Locales compare cheaply; the collator is opened again only when the locale changed.
    const QLocale locale;
    if (!slot.handle || slot.locale != locale) {
        slot.handle.reset(openCollator(locale, strength));
        slot.locale = locale;
    }
    return slot.handle.get();
}

qint32 compareAt(UCollationStrength strength, QStringView a, QStringView b) {
    const UCollationResult rc = ucol_strcoll(collator(strength), reinterpret_cast<const UChar*>(a.utf16()),
                                             int32_t(a.size()), reinterpret_cast<const UChar*>(b.utf16()),
                                             int32_t(b.size()));
    return rc == UCOL_LESS ? -1 : (rc == UCOL_GREATER ? 1 : 0);
}
}  // namespace

qint32 lfnCompareStrings(const QString& a, const QString& b) { return compareAt(UCOL_TERTIARY, a, b); }

// Primary strength refines nothing away that the full order keeps apart in another
// direction, so a list in the full order is also in this order, prefix by prefix.
qint32 lfnComparePrefixes(QStringView a, QStringView b) { return compareAt(UCOL_PRIMARY, a, b); }

// Its own collator: the thread's shared one is replaced when another caller sees the
// locale change, and the keys made so far must keep the collation they were made in.
PrefixCollation::PrefixCollation() : m_collator(openCollator(m_locale, UCOL_PRIMARY)) {
    // The characters' keys are the locale's collation's alone, and finding them asks ICU for
    // all its contractions and some 9,000 keys: each list built at a login made them again.
    static std::mutex guard;
    static std::map<QString, decltype(m_characterKeys)> found;  // by the collator's locale name
    const std::lock_guard lock(guard);
    const auto [at, fresh] = found.try_emplace(m_locale.name());
    if (fresh) {
        findCharacterKeys();
        at->second = m_characterKeys;
    } else {
        m_characterKeys = at->second;
    }
}

void PrefixCollation::findCharacterKeys() {
    // A search makes the key of every typed text: ICU's key of a short text costs more than
    // the whole search of a long list, and a typed text is mostly plain letters.
    constexpr char16_t kFirst = 0x20, kLast = 0x7E;
    std::array<bool, 128> candidate{};
    for (char16_t c = kFirst; c <= kLast; ++c) candidate[c] = true;
    UErrorCode status = U_ZERO_ERROR;
    USet* contractions = uset_openEmpty();
    ucol_getContractionsAndExpansions(m_collator, contractions, nullptr, true, &status);
    for (int32_t i = 0; U_SUCCESS(status) && i < uset_getItemCount(contractions); ++i) {
        UChar32 start = 0, end = 0;
        std::array<UChar, 32> text{};
        const int32_t length = uset_getItem(contractions, i, &start, &end, text.data(), int32_t(text.size()), &status);
        // Only a contraction wholly of these characters can occur in a text of them.
        UChar* const last = text.data() + std::clamp(length, 0, int32_t(text.size()));
        if (length <= 0 || !std::all_of(text.data(), last, [](UChar c) { return c >= kFirst && c <= kLast; })) continue;
        std::for_each(text.data(), last, [&](UChar c) { candidate[c] = false; });
    }
    uset_close(contractions);
    if (U_FAILURE(status)) return;  // every key then comes from ICU
    std::string key;
    for (char16_t c = kFirst; c <= kLast; ++c) {
        key.clear();
        appendCollatedKey(QStringView(&c, 1), key);
        if (!candidate[c] || key.size() > m_characterKeys[c].bytes.size()) continue;
        m_characterKeys[c].length = quint8(key.size());
        std::copy(key.begin(), key.end(), m_characterKeys[c].bytes.begin());
    }
    // A key may be written shorter after a neighbour (compression of common lead bytes):
    // every pair must be the two keys one after the other.
    std::array<bool, 128> fits{};
    for (char16_t c = kFirst; c <= kLast; ++c) fits[c] = m_characterKeys[c].length > 0;
    for (char16_t a = kFirst; a <= kLast; ++a) {
        for (char16_t b = kFirst; b <= kLast; ++b) {
            if (!m_characterKeys[a].length || !m_characterKeys[b].length) continue;
            const char16_t pair[2] = {a, b};
            key.clear();
            appendCollatedKey(QStringView(pair, 2), key);
            const std::string_view first(m_characterKeys[a].bytes.data(), m_characterKeys[a].length);
            const std::string_view second(m_characterKeys[b].bytes.data(), m_characterKeys[b].length);
            if (key.size() != first.size() + second.size() || !std::string_view(key).starts_with(first) ||
                !std::string_view(key).ends_with(second))
                fits[a] = fits[b] = false;
        }
    }
    for (char16_t c = kFirst; c <= kLast; ++c)
        if (!fits[c]) m_characterKeys[c].length = 0;
}

PrefixCollation::~PrefixCollation() { ucol_close(m_collator); }

void PrefixCollation::appendKey(QStringView text, std::string& out) const {
    if (!appendCharacterKeys(text, false, out)) appendCollatedKey(text, out);
}

// A typed text is lower-cased on the way, without a copy while it is plain ASCII.
void PrefixCollation::appendLowerCasedKey(const QString& text, std::string& out) const {
    if (!appendCharacterKeys(text, true, out)) appendCollatedKey(text.toLower(), out);
}

bool PrefixCollation::appendCharacterKeys(QStringView text, bool lowerCased, std::string& out) const {
    const std::size_t start = out.size();
    for (const QChar c : text) {
        char16_t code = c.unicode();
        if (lowerCased && code >= u'A' && code <= u'Z') code = char16_t(code - u'A' + u'a');
        if (code >= m_characterKeys.size() || !m_characterKeys[code].length) {
            out.resize(start);
            return false;
        }
        out.append(m_characterKeys[code].bytes.data(), m_characterKeys[code].length);
    }
    return true;
}

void PrefixCollation::appendCollatedKey(QStringView text, std::string& out) const {
    const auto* chars = reinterpret_cast<const UChar*>(text.utf16());
    const std::size_t start = out.size();
    out.resize(start + 64);
    int32_t length = ucol_getSortKey(m_collator, chars, int32_t(text.size()), reinterpret_cast<uint8_t*>(out.data() + start),
                                     int32_t(out.size() - start));
    if (std::size_t(length) > out.size() - start) {  // the key was cut: make it again in full
        out.resize(start + std::size_t(length));
        length = ucol_getSortKey(m_collator, chars, int32_t(text.size()), reinterpret_cast<uint8_t*>(out.data() + start),
                                 length);
    }
    out.resize(start + std::size_t(std::max(length - 1, 0)));  // the closing zero byte left off
}

qint32 lfnCompareLowerCased(const QString& a, const QString& b) { return lfnCompareStrings(a.toLower(), b.toLower()); }

qint32 lfnCompareLowerCasedAt(const void* a, const void* b) {
    return lfnCompareLowerCased(*static_cast<const QString*>(a), *static_cast<const QString*>(b));
}

void BubbleSort(std::vector<QString>& descriptions, std::vector<QString>& keys, qint16 order) {
    trace::Procedure proc(QStringLiteral("modArrayUtils.BubbleSort"));
    try {
        proc.step();
        qint32 last = qint32(descriptions.size()) - 1;
        do {
            const qint32 end = last - 1;
            last = 0;
            for (qint32 i = 0; i <= end; ++i) {
                if (lfnCompareLowerCased(descriptions.at(std::size_t(i)), descriptions.at(std::size_t(i) + 1)) != order) {
                    std::swap(descriptions[std::size_t(i)], descriptions[std::size_t(i) + 1]);
                    last = i;
                    proc.step();
                    std::swap(keys.at(std::size_t(i)), keys.at(std::size_t(i) + 1));
                }
            }
        } while (last != 0);
    } catch (...) {
        const rt::Error error = rt::currentAsError();
        QString text = QStringLiteral("Error ") + QString::number(error.number()) + QStringLiteral(": ") +
                       error.description() + QStringLiteral("\r\nin ") + proc.location() +
                       QStringLiteral(".This could cause the wrong worktype or speaker to be selected. Please "
                                      "contact your support representative.\r\nThe error occured at line: ") +
                       QString::number(proc.line());
        modAppTrace::ErrMsgBox(text, 4096, QStringLiteral("Error"), true);
    }
}

}  // namespace modArrayUtils
