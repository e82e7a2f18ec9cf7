#include "modArrayUtils.h"

#include "shared/trace/modAppTrace.h"

#include <QCollator>
#include <QLocale>
#include <optional>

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
// keep one per thread for the default locale in force.
const QCollator& collator() {
    thread_local std::optional<QCollator> cached;
    const QLocale locale;
    if (!cached || cached->locale() != locale) {
        cached.emplace(locale);
        cached->setCaseSensitivity(Qt::CaseSensitive);
        cached->setIgnorePunctuation(false);
        cached->setNumericMode(false);
    }
    return *cached;
}
}  // namespace

qint32 lfnCompareStrings(const QString& a, const QString& b) {
    const int rc = collator().compare(a, b);
    return rc < 0 ? -1 : (rc > 0 ? 1 : 0);
}

qint32 lfnCompareLowerCased(const QString& a, const QString& b) { return lfnCompareStrings(a.toLower(), b.toLower()); }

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
