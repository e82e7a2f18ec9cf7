/*
 * Gathers the pieces of a rule in order and turns them into the two arrays of a template. Add
 * keeps the elements and counts the fields among them; CreateInsertionArrays sizes both arrays
 * from those counts, so it has to run again after a later Add. Until it first succeeds, both
 * arrays are empty.
 */
#include "InsertionElements.h"

#include "shared/trace/Procedure.h"

using trace::Procedure;

clsInsertionElements::Element clsInsertionElements::Add(const Element& objInsertionElement) {
    Procedure proc(QStringLiteral("clsInsertionElements.Add"));
    return proc.inner([&] {
        if (!objInsertionElement) rt::raise(rt::err::ObjectNotSet);
        m_elements.push_back(objInsertionElement);
        // Counted by the kind the element has now, so the kind has to be set before Add.
        if (objInsertionElement->InsertionType() == INSERTION_TYPE::itNodeList) ++m_fieldCount;
        return objInsertionElement;
    });
}

clsInsertionElements::Element clsInsertionElements::Item(qint32 Index) const {
    Procedure proc(QStringLiteral("clsInsertionElements.Item"));
    return proc.inner([&] {
        if (Index < 1 || Index > Count()) rt::raise(rt::err::SubscriptOutOfRange);
        return m_elements[std::size_t(Index - 1)];
    });
}

void clsInsertionElements::CreateInsertionArrays() {
    Procedure proc(QStringLiteral("clsInsertionElements.CreateInsertionArrays"));
    proc.inner([&] {
        if (m_elements.empty()) rt::raise(-1, QStringLiteral("No insertion rule was found"), QStringLiteral("CreateInsertionArrays"));
        // New arrays: templates that others still read keep the ones they were given.
        auto parts = modArrayUtils::newArray<QString>(Count());
        auto fields = modArrayUtils::newArray<udtIndex>(m_fieldCount);
        qint32 field = 0;
        qint32 slot = 0;
        // For "{lastName}, {firstName}" the parts become "", ", " and "", and the fields get
        // positions 0 and 2.
        for (const Element& element : m_elements) {
            proc.step();
            if (element->InsertionType() != INSERTION_TYPE::itString) {
                // A kind changed after it was added leaves the field count short.
                if (field >= m_fieldCount) rt::raise(rt::err::SubscriptOutOfRange);
                (*fields)[std::size_t(field++)] = udtIndex{element->NodeIndex(), element->NodeName(), slot};
            } else {
                (*parts)[std::size_t(slot)] = element->StringVal();
            }
            ++slot;
        }
        // Stored only once both are filled, so an error above leaves the previous template whole.
        m_parts = std::move(parts);
        m_fields = std::move(fields);
    });
}

// A copy, unlike ppConcatenationArray: changing it leaves the template alone.
std::vector<QString> clsInsertionElements::ConcatenationArray() const { return *m_parts; }

std::vector<udtIndex> clsInsertionElements::NodeIndexes() const { return *m_fields; }
