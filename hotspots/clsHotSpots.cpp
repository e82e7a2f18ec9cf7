/*
 * Stores hot spots in the order they are added and answers lookups by position, key, field type or
 * group. The panel fills it through Add and then calls DetermineSearchStatus, which derives the
 * searchable flag and the list of dialogs. Those two are not kept up to date by later additions.
 * The elements are shared pointers, so a change made through one collection shows in any subset
 * that holds the same hot spot.
 */
#include "clsHotSpots.h"

#include "LibraryContext.h"

#include <limits>

namespace hotzone {

// Matches are added to a new collection with its own keys: hot spots keyed "2" and "5" here become
// "1" and "2" there. Their Index still gives the place in the full header, and the subset's search
// status is not determined.
std::shared_ptr<clsHotSpots> clsHotSpots::SubsetOfRelatedHotSpots(HOTSPOT_GROUP group) const {
    auto proc = procedure(QStringLiteral("clsHotSpots.SubsetOfRelatedHotSpots"));
    return proc.topLevel([&] {
        traceLine(QStringLiteral("clshotspots.SubsetOfRelatedHotSpots"), QStringLiteral("Entering sub"));
        auto subset = std::make_shared<clsHotSpots>();
        proc.step();
        for (const HotSpotPtr& hotSpot : m_items)
            if (hotSpot->HotSpotGroup() == group) subset->Add(hotSpot);
        return subset;
    });
}

clsHotSpots::HotSpotPtr clsHotSpots::Add(const HotSpotPtr& hotSpot) {
    auto proc = procedure(QStringLiteral("clsHotSpots.Add"));
    return proc.topLevel([&] {
        proc.step();
        m_items.Add(hotSpot, QString::number(m_nextKey));
        // The key counter is 16 bits wide: past its last key every addition fails.
        if (m_nextKey == std::numeric_limits<qint16>::max()) rt::raise(rt::err::Overflow);
        ++m_nextKey;
        return hotSpot;
    });
}

clsHotSpots::HotSpotPtr clsHotSpots::Item(const rt::CollectionIndex& index) const {
    auto proc = procedure(QStringLiteral("clsHotSpots.Item"));
    try {
        proc.step();
        return m_items.Item(index);
    } catch (...) {
        rt::Error e = rt::currentAsError();
        // An index carries either a key or a position; whichever was given goes into the message.
        const QString given = index.key() ? *index.key() : QString::number(*index.position());
        // Raised again under the same number, so callers that test the number are unaffected by
        // the longer text.
        rt::raise(e.number(), e.description() + QStringLiteral("\r\n(Originally raised in HotZoneLib.clsHotSpots.Item(") +
                                  given + QStringLiteral(") at line ") + QString::number(proc.line()) + QLatin1Char(')'));
    }
}

// Returns the first hot spot of the type in header order, or null when there is none.
clsHotSpots::HotSpotPtr clsHotSpots::RetrieveBasedOnField(qint32 fieldNumber) const {
    for (const HotSpotPtr& hotSpot : m_items)
        if (qint32(hotSpot->HotSpotType()) == fieldNumber) return hotSpot;
    return nullptr;
}

// Lists each dialog once, in order of first use: dialogs 2, 2 and 3 give {2, 3}. It can set the
// searchable flag but does not clear it.
void clsHotSpots::DetermineSearchStatus() {
    qint32 count = 0;
    for (const HotSpotPtr& hotSpot : m_items) {
        if (!hotSpot->IsSearchableField()) continue;
        m_isSearchable = true;
        const qint32 dialog = qint32(hotSpot->CustomDialogType());
        if (count == 0) {
            // The first searchable hot spot replaces the list, so a second run does not pile up on
            // the results of the first.
            m_searchDialogs = {dialog};
            count = 1;
        } else if (bfnIsNewSearchDialog(dialog)) {
            m_searchDialogs.append(dialog);
            ++count;
        }
    }
}

bool clsHotSpots::bfnIsNewSearchDialog(qint32 dialog) const { return !m_searchDialogs.contains(dialog); }

void clsHotSpots::ClearResetTextForThisSession() {
    auto proc = procedure(QStringLiteral("clsHotSpots.ClearResetTextForThisSession"));
    proc.logged([&] {
        proc.step();
        // With the reset text empty, the next change of each field records its then current text
        // as the new value to go back to.
        for (const HotSpotPtr& hotSpot : m_items) hotSpot->setResetTextForThisSession(QString());
    });
}

}  // namespace hotzone
