/*
 * Pins down how a command line is split into name and value pairs, how program arguments become
 * that line, and how a path yields its folder. The grammar rows collect what the parser's callback
 * receives and compare it as one text. The step tests call the position-based routines directly;
 * positions count from 1, and 0 reports that no further name follows. One test starts a second
 * program to check joining and splitting across a real process start, so that program has to be in
 * the binary folder beforehand.
 */
#include "shared/toolkit/modParseUtils.h"
#include "shared/toolkit/modUninstall.h"
#include "tests/support/TempFolder.h"

#include <QProcess>
#include <gtest/gtest.h>
#include <ostream>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<QString, QString>>;

// The callback appends each pair as it comes, so order and repeated names survive, which a map
// would lose.
Pairs pairsOf(const QString& commandLine) {
    Pairs pairs;
    modParseUtils::ParseCommandLine(commandLine,
                                    [&](const QString& n, const QString& v) { pairs.emplace_back(n, v); });
    return pairs;
}

// An empty list becomes "-", which no list with pairs can produce, since each pair brings its own
// parentheses.
std::string shown(const Pairs& pairs) {
    std::string text;
    for (const auto& [n, v] : pairs) text += "(" + n.toStdString() + "|" + v.toStdString() + ")";
    return text.empty() ? "-" : text;
}

struct GrammarRow {
    const char* commandLine;
    const char* expected;  // "(name|value)..." in order, "-" when the routine is not called
};

// GoogleTest finds this function by name and parameter type when it prints a parameter; without it
// a failing row would be shown as raw bytes.
void PrintTo(const GrammarRow& row, std::ostream* os) { *os << "[" << row.commandLine << "]"; }

class CommandLineGrammar : public testing::TestWithParam<GrammarRow> {};

TEST_P(CommandLineGrammar, HandsOverThePairsInOrder) {
    const GrammarRow& row = GetParam();
    EXPECT_EQ(shown(pairsOf(QString::fromUtf8(row.commandLine))), row.expected) << "line: [" << row.commandLine << "]";
}

// A name reaches back from its "=" to the nearest blank, but the first one starts with the line,
// leading blanks included. In "A=x y B=2" the word y has no "=", so it stays in A's value. A
// further "=" in the same word also belongs to the value, as in "A=1=2". Only blanks separate: a
// tab stays in the value, and quotes protect nothing. A blank right before "=" leaves no name
// there, so "A=1 B =2" is one pair, while an empty first name yields no pairs at all.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, CommandLineGrammar,
    testing::Values(GrammarRow{"A=1 B=2", "(A|1)(B|2)"},
                    GrammarRow{"A=1 B=2 ", "(A|1)(B|2)"},
                    GrammarRow{"  A=1 B=2", "(  A|1)(B|2)"},
                    GrammarRow{"A =1 B=2", "(A |1)(B|2)"},
                    GrammarRow{"A=1 B =2", "(A|1 B =2)"},
                    GrammarRow{"A=x y B=2", "(A|x y)(B|2)"},
                    GrammarRow{"A=x y=z B=1", "(A|x)(y|z)(B|1)"},
                    GrammarRow{"A=h?x=1 B=2", "(A|h?x=1)(B|2)"},
                    GrammarRow{"B=1 A=h?x=1 C=3", "(B|1)(A|h?x=1)(C|3)"},
                    GrammarRow{"A=1=2", "(A|1=2)"},
                    GrammarRow{"A=x==y B=1", "(A|x==y)(B|1)"},
                    GrammarRow{"A=1 B=c d=e=f", "(A|1)(B|c)(d|e=f)"},
                    GrammarRow{"A=1\tB=2", "(A|1\tB=2)"},
                    GrammarRow{"A= B=2", "(A|)(B|2)"},
                    GrammarRow{"A=", "(A|)"},
                    GrammarRow{"=1 B=2", "-"},
                    GrammarRow{"A=1 B", "(A|1 B)"},
                    GrammarRow{"a=1 A=2", "(a|1)(A|2)"},
                    GrammarRow{"A=\"x y\" B=1", "(A|\"x y\")(B|1)"},
                    GrammarRow{"A=\"x y=z\" B=1", "(A|\"x)(y|z\")(B|1)"},
                    GrammarRow{"", "-"},
                    GrammarRow{" ", "-"},
                    GrammarRow{"no pairs here", "-"},
                    // Repeated names are all handed over; the routine decides.
                    GrammarRow{"A=1 A=2 A=3", "(A|1)(A|2)(A|3)"},
                    // Values holding "=" with several pairs around them, and a URL-like value.
                    GrammarRow{"URL=http://h/s?a=1&b=2 LOGIN=x", "(URL|http://h/s?a=1&b=2)(LOGIN|x)"},
                    GrammarRow{"A=1   B=2   ", "(A|1)(B|2)"},
                    GrammarRow{"A=1 =2 B=3", "(A|1 =2 B=3)"},
                    GrammarRow{"A=ü ö B=€", "(A|ü ö)(B|€)"}));

TEST(CommandLineSteps, NextParameterReportsTheNextStartAndZeroAfterTheLast) {
    qint32 next = -1;
    QString name, value;
    modParseUtils::GetNextCommandLineParm(QStringLiteral("A=1 B=2"), 1, next, name, value);
    EXPECT_EQ(name, QStringLiteral("A"));
    EXPECT_EQ(value, QStringLiteral("1"));
    EXPECT_EQ(next, 4);  // the blank in front of B
    // The same variable is start and result, as in a loop over the line. The start 4 is the blank
    // itself, yet the name comes back as "B" without it.
    modParseUtils::GetNextCommandLineParm(QStringLiteral("A=1 B=2"), next, next, name, value);
    EXPECT_EQ(name, QStringLiteral("B"));
    EXPECT_EQ(next, 0);

    // Positions count from 1, so start 0 finds nothing. The 7 shows that a caller has to look at
    // the empty name here, because next keeps its old value.
    next = 7;
    modParseUtils::GetNextCommandLineParm(QStringLiteral("A=1 B=2"), 0, next, name, value);
    EXPECT_TRUE(name.isEmpty());
    EXPECT_EQ(next, 7) << "not written when nothing is found";
}

TEST(CommandLineSteps, ParmNamePositions) {
    qint32 namePos = -1, delimPos = -1;
    QString name;
    // Position 3 is the value of A. The name starts behind the blank at 4, so it is at 5, and its
    // "=" is at 7.
    modParseUtils::GetNextParmName(QStringLiteral("A=1 Bc=2"), 3, namePos, delimPos, name);
    EXPECT_EQ(std::tuple(namePos, delimPos, name), std::tuple(5, 7, QStringLiteral("Bc")));
    // Start 9 is past the end of the three characters. Here the outputs are reset, so the 5 and 7
    // of the call before do not linger.
    modParseUtils::GetNextParmName(QStringLiteral("A=1"), 9, namePos, delimPos, name);
    EXPECT_EQ(std::tuple(namePos, delimPos, name), std::tuple(0, 0, QString()));
}

TEST(CommandLineSteps, DelimiterInCandidateMovesToTheNextBlank) {
    qint32 position = 2;
    EXPECT_FALSE(modParseUtils::GetTheParmsByDelim(QStringLiteral("A=1 B=2"), QStringLiteral("B"), position));
    EXPECT_EQ(position, 2);
    // A candidate that holds an "=" cannot be a name, so the position moves from 2 to the blank at
    // 6, behind the whole word "A=1=2".
    EXPECT_TRUE(modParseUtils::GetTheParmsByDelim(QStringLiteral("A=1=2 B=3"), QStringLiteral("A=1"), position));
    EXPECT_EQ(position, 6);
    position = 2;
    EXPECT_TRUE(modParseUtils::GetTheParmsByDelim(QStringLiteral("A=1=2"), QStringLiteral("A=1"), position));
    EXPECT_EQ(position, 6) << "one past the end when no blank follows";
}

TEST(CommandLine, ArgumentsAreJoinedWithSingleBlanks) {
    // The program path in front does not enter the text. "a" and "b" arrive as separate arguments
    // and become one value again through the joining blank.
    const char* argv[] = {"/opt/q/LogShipper", "LOGROOT=Dec19_0019", "CURRENTLOGIN=a", "b", "SHOWPROGRESS=TRUE"};
    EXPECT_EQ(modParseUtils::sfnCommandLineText(5, argv),
              QStringLiteral("LOGROOT=Dec19_0019 CURRENTLOGIN=a b SHOWPROGRESS=TRUE"));
    Pairs pairs;
    modParseUtils::ParseCommandLine(5, argv, [&](const QString& n, const QString& v) { pairs.emplace_back(n, v); });
    EXPECT_EQ(shown(pairs), "(LOGROOT|Dec19_0019)(CURRENTLOGIN|a b)(SHOWPROGRESS|TRUE)");
    EXPECT_EQ(modParseUtils::sfnCommandLineText(1, argv), QString());
}

TEST(CommandLine, AFailingAssignmentStopsTheParseWithoutEscaping) {
    QStringList seen;
    EXPECT_NO_THROW(modParseUtils::ParseCommandLine(QStringLiteral("A=1 B=2 C=3"), [&](const QString& n, const QString&) {
        // The name is noted before the throw, so B is in the list although its assignment fails,
        // and C is not handed over.
        seen << n;
        if (n == QStringLiteral("B")) throw std::runtime_error("bad value");
    }));
    EXPECT_EQ(seen, QStringList({QStringLiteral("A"), QStringLiteral("B")}));
}

// A program started with the whole line as one argument, as the system launches tools, and
// one started with the pairs as separate arguments see the same pairs.
TEST(CommandLine, ARealProgramSeesTheSamePairsWhicheverWayTheLineArrives) {
    const QString program = testsupport::binaryFolder() + QStringLiteral("/toolkit_peer");
    // ASSERT macros need a void function, so this lambda, which returns the output, uses EXPECT
    // and goes on after a timeout.
    auto run = [&](const QStringList& arguments) {
        QProcess p;
        p.start(program, arguments);
        EXPECT_TRUE(p.waitForFinished(10000)) << program.toStdString();
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    const QString expected = QStringLiteral("[LOGROOT]=[Dec19_0019]\n[USERNOTE]=[two words]\n[POSTSESSION]=[TRUE]\n");
    EXPECT_EQ(run({QStringLiteral("LOGROOT=Dec19_0019 USERNOTE=two words POSTSESSION=TRUE")}), expected);
    EXPECT_EQ(run({QStringLiteral("LOGROOT=Dec19_0019"), QStringLiteral("USERNOTE=two"), QStringLiteral("words"),
                   QStringLiteral("POSTSESSION=TRUE")}),
              expected);
}

TEST(GetPath, FolderPartOfAPath) {
    // The last slash and what follows it are cut off. A file directly under the root therefore
    // gives the same empty folder as a bare file name.
    const std::vector<std::pair<QString, QString>> rows = {
        {QStringLiteral("/a/b.log"), QStringLiteral("/a")},
        {QStringLiteral("b.log"), QString()},
        {QStringLiteral("/b.log"), QString()},
        {QStringLiteral("c/"), QStringLiteral("c")},
        {QStringLiteral("/a/b/c.log"), QStringLiteral("/a/b")},
        {QString(), QString()},
    };
    for (const auto& [path, folder] : rows) EXPECT_EQ(modUninstall::GetPath(path), folder) << path.toStdString();
}

}  // namespace
