/*
 * Builds the XML of a demo institution's lists and puts it in the data folder when no such file is
 * there yet. The constants describe the fields and pick lists, and the append helpers turn them
 * into elements, each adding to the node it is handed. demoLists calls them in the order the
 * elements are to stand in the document, then turns the tree into bytes. A pick list is used
 * twice, for its rows and for the fields that refer to it, so both take their element names from
 * one constant.
 */
#include "DemoInstitution.h"

#include "devserver/store/DataFolder.h"
#include "devserver/store/XmlText.h"

#include <QFileInfo>
#include <pugixml.hpp>

namespace devserver {
namespace {

// The four names are element names, and every field that uses the list repeats them as text. The
// entries only view an array that lives as long as the object first initialised with it, so these
// lists stay at namespace scope: a copy returned from a function would be left pointing at a dead
// array.
struct PickList {
    const char* tree;
    const char* row;
    const char* key;
    const char* description;
    std::initializer_list<std::pair<const char*, const char*>> entries;
};

const PickList kWorkTypes{"WorkTypes", "WorkType", "workTypeCode", "workTypeDescription",
                          {{"CN", "Clinic Note"}, {"HP", "History and Physical"}, {"OR", "Operative Report"}}};
const PickList kSpeakers{"Speakers", "Speaker", "speakerCode", "speakerName",
                         {{"AV", "Dr. Amara Voss"}, {"IB", "Dr. Ivo Brandt"}, {"CM", "Dr. Celia Moore"}}};

// The constants below fill this by position, so a member added or moved in the middle shifts their
// values. In kProcedureDate, for example, 5 is the gui, 10 the width and 3 the data type. Copies
// made for a frame share the pick list by pointer.
struct Field {
    int fieldType;
    const char* label;
    int gui = 1;  // text
    const PickList* list = nullptr;
    bool summary = false;
    int width = 20;
    int dataType = 1;  // text
};

// The node is a handle, so passing it by value still changes the caller's document. The text is
// read as a C string and would end at a NUL; markup characters in it are escaped when the tree is
// written out.
void append(pugi::xml_node parent, const char* name, const QByteArray& text) {
    parent.append_child(name).text().set(text.constData());
}

void appendField(pugi::xml_node frame, const Field& f) {
    pugi::xml_node region = frame.append_child("region");
    append(region, "label", f.label);
    append(region, "fieldTypeID", QByteArray::number(f.fieldType));
    append(region, "guiTypeID", QByteArray::number(f.gui));
    append(region, "dataTypeID", QByteArray::number(f.dataType));
    append(region, "displayWidthChars", QByteArray::number(f.width));
    // Written only when set: a field that is no summary has no such element, rather than one
    // saying N.
    if (f.summary) append(region, "isSummary", "Y");
    if (f.list) {
        // These must match the names appendPickList gives the rows. For kSpeaker they are
        // Speakers, Speaker, speakerCode and speakerName.
        append(region, "treeNodeName", f.list->tree);
        append(region, "rowNodeName", f.list->row);
        append(region, "keyFieldName", f.list->key);
        append(region, "descriptionFieldName", f.list->description);
    }
}

void appendFrame(pugi::xml_node header, const char* label, std::initializer_list<Field> fields) {
    pugi::xml_node frame = header.append_child("frame");
    append(frame, "layoutTypeID", "0");
    append(frame, "isOutlineVisible", "Y");
    append(frame, "label", label);
    for (const Field& f : fields) appendField(frame, f);
}

pugi::xml_node appendHeader(pugi::xml_node root, int id) {
    pugi::xml_node header = root.append_child("header");
    append(header, "institutionHeaderID", QByteArray::number(id));
    // The search by patient, visit and order: the header's visit and order fields prefill it.
    append(header, "searchTypeID", "7");
    // Handed back so that the caller can add the frames and the grid to this same header.
    return header;
}

const Field kPatient{10, "Patient Name:", 1, nullptr, true, 24};
const Field kMrn{11, "MRN:", 1, nullptr, true, 10};
// Typing in the visit opens the online search, which brings the visit with its patient.
const Field kVisit{12, "Visit:", 2, nullptr, false, 10};
const Field kLocation{13, "Location:", 1, nullptr, false, 12};
const Field kSpeaker{20, "Speaker:", 3, &kSpeakers, true};
const Field kWorkType{30, "Work Type:", 3, &kWorkTypes, true};
const Field kProcedureDate{40, "Procedure Date:", 5, nullptr, false, 10, 3};
const Field kReferring{69, "Referring:", 13, nullptr, false, 20};
// The copy-to list is never a field of its own: the contact dialog shows it.
const Field kCopies{50, "CC:", 14};

void appendGrid(pugi::xml_node header) {
    pugi::xml_node grid = header.append_child("columnDefinitions");
    // The rows list their cells in this order. The patient's columns show only in the search
    // results, where a visit is chosen with its patient; the location may be typed over.
    const struct {
        int fieldType;
        const char* label;
        int width;
        bool editable = false;
        bool patient = false;
    } columns[] = {{12, "Visit", 8},         {81, "Order", 8},           {82, "Order Name", 20},
                   {13, "Location", 10, true}, {10, "Patient Name", 20, false, true}, {11, "MRN", 10, false, true}};
    // The visit's column, for example, gets isEditable N and no hideInEmbeddedSearch, while the
    // patient name's gets isEditable N and hideInEmbeddedSearch Y.
    for (const auto& c : columns) {
        pugi::xml_node column = grid.append_child("column");
        append(column, "label", c.label);
        append(column, "fieldTypeID", QByteArray::number(c.fieldType));
        append(column, "guiTypeID", "1");
        append(column, "dataTypeID", "1");
        append(column, "ccSubFieldType", "0");
        append(column, "isEditable", c.editable ? "Y" : "N");
        if (c.patient) append(column, "hideInEmbeddedSearch", "Y");
        append(column, "displayWidthChars", QByteArray::number(c.width));
    }
}

// The rule that gives every dictation the header.
void appendUsage(pugi::xml_node root, int headerID) {
    append(root.append_child("usageElement"), "institutionHeaderID", QByteArray::number(headerID));
}

// The entry CN of kWorkTypes becomes a WorkType row under WorkTypes, with workTypeCode CN and
// workTypeDescription Clinic Note. Rows keep the order of the entries.
void appendPickList(pugi::xml_node root, const PickList& list) {
    pugi::xml_node tree = root.append_child(list.tree);
    for (const auto& [key, description] : list.entries) {
        pugi::xml_node row = tree.append_child(list.row);
        append(row, list.key, key);
        append(row, list.description, description);
    }
}

void appendDateTypes(pugi::xml_node root) {
    pugi::xml_node types = root.append_child("dateTypes");
    for (const auto& [name, pattern] : {std::pair{"DATE_WITHOUT_TIME", "MM/dd/yyyy"},
                                        std::pair{"DATE_WITH_TIME", "MM/dd/yyyy hh:mm tt"},
                                        std::pair{"FALLBACK_DATE_TYPE", "MM/dd/yyyy"}}) {
        pugi::xml_node row = types.append_child("dateTypeRow");
        append(row, "dateTypeName", name);
        // The pattern sits one level deeper than the name, in a viewFormat element of its own.
        append(row.append_child("viewFormat"), "windowsPattern", pattern);
    }
}

}  // namespace

// The nodes are handles into doc and die with it, so the text is made before the function returns
// and only bytes leave it.
QByteArray demoLists() {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("InfoResponse");
    pugi::xml_node clinic = appendHeader(root, 1);
    appendFrame(clinic, "Patient", {kPatient, kMrn, kVisit, kLocation});
    appendFrame(clinic, "Dictation", {kSpeaker, kWorkType, kProcedureDate, kReferring, kCopies});
    appendGrid(clinic);
    // The same number as the header made above: the rule names its header by it, so the two change
    // together.
    appendUsage(root, 1);
    appendPickList(root, kWorkTypes);
    appendPickList(root, kSpeakers);
    appendDateTypes(root);
    pugi::xml_node switches = root.append_child("institution").append_child("institutionRow");
    append(switches, "doTableFormatting", "Y");
    append(switches, "tableLineLengthLimit", "80");
    append(switches, "oneSpaceAfterPeriod", "N");
    append(switches, "quillonTimeoutSeconds", "14400");
    return xmlAnswer(xmlText(root));
}

// A file already there is left untouched, so lists edited by hand survive another run. For the
// same reason a change to demoLists reaches a folder seeded earlier only once its Lists.xml is
// removed.
void seedDemoLists(DataFolder& data) {
    const QString lists = data.path(QStringLiteral("lists/Lists.xml"));
    if (!QFileInfo::exists(lists)) DataFolder::writePrivateFile(lists, demoLists());
}

}  // namespace devserver
