// The header parse: every line of the template becomes a hot spot (two for a from/to date
// line), every grid region a grid.
#include "clsHotSpotPanel.h"

#include "LibraryContext.h"
#include "clsGrid.h"
#include "modHotSpotUtils.h"

#include "platform/runtime/Convert.h"

namespace hotzone {
namespace {

// Shared by Parse and fillValue, so errors and traces from either carry the same source name.
const QString kParse = QStringLiteral("clsHotSpotPanel.Parse");

// A required child element's node; error 91 when the region lacks it.
xml::Node required(const xml::Node& parent, const QString& name) {
    // Used for nodes the parse cannot do without; optional ones are read with selectSingleNode and
    // tested by the caller.
    const xml::Node child = parent.selectSingleNode(name);
    if (!child) rt::raise(rt::err::ObjectNotSet);
    return child;
}

qint16 positionOf(qint32 count) { return rt::CInt(double(count)); }

}  // namespace

// Walks the lines and, inside each, the regions. A line's label region supplies the description
// and its value region the type, group and content, both written to the same hot spot. Errors
// raised here or in fillValue end the parse.
void clsHotSpotPanel::Parse(const QString& sDocumentName) {
    auto proc = procedure(kParse);
    proc.inner([&] {
        // Reset before the load, so a template that fails to load reports no grids, while the
        // collection of an earlier parse stays in place.
        m_lNumGrids = 0;
        proc.step();
        if (!m_objHeaderXML.load(sDocumentName)) {
            const xml::ParseError& e = m_objHeaderXML.parseError();
            rt::raise(-1, QStringLiteral("Error ") + QString::number(e.errorCode) + QStringLiteral(" loading XML from ") +
                              sDocumentName + QStringLiteral(": ") + e.reason + QStringLiteral("\r\nLine: ") +
                              QString::number(e.line) + QStringLiteral(". Position: ") + QString::number(e.linepos));
        }
        // A new collection instead of a cleared one: whoever still holds the previous one keeps
        // its contents.
        m_objHotSpots = std::make_shared<clsHotSpots>();
        traceLine(kParse, QStringLiteral("Before retrieving all lines in template."), TRACE_LEVEL::tlHEAVYDEBUG);
        const xml::NodeList lines = m_objHeaderXML.selectNodes(QStringLiteral("Row/value/line"));
        traceLine(kParse, QStringLiteral("After retrieving all lines in template."), TRACE_LEVEL::tlHEAVYDEBUG);
        // A template without lines leaves an empty collection, not a null one.
        if (lines.length() == 0) return;

        // Declared outside the line loop because a to date may stand on a later line than its from
        // date.
        std::shared_ptr<clsHotSpot> fromDate;
        bool fromDateMark = false;
        for (const xml::Node& line : lines) {
            proc.step();
            auto hotSpot = std::make_shared<clsHotSpot>();
            if (const xml::Node editable = line.selectSingleNode(QStringLiteral("isEditable")))
                hotSpot->setEditable(modHotSpotUtils::bfnBoolFromYN(editable.text()));
            bool dropped = false;
            for (const xml::Node& region : line.selectNodes(QStringLiteral("region"))) {
                proc.step();
                // A region that follows a from date belongs to the second half of the range, so it
                // needs a hot spot of its own; writing on would overwrite the from date already
                // added.
                if (fromDateMark) {
                    hotSpot = std::make_shared<clsHotSpot>();
                    fromDateMark = false;
                }
                const qint32 type = rt::CLng(required(region, QStringLiteral("type")).text());
                // One such region discards the line's current hot spot, including what earlier
                // regions put into it, and skips the remaining regions.
                if (type == qint32(HOTSPOT_TYPE::CCList)) {
                    dropped = true;
                    break;
                }
                // Added at once, so the from date comes before its to date in the collection. Its
                // value is filled in further down, which works because the collection shares the
                // object.
                if (type == qint32(HOTSPOT_TYPE::FromDate)) {
                    m_objHotSpots->Add(hotSpot);
                    hotSpot->setIndex(positionOf(m_objHotSpots->Count()));
                    fromDate = hotSpot;
                    fromDateMark = true;
                }
                proc.step();
                // Must run before fillValue, which chooses how to read the region by the GUI type
                // set here.
                const bool isLabel =
                    AssignGUIType(region.selectSingleNode(QStringLiteral("guiType")), type, *hotSpot, region);
                const xml::Node text = region.selectSingleNode(QStringLiteral("text"));
                // The header's values are patient details: only the heavy-debug level shows them.
                if (traceLevel() > qint32(TRACE_LEVEL::tlDEBUG) && text)
                    traceLine(kParse, QStringLiteral("Processing fieldtype: ") + QString::number(type) +
                                          QStringLiteral(". Text: ") + text.text());
                if (const xml::Node parameter = region.selectSingleNode(QStringLiteral("parameterName")))
                    hotSpot->setSearchParameterName(parameter.text());
                // A label gives its text as description and skips the value steps, so the type and
                // group come from the line's value region.
                if (isLabel) {
                    hotSpot->setDescription(required(region, QStringLiteral("text")).text());
                    continue;
                }
                proc.step();
                fillValue(*hotSpot, type, region);
                hotSpot->setHotSpotType(HOTSPOT_TYPE(type));
                hotSpot->setHotSpotGroup(m_objHotSpotUtil.efnHotSpotGroup(qint32(hotSpot->HotSpotType())));
            }
            if (dropped) continue;
            // A line that ends with its from-date region added that hot spot already; the
            // next line starts afresh, its own isEditable applying.
            if (fromDateMark) {
                fromDateMark = false;
                continue;
            }
            proc.step();
            // Other hot spots are added once their regions are done. A line without regions still
            // adds one, with its default type.
            m_objHotSpots->Add(hotSpot);
            // The count is read after the addition, which gives a 1-based position: the first hot
            // spot gets 1.
            hotSpot->setIndex(positionOf(m_objHotSpots->Count()));
            if (hotSpot->HotSpotType() != HOTSPOT_TYPE::ToDate) continue;
            if (!fromDate) {
                logError(kParse, QStringLiteral("Not FromDate hotspot initialized to pair with a 'to' date"));
                continue;
            }
            // Each half stores the other's position: a from date at 3 and a to date at 4 get
            // partner indexes 4 and 3.
            fromDate->setPartnerDateIndex(hotSpot->Index());
            hotSpot->setPartnerDateIndex(fromDate->Index());
        }
        // Needs the complete collection, because it gathers the search dialogs of the hot spots
        // added above.
        m_objHotSpots->DetermineSearchStatus();
        traceLine(kParse, QStringLiteral("Exiting sub."), TRACE_LEVEL::tlHEAVYDEBUG);
    });
}

// Takes one of two paths by GUI type. A grid region builds a clsGrid and sets no texts; other
// regions read the required text node and fill the original, current, save and display texts.
void clsHotSpotPanel::fillValue(clsHotSpot& hotSpot, qint32 type, const xml::Node& region) {
    using G = HOTSPOT_GUI_TYPE;
    const G guiType = hotSpot.GuiType();
    if (guiType == G::gtGrid) {
        ++m_lNumGrids;
        auto grid = std::make_shared<clsGrid>();
        const xml::Node gridText = region.selectSingleNode(QStringLiteral("gridText"));
        if (!gridText) {
            logError(kParse,
                     QStringLiteral("Unable to retrieve gridText node for regions whose guiType indicated a grid.  HotspotType: ") +
                         QString::number(type));
            return;
        }
        try {
            grid->Init(type, gridText);
        } catch (...) {
            const rt::Error e = rt::currentAsError();
            // Keeps the original error number and puts the field type before the description, so
            // the failing grid can be told apart from others in the template.
            rt::raise(e.number(),
                      QStringLiteral("Error raised while initializing Grid: ") + QString::number(type) +
                          QStringLiteral("\r\n") + e.description(),
                      kParse);
        }
        // Attached after Init has succeeded, so a grid that failed to initialize never reaches the
        // hot spot.
        hotSpot.setGrid(grid);
        return;
    }
    const QString text = required(region, QStringLiteral("text")).text();
    // Date and time fields keep the part of the text that matches their kind, together with the
    // format to show it in.
    switch (guiType) {
    case G::gtDate:
        hotSpot.setOriginalText(modHotSpotUtils::sfnDatePart(text));
        hotSpot.setDateFormat(sfnDateFormat(guiType, region));
        break;
    case G::gtDateTime:
        hotSpot.setOriginalText(modHotSpotUtils::sfnDateTimePart(text));
        hotSpot.setDateFormat(sfnDateFormat(guiType, region));
        break;
    case G::gtTime:
        hotSpot.setOriginalText(modHotSpotUtils::sfnTimePart(text));
        hotSpot.setDateFormat(sfnDateFormat(guiType, region));
        break;
    default: hotSpot.setOriginalText(text); break;
    }
    // Must follow the switch, since it copies the original text set there. On a new hot spot the
    // replaced text is empty, so the reset text stays empty and the first edit can record the
    // loaded value.
    hotSpot.setCurrentText(hotSpot.OriginalText());
    hotSpot.setLoadedUpdateText(sfnItemText(region, QStringLiteral("saveAs")));
    hotSpot.setCurrentUpdateText(hotSpot.LoadedUpdateText());
    hotSpot.setDisplayLongAs(sfnItemText(region, QStringLiteral("displayLongAs")));
    hotSpot.setLoadedDisplayLongAs(hotSpot.DisplayLongAs());
    hotSpot.setDisplayShortAs(sfnItemText(region, QStringLiteral("displayAs")));
    hotSpot.setLoadedDisplayShortAs(hotSpot.DisplayShortAs());
}

// Joins the named child of each item with the list delimiter: "A" and "B" give "A", CR LF, "B" by
// default. The delimiter is added once the result has text, so an empty first entry leaves no
// leading delimiter, while an empty later one leaves a trailing one.
QString clsHotSpotPanel::sfnItemText(const xml::Node& objRegion, const QString& sChildName) const {
    QString result;
    for (const xml::Node& item : objRegion.selectNodes(QStringLiteral("item/") + sChildName)) {
        if (result.isEmpty())
            result = item.text();
        else
            result += m_sListDelimiter + item.text();
    }
    return result;
}

// Starts from a default for the GUI type, which is empty for types other than the three listed.
QString clsHotSpotPanel::sfnDateFormat(HOTSPOT_GUI_TYPE eGuiType, const xml::Node& objRegion) const {
    QString format;
    switch (eGuiType) {
    case HOTSPOT_GUI_TYPE::gtDate: format = QStringLiteral("MM/DD/YYYY"); break;
    case HOTSPOT_GUI_TYPE::gtDateTime: format = QStringLiteral("MM/DD/YYYY HH:NN:SS"); break;
    case HOTSPOT_GUI_TYPE::gtTime: format = QStringLiteral("HH:NN:SS"); break;
    default: break;
    }
    // A dateFormat node replaces the default even when its text is empty.
    if (const xml::Node given = objRegion.selectSingleNode(QStringLiteral("dateFormat"))) format = given.text();
    return format;
}

}  // namespace hotzone
