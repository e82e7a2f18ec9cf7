#include "modArrayUtils.h"

#include "shared/trace/modAppTrace.h"

#include <QLocale>
#include <memory>
#include <unicode/ucol.h>

namespace modArrayUtils {

ArrayView<QString> CopyOfStringArrayDescriptor1D(const ArrayVar<QString>& array) { return ArrayView<QString>(array); }

void raiseDestinationTooSmall(qint32 count) {
    rt::raise(-1,
              QStringLiteral("Unable to move array elements because destination array is too small to hold ") +
                  QString::number(count) + QStringLiteral(" elements."),
              QStringLiteral("TransferArrayElements"));
}

namespace {
// Building a collator is costly and every keystroke of type-ahead compares many times;
// keep one per thread and strength for the default locale in force. Hyphens and
// apostrophes count (non-ignorable), sorting before digits and letters.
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
    // Locales compare cheaply; the name is made only when the locale changed.
    const QLocale locale;
    if (!slot.handle || slot.locale != locale) {
        const QString name = locale.name();
        UErrorCode status = U_ZERO_ERROR;
        slot.handle.reset(ucol_open(name.toLatin1().constData(), &status));
        if (U_FAILURE(status) || !slot.handle) rt::raise(-1, QStringLiteral("No collation for the locale ") + name);
        ucol_setStrength(slot.handle.get(), strength);
        ucol_setAttribute(slot.handle.get(), UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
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
