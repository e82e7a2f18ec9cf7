/*
 * Checks how usage rules read from XML choose the header for a dictation, and which errors come
 * from rules that are absent or incomplete. Rules written as C++ values are turned into the
 * definitions file, a state file with a single dictation is written beside it, and the map is
 * asked for the header ID. The tables of cases share one temporary folder, whose files are
 * overwritten for each case.
 */
#include "HeaderTestSupport.h"
#include "dialogarea/header/clsHeaderState.h"
#include "dialogarea/header/clsHeaderUsageMap.h"

#include <gtest/gtest.h>

using headertest::HeaderFolder;

namespace {

// One comparison in a rule. In the cases below, operator 1 passes when the dictation's value
// equals the given one and operator 2 when it differs.
struct Test {
    const char* field;
    const char* op;
    const char* value;
};
// The header is text, so it goes into the XML just as written; an empty list of tests writes no
// usageTest element.
struct Rule {
    const char* header;
    std::vector<Test> tests;
};

// No rules at all still give a well-formed file with an empty root. Values are not escaped, so
// they must be valid XML text.
QByteArray definitions(const std::vector<Rule>& rules) {
    QByteArray text = "<InfoResponse>";
    for (const Rule& rule : rules) {
        text += QByteArray("<usageElement><institutionHeaderID>") + rule.header + "</institutionHeaderID>";
        for (const Test& t : rule.tests)
            text += QByteArray("<usageTest><fieldTypeID>") + t.field + "</fieldTypeID><operator>" + t.op +
                    "</operator><fieldValue>" + t.value + "</fieldValue></usageTest>";
        text += "</usageElement>";
    }
    return text + "</InfoResponse>";
}

// The header a dictation whose work-type code (31) is the value gets.
qint16 chosen(HeaderFolder& folder, const std::vector<Rule>& rules, const char* value) {
    folder.write("defs.xml", definitions(rules));
    folder.write("Downloads/Local_1.hd3", QByteArray("<InfoResponse><changed>n</changed><dictation><utteranceID>1</utteranceID>"
                                                     "<fieldValuePair><fieldTypeID>31</fieldTypeID><value>") +
                                              value + "</value></fieldValuePair></dictation></InfoResponse>");
    // The map and the state are new on each call, so no rule or value is left from the case
    // before.
    clsHeaderUsageMap map;
    map.Initialize(folder.path("defs.xml"));
    clsHeaderState state;
    state.Init(folder.path("Downloads/Local_1.hd3"));
    return map.getHeaderID(state);
}

TEST(UsageMap, TheFirstMatchingRuleElseTheLastChoosesTheHeader) {
    const Rule a{"31", {{"31", "1", "X"}}}, b{"40", {}};
    // Tests for equality need one match: X or Y chooses header 1, while Z matches neither and goes
    // to the fallback.
    const Rule equalsEither{"1", {{"31", "1", "X"}, {"31", "1", "Y"}}};
    // Tests for difference must all pass: X differs from Y but not from X, so the rule fails,
    // while Z differs from both and gets header 1.
    const Rule neither{"1", {{"31", "2", "X"}, {"31", "2", "Y"}}};
    // The first test's operator serves for all of them. With the value Y, the second test is taken
    // as "equals Y" and the rule matches; by its own operator it would fail.
    const Rule firstOperatorCounts{"1", {{"31", "1", "X"}, {"31", "2", "Y"}}};
    const Rule fallback{"2", {{"31", "1", "never"}}};
    // The rule with -1 comes first, so the cases for X and Q show that the search goes on past it:
    // Q finds header 5, and X matches nothing and takes the last rule, 7.
    const Rule noHeader{"-1", {}}, q{"5", {{"31", "1", "Q"}}}, z{"7", {{"31", "1", "Z"}}};
    struct Case {
        std::vector<Rule> rules;
        const char* value;
        qint16 header;
    };
    const std::vector<Case> cases{
        {{a, b}, "X", 31},
        {{a, b}, "Y", 40},
        {{a, b}, "x", 40},  // case counts
        {{equalsEither, fallback}, "X", 1},
        {{equalsEither, fallback}, "Y", 1},
        {{equalsEither, fallback}, "Z", 2},  // no match: the last rule, though its test fails
        {{neither, fallback}, "X", 2},
        {{neither, fallback}, "Z", 1},
        {{firstOperatorCounts, fallback}, "Y", 1},
        {{noHeader, q, z}, "X", 7},  // a matching -1 rule does not stop the search
        {{noHeader, q, z}, "Q", 5},
    };
    HeaderFolder folder;
    // The index is printed on failure, since the cases have no names.
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(chosen(folder, cases[i].rules, cases[i].value), cases[i].header) << i;
}

TEST(UsageMap, WithoutRulesTheFirstChoiceFails) {
    HeaderFolder folder;
    try {
        chosen(folder, {}, "X");
        // Reached only when no exception came; it ends the test here.
        FAIL() << "no error";
    } catch (const rt::Error& error) {
        EXPECT_EQ(error.number(), -1);
        EXPECT_TRUE(error.description().startsWith("Quillon MT was unable to format a header.  There were no usageElements "
                                                   "specified in the XML downloaded from the server."));
    }
}

TEST(UsageMap, ARuleWithoutItsPartsFailsTheSetUp) {
    HeaderFolder folder;
    struct Case {
        QByteArray element;
        qint32 error;
    };
    // In turn: a rule without a header ID, a header ID that is not a number, and a test without
    // its fieldValue.
    for (const Case& c : {Case{"<usageElement/>", rt::err::ObjectNotSet},
                          Case{"<usageElement><institutionHeaderID>A</institutionHeaderID></usageElement>", rt::err::TypeMismatch},
                          Case{"<usageElement><institutionHeaderID>1</institutionHeaderID><usageTest><fieldTypeID>31</fieldTypeID>"
                               "<operator>1</operator></usageTest></usageElement>",
                               rt::err::ObjectNotSet}}) {
        folder.write("defs.xml", "<InfoResponse>" + c.element + "</InfoResponse>");
        clsHeaderUsageMap map;
        try {
            map.Initialize(folder.path("defs.xml"));
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << c.element.constData();
        } catch (const rt::Error& error) {
            EXPECT_EQ(error.number(), c.error) << c.element.constData();
        }
    }
}

}  // namespace
