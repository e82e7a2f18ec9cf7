// The walk's own reading of what a send changed: two sends that did the same work a moment
// apart read alike, and two that did other work read apart.
#include "WalkWorld.h"

#include <gtest/gtest.h>

namespace devserver::walk {
namespace {

// An upload journal's line as the servlet keeps it: each value percent-encoded, the arrival time among them.
QByteArray journalLine(const char* arrived, const char* mode) {
    return QByteArray("Local_108.rtf\t0001_Local_108.rtf\t1\t") + QByteArray(64, 'a') + "\thand\t" + arrived + '\t' + mode + "\t30\t1\n";
}

TEST(WalkReading, SendsOfTheSameWorkAMomentApartReadAlike) {
    struct Case {
        const char* what;
        QByteArray first, second;
        bool alike;
    };
    const Case cases[] = {
        {"a journal's encoded arrival a second later", journalLine("2027-01-02T12%3A42%3A53Z", "3"), journalLine("2027-01-02T12%3A42%3A54Z", "3"), true},
        {"a record's plain time a minute later", "<reviewDate>2027-01-02 12:42:59</reviewDate>", "<reviewDate>2027-01-02 12:43:00</reviewDate>", true},
        {"a journal's other mode", journalLine("2027-01-02T12%3A42%3A53Z", "3"), journalLine("2027-01-02T12%3A42%3A53Z", "4"), false},
    };
    for (const Case& c : cases) {
        const QStringList first = normalized({{QStringLiteral("received/108.tsv"), "added", {}, c.first}});
        const QStringList second = normalized({{QStringLiteral("received/108.tsv"), "added", {}, c.second}});
        EXPECT_EQ(first == second, c.alike) << c.what << ": " << first.join(u'|').toStdString() << " / " << second.join(u'|').toStdString();
    }
}

}  // namespace
}  // namespace devserver::walk
