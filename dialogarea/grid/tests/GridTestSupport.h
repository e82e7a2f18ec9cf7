/*
 * Builds a form with one flex grid and the XML that feeds it, so that a test gets from short text
 * builders to a filled control in one call. Column and row fragments are plain strings; load sends
 * the first through the column map and Init, the second through a row iterator and Populate. Tests
 * then read the control directly to see what the grid object wrote to it. Form, documents and grid
 * object are members and so last for the whole test.
 */
#pragma once
// A form with one flex grid of a given size in pixels, the trace of the current component
// in a test folder, and small builders of column definitions and result rows.
#include "dialogarea/grid/clsFlexGrid.h"
#include "dialogarea/header/tests/HeaderTestSupport.h"

#include "platform/forms/Form.h"
#include "platform/forms/Twips.h"
#include "platform/runtime/Rounding.h"
#include "shared/editorutil/clsXMLDocument.h"

#include <gtest/gtest.h>

namespace gridtest {

class GridTest : public ::testing::Test {
protected:
    explicit GridTest(int widthPixels = 600, int heightPixels = 400) {
        // The control is made by the form, which it needs for measuring text; the fixture keeps a
        // plain pointer to it.
        forms::Control& made = form.Add(QStringLiteral("MSFlexGrid"), QStringLiteral("grdResults"));
        control = made.as<forms::Grid>();
        // The form is 40 pixels larger than the grid each way, 640 by 440 by default, so the grid
        // fits inside it whole.
        form.setWidth(twips(widthPixels + 40));
        form.setHeight(twips(heightPixels + 40));
        made.setGeometry(0, 0, twips(widthPixels), twips(heightPixels));
    }
    double twips(int pixels) const { return pixels * forms::twipsPerPixel(); }
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Expected widths that fall on a
    // half depend on this.
    static qint32 rounded(double value) { return qint32(rt::roundHalfEven(value)); }
    // Width of a run of W in the form's own font, the measure from which expected column widths
    // are worked out.
    double W(int count) const { return form.TextWidth(QString(count, QLatin1Char('W'))); }

    // Definitions from "label:fieldType[:subType]" column texts and extra child elements.
    static xml::Node definitions(clsXMLDocument& doc, const QString& columnsXml) {
        doc.LoadXMLFromMemory(QStringLiteral("<columnDefinitions>") + columnsXml + QStringLiteral("</columnDefinitions>"));
        return doc.RetrieveNode(QStringLiteral("/columnDefinitions"));
    }
    // Texts go into the XML unescaped, which is what lets extra carry child elements. A label must
    // therefore be valid XML text, and must not contain a percent sign followed by a digit, which
    // a later arg call would replace.
    static QString column(const QString& label, int fieldType, int width = 10, const QString& extra = {}) {
        return QStringLiteral("<column><label>%1</label><fieldTypeID>%2</fieldTypeID><displayWidthChars>%3"
                              "</displayWidthChars>%4</column>")
            .arg(label)
            .arg(fieldType)
            .arg(width)
            .arg(extra);
    }
    // Without a sub-type the element is left out altogether, not sent empty.
    static QString pair(int fieldType, const QString& value, const QString& subType = {}) {
        return QStringLiteral("<fieldValuePair><fieldTypeID>%1</fieldTypeID>%2<value>%3</value></fieldValuePair>")
            .arg(fieldType)
            .arg(subType.isEmpty() ? QString() : QStringLiteral("<ccSubFieldType>%1</ccSubFieldType>").arg(subType))
            .arg(value);
    }
    // A grid made from definitions and loaded with result rows.
    void load(const QString& columnsXml, const QStringList& rowsXml, bool numbered = false) {
        // The map has to exist before Init, which gets no column set here and takes its columns
        // from the map.
        flex.CreateColumnMap(definitions(defsDoc, columnsXml), false);
        flex.Init(*control, nullptr, numbered);
        QString rows;
        // An empty list gives a response without rows, and so a grid with its heading alone.
        for (const QString& row : rowsXml) rows += QStringLiteral("<resultRow>") + row + QStringLiteral("</resultRow>");
        rowsDoc.LoadXMLFromMemory(QStringLiteral("<InfoResponse>") + rows + QStringLiteral("</InfoResponse>"));
        grid::clsXMLRows iterator;
        // Row type 2 reads the fieldValuePair elements that pair builds.
        iterator.setRowType(2);
        iterator.Init(rowsDoc, QStringLiteral("InfoResponse/resultRow"));
        flex.Populate(iterator);
    }

    headertest::HeaderFolder folder{4};
    forms::Form form;
    forms::Grid* control = nullptr;
    clsXMLDocument defsDoc, rowsDoc;
    // Declared last and so destroyed first, while the control, the form and the documents still
    // exist.
    grid::clsFlexGrid flex;
};

}  // namespace gridtest
