#pragma once
// clsHotSpotPanel: what the transcription session uses of the library. Parse turns a
// dictation's header template into hot spots and grids; Text writes the header as lines
// and HotSpots hands the collection over. Members keep the interface's order.
#include "HotSpotEnums.h"
#include "clsHotSpotUtil.h"
#include "clsHotSpots.h"

#include "platform/xml/Dom.h"

#include <QString>
#include <memory>

namespace hotzone {

class clsHotSpotPanel {
public:
    const QString& ListDelimiter() const { return m_sListDelimiter; }
    // Applies to later parses.
    void setListDelimiter(const QString& sNewValue) { m_sListDelimiter = sNewValue; }
    // The template is read as it stands: no document type or entity it names is fetched.
    void Parse(const QString& sDocumentName);
    // One line per hot spot that is not a grid, each ended by CR LF; "" (after the error
    // box) before any parse.
    QString Text(bool bWithDetails = false, bool bLongContactDisplay = false) const;
    // The last successful parse's collection, shared with the panel; null before one.
    std::shared_ptr<clsHotSpots> HotSpots() const { return m_objHotSpots; }
    qint32 NumGrids() const { return m_lNumGrids; }

private:
    // Fills the hot spot's GUI type, search dialog and list source; true for a label region.
    bool AssignGUIType(const xml::Node& objGuiTypeNode, qint32 eHotSpotType, clsHotSpot& objHotSpot,
                       const xml::Node& objRegion) const;
    qint32 efnCustomDialogType(const xml::Node& objRegion) const;
    QString sfnRetrieveSearchCriteria(qint32 eHotSpotType, const xml::Node& objRegion, LeafNodeType eLeafNodeType) const;
    QString sfnRetrieveLeafFieldName(const xml::Node& objRegion, const QString& sFieldName) const;
    QString sfnItemText(const xml::Node& objRegion, const QString& sChildName) const;
    QString sfnDateFormat(HOTSPOT_GUI_TYPE eGuiType, const xml::Node& objRegion) const;
    void fillValue(clsHotSpot& hotSpot, qint32 type, const xml::Node& region);

    xml::Document m_objHeaderXML;
    std::shared_ptr<clsHotSpots> m_objHotSpots;
    clsHotSpotUtil m_objHotSpotUtil;
    qint32 m_lNumGrids = 0;
    QString m_sListDelimiter = QStringLiteral("\r\n");
};

}  // namespace hotzone
