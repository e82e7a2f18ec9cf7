/*
 * Reads the usage rules from an XML file and picks the header id that fits a dictation. Initialize
 * turns each usageElement into a clsUsageElement with its tests, and getHeaderID then asks them
 * one by one whether they match. To match, a rule reads each tested field from the header state
 * and, where a pick list is tied to that field, swaps the description for the list's key before
 * comparing. The pick lists therefore have to be filled before getHeaderID is called, though not
 * before Initialize.
 */
#include "clsHeaderUsageMap.h"

#include "clsHeaderState.h"
#include "clsSearchList.h"
#include "platform/runtime/Convert.h"
#include "shared/editorutil/clsXMLDocument.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

using modAppTrace::GlobalTrace;
using trace::Procedure;

namespace {
// Marks that no rule has been chosen yet. It shares the number range of real header ids.
constexpr qint16 kNoMatch = -1;
// With this operator a field must equal one of its test values; with any other number it must
// equal none of them.
constexpr qint16 kOperatorEquals = 1;

// A child the rule needs: missing is "object not set", non-numeric a type mismatch.
xml::Node requiredChild(const xml::Node& node, const QString& name) {
    const xml::Node child = node.selectSingleNode(name);
    if (child.isNull()) rt::raise(rt::err::ObjectNotSet);
    return child;
}
qint16 requiredInteger(const xml::Node& node, const QString& name) { return rt::CInt(requiredChild(node, name).text()); }
}  // namespace

void clsUsageTest::Initialize(qint16 nFieldTypeID, qint16 nOperator, const QString& sValue) {
    m_fieldTypeID = nFieldTypeID;
    m_operator = nOperator;
    m_value = sValue;
}

// Copies all it needs out of the node, so the XML document may go away afterwards. A missing child
// element raises an error instead of leaving a default in place.
void clsUsageElement::Init(const xml::Node& objUsageElement) {
    Procedure proc(QStringLiteral("clsUsageElement.Init"));
    proc.inner([&] {
        proc.step();
        m_headerID = requiredInteger(objUsageElement, QStringLiteral("institutionHeaderID"));
        for (const xml::Node& node : objUsageElement.selectNodes(QStringLiteral("usageTest"))) {
            proc.step();
            clsUsageTest test;
            test.Initialize(requiredInteger(node, QStringLiteral("fieldTypeID")), requiredInteger(node, QStringLiteral("operator")),
                            requiredChild(node, QStringLiteral("fieldValue")).text());
            // The key is the count before the insertion, so tests are keyed 0, 1, 2 in file order.
            m_tests.Add(test, QString::number(m_tests.Count()));
        }
    });
}

bool clsUsageElement::integerCollectionContains(const std::vector<qint16>& values, qint16 value) {
    for (qint16 held : values)
        if (held == value) return true;
    return false;
}

// Distinct field ids in order of first appearance: tests on fields 5, 7, 5 give 5, 7.
std::vector<qint16> clsUsageElement::getFieldsToTest() const {
    std::vector<qint16> fields;
    for (const clsUsageTest& test : m_tests)
        if (!integerCollectionContains(fields, test.getFieldTypeID())) fields.push_back(test.getFieldTypeID());
    return fields;
}

// Gives one operator per field, at the same position as in fields. The first test on a field
// decides: if field 5 has tests with operators 1 and 2, in that order, 1 applies to both. Match
// indexes both vectors together, which works because fields comes from the same tests and so each
// id finds an operator.
std::vector<qint16> clsUsageElement::getFieldOperators(const std::vector<qint16>& fields) const {
    std::vector<qint16> operators;
    for (qint16 field : fields)
        for (const clsUsageTest& test : m_tests)
            if (test.getFieldTypeID() == field) {
                operators.push_back(test.getOperator());
                break;
            }
    return operators;
}

// Values for one field are alternatives, while the fields must all agree. A rule without tests has
// nothing to fail and matches any dictation.
bool clsUsageElement::Match(clsHeaderState& objHeaderState) const {
    Procedure proc(QStringLiteral("clsUsageElement.Match"));
    return proc.inner([&] {
        proc.step();
        const std::vector<qint16> fields = getFieldsToTest();
        const std::vector<qint16> operators = getFieldOperators(fields);
        for (size_t i = 0; i < fields.size(); ++i) {
            const QString value = lookupDictationValue(objHeaderState, fields[i]);
            bool anyMatches = false;
            for (const clsUsageTest& test : m_tests)
                if (test.getFieldTypeID() == fields[i] && test.Match(value)) {
                    anyMatches = true;
                    break;
                }
            // Say field 5 is tested for A and B and holds B, so anyMatches is true. Operator 1
            // expects true and the loop goes on to the next field; operator 2 expects false, so
            // the rule fails here.
            if (anyMatches != (operators[i] == kOperatorEquals)) return false;
        }
        return true;
    });
}

// Finds the list by the field id in decimal text, the key AddFieldTypeID stores it under. The loop
// does not stop at a hit, so if several lists carry the id the last one is returned. Null means
// the field's own text is compared.
std::shared_ptr<clsSearchList> clsUsageElement::getAssociatedSearchList(qint16 nFieldTypeID) const {
    std::shared_ptr<clsSearchList> found;
    if (!m_lists) return found;
    Procedure proc(QStringLiteral("clsUsageElement.getAssociatedSearchList"));
    proc.ignoring([&] {
        for (const auto& list : *m_lists)
            if (list->AssociatedFieldTypeIDs().Contains(QString::number(nFieldTypeID))) found = list;
    });
    return found;
}

QString clsUsageElement::lookupDictationValue(clsHeaderState& objHeaderState, qint16 nFieldTypeID) const {
    Procedure proc(QStringLiteral("clsUsageElement.lookupDictationValue"));
    return proc.inner([&] {
        proc.step();
        QString value = objHeaderState.FieldValue(nFieldTypeID);
        const auto list = getAssociatedSearchList(nFieldTypeID);
        if (!list) return value;
        GlobalTrace(proc.source(), QStringLiteral("Found associated searchlist: ") + list->TreeNode() +
                                       QStringLiteral(". Looking up value for ") + value);
        proc.step();
        // Passing true selects the server-change search, which also shows the user a message when
        // the description is not found.
        const qint32 index = list->DescriptionIndex(value, true);
        // A description the list lacks has no key.
        value = index < 0 ? QString() : list->Key(index);
        GlobalTrace(proc.source(), QStringLiteral("Key value = ") + value);
        return value;
    });
}

// Adds to the rules already held and does not clear them, so it is meant to run once per map.
void clsHeaderUsageMap::Initialize(const QString& sPath) {
    Procedure proc(QStringLiteral("clsHeaderUsageMap.Initialize"));
    proc.inner([&] {
        proc.step();
        clsXMLDocument doc;
        doc.Init(sPath, QStringLiteral("InfoResponse"));
        for (const xml::Node& node : doc.RetrieveNodeList(QStringLiteral("InfoResponse/usageElement"))) {
            proc.step();
            // Each rule gets the same unowned pointer to the pick lists, which must outlive the
            // map.
            auto element = std::make_shared<clsUsageElement>(m_lists);
            element->Init(node);
            m_elements.Add(element, QString::number(m_elements.Count()));
        }
    });
}

qint16 clsHeaderUsageMap::getHeaderID(clsHeaderState& objHeaderState) {
    Procedure proc(QStringLiteral("clsHeaderUsageMap.getHeaderID"));
    return proc.inner([&] {
        proc.step();
        if (m_elements.Count() == 0)
            rt::raise(-1, QStringLiteral("Quillon MT was unable to format a header.  There were no usageElements "
                                         "specified in the XML downloaded from the server."));
        qint16 result = kNoMatch;
        // A rule whose own header is -1 does not end the search.
        for (qint32 index = 0; index < m_elements.Count() && result == kNoMatch; ++index) {
            const auto& element = m_elements.Item(QString::number(index));
            if (element->Match(objHeaderState)) result = element->getHeaderID();
        }
        // The loop asks by text key, which starts at 0, but this asks by position, which starts at
        // 1. With three rules the keys are 0 to 2 and Item(3) is the last rule, used as the
        // default.
        if (result == kNoMatch) result = m_elements.Item(m_elements.Count())->getHeaderID();
        return result;
    });
}
