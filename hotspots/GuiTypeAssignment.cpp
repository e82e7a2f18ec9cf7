// How a header region is shown and edited: the GUI type it names, or the one its field's
// type implies, with its search dialog and the list source of a list field.
#include "clsHotSpotPanel.h"

#include "LibraryContext.h"

#include "platform/runtime/Convert.h"

namespace hotzone {
namespace {

// Element names that locate a list's rows in a response: tree and row form the path, key and
// description name the leaves below each row.
struct ListSource {
    const char* tree;
    const char* row;
    const char* key;
    const char* description;
};

const ListSource speakerSource{"speaker", "speakerRow", "speakerID", "speakerDescription"};
const ListSource workTypeSource{"workType", "workTypeRow", "workTypeID", "workTypeDescription"};
// The description leaf here is entityName, which does not follow the naming pattern of the two
// sources above.
const ListSource businessEntitySource{"businessEntity", "businessEntityRow", "businessEntityID", "entityName"};

// Builds the row path first and hangs both leaves on it. For speakerSource the row is
// InfoResponse/speaker/speakerRow and the key is InfoResponse/speaker/speakerRow/speakerID. The
// bare leaf names are stored as well, next to the full paths.
void setListSource(clsHotSpot& hotSpot, const ListSource& source) {
    const QString row = QStringLiteral("InfoResponse/") + QLatin1String(source.tree) + QLatin1Char('/') + QLatin1String(source.row);
    hotSpot.setGuiType(HOTSPOT_GUI_TYPE::gtListBox);
    hotSpot.setXMLDescriptionNode(row + QLatin1Char('/') + QLatin1String(source.description));
    hotSpot.setXMLKeyNode(row + QLatin1Char('/') + QLatin1String(source.key));
    hotSpot.setXMLRowNode(row);
    hotSpot.setKeyFieldName(QLatin1String(source.key));
    hotSpot.setDescriptionFieldName(QLatin1String(source.description));
}

// The GUI type, search dialog and list source a field's type implies.
void assignFromType(qint32 type, clsHotSpot& hotSpot, const xml::Node& region) {
    using G = HOTSPOT_GUI_TYPE;
    using T = HOTSPOT_TYPE;
    // A number without a case of its own, such as 21 for SpeakerCode, ends in the default and
    // becomes a plain text field.
    switch (T(type)) {
    case T::Vanilla: hotSpot.setGuiType(G::gtLabel); break;
    case T::patientName:
    case T::MRN:
    case T::visitCode:
        // Searchable text is the starting choice, and only an inputMethod of 1 turns it into plain
        // text. The patient dialog type set here stays in place either way.
        hotSpot.setGuiType(G::gtSearchableText);
        hotSpot.setCustomDialogType(HOTSPOT_CUSTOM_DIALOG::cdHL7_Patient);
        if (const xml::Node inputMethod = region.selectSingleNode(QStringLiteral("inputMethod"))) {
            hotSpot.setInputMethod(rt::CLng(inputMethod.text()));
            if (hotSpot.InputMethod() == 1) hotSpot.setGuiType(G::gtText);
        }
        break;
    case T::SpeakerName: setListSource(hotSpot, speakerSource); break;
    case T::WorktypeDescription: setListSource(hotSpot, workTypeSource); break;
    case T::procedureDate:
    case T::RegistrationDate:
    case T::AdmissionDate:
    case T::DischargeDate:
    case T::SurgeryDate: hotSpot.setGuiType(G::gtDate); break;
    case T::AttendingPhysician:
        hotSpot.setGuiType(G::gtSearchableText);
        hotSpot.setCustomDialogType(HOTSPOT_CUSTOM_DIALOG::cdContacts);
        break;
    case T::BusinessEntityDescription: setListSource(hotSpot, businessEntitySource); break;
    default: hotSpot.setGuiType(G::gtText); break;
    }
}

}  // namespace

// Returns true only when the node names gtLabel or gtGridLabel. Such a type goes to
// setLabelGuiType, and setGuiType is not called. Without a node the result is false, even for a
// Vanilla field that assignFromType has just made a label.
bool clsHotSpotPanel::AssignGUIType(const xml::Node& objGuiTypeNode, qint32 eHotSpotType, clsHotSpot& objHotSpot,
                                    const xml::Node& objRegion) const {
    auto proc = procedure(QStringLiteral("clsHotSpotPanel.AssignGUIType"));
    return proc.inner([&] {
        traceLine(proc.source(), QStringLiteral("Entering sub. HotSpot") + objHotSpot.Description(),
                  TRACE_LEVEL::tlHEAVYDEBUG);
        proc.step();
        if (!objGuiTypeNode) {
            // With no explicit type everything comes from the field's type, and the region's
            // dialogCode is not read on this path.
            assignFromType(eHotSpotType, objHotSpot, objRegion);
            return false;
        }
        const auto guiType = HOTSPOT_GUI_TYPE(rt::CInt(objGuiTypeNode.text()));
        bool isLabel = false;
        if (guiType == HOTSPOT_GUI_TYPE::gtLabel || guiType == HOTSPOT_GUI_TYPE::gtGridLabel) {
            objHotSpot.setLabelGuiType(guiType);
            isLabel = true;
        } else {
            objHotSpot.setGuiType(guiType);
            // Only list and combo boxes need a row source. Here it is read from the region's own
            // elements, whereas assignFromType uses the fixed sources above.
            if (objHotSpot.GuiType() == HOTSPOT_GUI_TYPE::gtListBox || objHotSpot.GuiType() == HOTSPOT_GUI_TYPE::gtComboBox) {
                proc.step();
                // The three paths share the tree and row parts and differ only in the leaf:
                // description and key end in one, the row path has none.
                objHotSpot.setXMLDescriptionNode(sfnRetrieveSearchCriteria(eHotSpotType, objRegion, LeafNodeType::lntDescription));
                objHotSpot.setXMLKeyNode(sfnRetrieveSearchCriteria(eHotSpotType, objRegion, LeafNodeType::lntKey));
                objHotSpot.setXMLRowNode(sfnRetrieveSearchCriteria(eHotSpotType, objRegion, LeafNodeType::lntRow));
                objHotSpot.setKeyFieldName(sfnRetrieveLeafFieldName(objRegion, QStringLiteral("keyFieldName")));
                objHotSpot.setDescriptionFieldName(sfnRetrieveLeafFieldName(objRegion, QStringLiteral("descriptionFieldName")));
            }
            proc.step();
            // This runs for every type that is not a label, so a region without a dialogCode sets
            // the dialog type to cdNone.
            objHotSpot.setCustomDialogType(HOTSPOT_CUSTOM_DIALOG(efnCustomDialogType(objRegion)));
        }
        traceLine(proc.source(), QStringLiteral("Exiting sub."), TRACE_LEVEL::tlHEAVYDEBUG);
        return isLabel;
    });
}

// A missing dialogCode is an ordinary case and gives cdNone, which is -1, because 0 already stands
// for the patient dialog.
qint32 clsHotSpotPanel::efnCustomDialogType(const xml::Node& objRegion) const {
    auto proc = procedure(QStringLiteral("clsHotSpotPanel.efnCustomDialogType"));
    return proc.inner([&] {
        proc.step();
        const xml::Node dialog = objRegion.selectSingleNode(QStringLiteral("dialogCode"));
        return dialog ? rt::CLng(dialog.text()) : qint32(HOTSPOT_CUSTOM_DIALOG::cdNone);
    });
}

// Joins element names held in the region into a path of the same shape setListSource builds. With
// treeNodeName workType, rowNodeName workTypeRow and keyFieldName workTypeID, lntKey gives
// InfoResponse/workType/workTypeRow/workTypeID and lntRow stops after workTypeRow.
QString clsHotSpotPanel::sfnRetrieveSearchCriteria(qint32 eHotSpotType, const xml::Node& objRegion,
                                                   LeafNodeType eLeafNodeType) const {
    auto proc = procedure(QStringLiteral("clsHotSpotPanel.sfnRetrieveSearchCriteria"));
    return proc.inner([&] {
        const QString field = QString::number(eHotSpotType);
        QString path = QStringLiteral("InfoResponse");
        // A missing part is logged with the field number and left out, so the caller gets a
        // shorter path and no error is raised.
        const auto append = [&](const QString& child, const QString& missing) {
            if (const xml::Node node = objRegion.selectSingleNode(child))
                path += QLatin1Char('/') + node.text();
            else
                logError(proc.source(), missing + field);
        };
        proc.step();
        // The order of the calls is the order of the path: tree, row, then leaf.
        append(QStringLiteral("treeNodeName"), QStringLiteral("No tree node found in header xml for field "));
        append(QStringLiteral("rowNodeName"), QStringLiteral("No row node found in header xml for field "));
        if (eLeafNodeType != LeafNodeType::lntRow)
            append(eLeafNodeType == LeafNodeType::lntDescription ? QStringLiteral("descriptionFieldName")
                                                                 : QStringLiteral("keyFieldName"),
                   QStringLiteral("No leaf node found in header xml for field "));
        return path;
    });
}

// Reads the bare element name a list field uses for its key or description. Here a missing element
// is raised as an error, while sfnRetrieveSearchCriteria only logs the same gap.
QString clsHotSpotPanel::sfnRetrieveLeafFieldName(const xml::Node& objRegion, const QString& sFieldName) const {
    auto proc = procedure(QStringLiteral("clsHotSpotPanel.sfnRetrieveLeafFieldName"));
    return proc.topLevel([&] {
        proc.step();
        const xml::Node leaf = objRegion.selectSingleNode(sFieldName);
        if (!leaf)
            rt::raise(-1, QStringLiteral("Unable to retrieve ") + sFieldName + QStringLiteral(" from header XML."),
                      QStringLiteral("HotZoneLib.sfnRetrieveLeafFieldName"));
        return leaf.text();
    });
}

}  // namespace hotzone
