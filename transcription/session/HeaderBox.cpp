// The gray header box: built into section 1 from the caption, the header text and the
// panel's grids, rebuilt in place, and its priority line marked.
#include "cQuillon.h"

#include "SessionDocument.h"
#include "SessionTrace.h"

#include "hotspots/clsGrid.h"
#include "hotspots/clsHotSpotPanel.h"
#include "platform/forms/MousePointer.h"
#include "platform/word/Application.h"
#include "platform/word/Borders.h"
#include "platform/word/Document.h"
#include "platform/word/Range.h"
#include "platform/word/Tables.h"
#include "shared/trace/modAppTrace.h"

using session::procedure;

namespace {
// Word colors keep red in the lowest byte, so 255 is pure red and 12632256, C0C0C0 in hex, is an
// even gray.
constexpr qint32 wdColorGray25 = 12632256, wdColorAutomatic = -16777216, wdColorRed = 255;
constexpr qint32 wdAlignParagraphLeft = 0, wdAlignParagraphCenter = 1;
constexpr qint32 wdBorderTop = -1, wdBorderLeft = -2, wdBorderBottom = -3, wdBorderRight = -4, wdBorderHorizontal = -5;
constexpr qint32 wdLineStyleNone = 0, wdLineStyleSingle = 1, wdLineWidth050pt = 4;
constexpr qint32 wdStory = 6, wdCollapseStart = 1, wdSectionBreakContinuous = 3;
// InsertHeader looks for this text inside an error's description, so it must stay word for word as
// Word reports it.
const QString sameNameError = QStringLiteral("Word cannot give a document the same name as an open document");
}  // namespace

// The box's outline: gray paragraphs with a single half-point line on each side asked for,
// and a shadow. The spacing and shadow are extras: a failure there leaves the lines.
void cQuillon::SpecifyParagraphBorder(const RangePtr& range, bool right, bool left, bool top, bool bottom) {
    auto proc = procedure(QStringLiteral("SpecifyParagraphBorder"));
    proc.logged([&] {
        proc.step();
        session::trace4(proc.source(), QStringLiteral("Range.text = %1. Length = %2").arg(range->Text()).arg(range->Text().size()));
        range->Font()->SetShadingBackground(wdColorGray25);
        const auto borders = range->ParagraphFormat()->Borders();
        // The parameters come in the order right, left, top, bottom. A call with true, true,
        // false, true therefore draws both sides and the bottom but no top.
        const std::pair<bool, qint32> sides[] = {{left, wdBorderLeft}, {right, wdBorderRight}, {top, wdBorderTop}, {bottom, wdBorderBottom}};
        for (const auto& [asked, side] : sides) {
            // A side not asked for is left as it stands; its line is not removed.
            if (!asked) continue;
            const auto border = borders->Item(side);
            border->SetLineStyle(wdLineStyleSingle);
            border->SetLineWidth(wdLineWidth050pt);
            border->SetColor(wdColorAutomatic);
        }
        proc.ignoring([&] {
            // Removes the line between neighboring paragraphs, so that they read as one box rather
            // than a stack of boxes.
            borders->Item(wdBorderHorizontal)->SetLineStyle(wdLineStyleNone);
            borders->SetDistanceFromTop(1);
            borders->SetDistanceFromLeft(4);
            borders->SetDistanceFromBottom(1);
            borders->SetDistanceFromRight(4);
            borders->SetShadow(true);
        });
    });
}

// Adds one grid at the end of the box: a small centered title, then the table under it. The
// section range must be read anew for each grid, because every insertion moves the section's end.
void cQuillon::InsertGridIntoHeader(word::Document& document, const RangePtr& section, hotzone::clsHotSpot& hotSpot) {
    auto proc = procedure(QStringLiteral("InsertGridIntoHeader"));
    proc.inner([&] {
        proc.step();
        // Stays ahead of the section's last two characters, so the section break remains last.
        // With an End of 200 the title goes in at 198.
        const qint32 at = section->End() - 2;
        const QString title = QStringLiteral("\n\n") + hotSpot.Description();
        document.Range(at, at)->InsertAfter(title);
        // Relies on each title character taking one place in the document: a description of 10
        // characters makes a title of 12, and the range runs from at to at + 12.
        const RangePtr titleRange = document.Range(at, at + title.size());
        titleRange->Font()->SetSize(8);
        titleRange->ParagraphFormat()->SetAlignment(wdAlignParagraphCenter);
        // Sides only, because the box goes on below the title.
        SpecifyParagraphBorder(titleRange, true, true, false, false);
        const auto grid = hotSpot.Grid();
        if (!grid) {
            session::logError(proc.source(), QStringLiteral("HotSpot Object does not have an initialized grid object."), 2);
            return;
        }
        proc.step();
        session::trace4(proc.source(), QStringLiteral("Number of visible columns = ") + QString::number(grid->NumVisibleColumns()));
        const qint32 end = at + title.size();
        // There is one row more than the checked rows, so a grid with nothing checked still gets a
        // table of one row.
        const auto table = document.AddTable(document.Range(end, end), grid->CheckedRows().length() + 1, grid->NumVisibleColumns());
        table->Range()->Font()->SetShadingBackground(wdColorGray25);
        grid->FillTable(*table);
    });
}

// Builds the box in guarded steps: type the text, draw the borders and grids, then record the
// bounds. A null section makes a new section at the top of the document; otherwise the text goes
// into the section given. A failure that ends a step also ends the build, while trouble with the
// border defaults, the priority mark, the save or the undo list does not.
void cQuillon::InsertHeader(const QString& sHeaderText, const RangePtr& section) {
    auto proc = procedure(QStringLiteral("InsertHeader"));
    // A save of the same name or a file-permission failure lets the build go on; any other
    // failure ends it with the error box.
    const auto step = [&](auto&& body) {
        try {
            body();
            return true;
        } catch (...) {
            const rt::Error e = rt::currentAsError();
            QString description = e.description();
            // True means that the build may go on, not that the step finished: the statements
            // after the one that failed were still skipped.
            if (description.contains(sameNameError) || HandlePermissionError(description)) return true;
            QString text = proc.topLevelText(e);
            modAppTrace::ErrMsgBox(text);
            forms::restoreDefaultPointer();
            return false;
        }
    };
    session::trace2(proc.source(), QStringLiteral("Entering sub."));
    auto& doc = *session::libraryDocument();
    word::Application& app = doc.Application();
    qint32 grids = 0;
    QString text = sHeaderText;
    if (!step([&] {
            grids = session::need(m_objHeaderPanel).NumGrids();
            // Text from the caller wins; only an empty one is replaced by the panel's own text.
            if (text.isEmpty()) text = m_objHeaderPanel->Text(false, m_bDisplayLongHeaderFields);
            // A table at position 0 leaves no paragraph above it to type into. Splitting it with
            // the cursor in its first row makes Word put an empty paragraph on top.
            for (const auto& table : doc.Tables())
                if (table->Range()->Start() == 0) {
                    session::trace2(proc.source(), QStringLiteral("Found table at 1st line of template"));
                    doc.Range(0, 1)->Select();
                    app.Selection().Collapse(wdCollapseStart);
                    app.Selection().SplitTable();
                    session::trace2(proc.source(), QStringLiteral("Inserted a blank line at top of template"));
                    break;
                }
            session::trace4(proc.source(), QStringLiteral("Header text: \r\n") + text);
            doc.Activate();
            word::Selection& selection = app.Selection();
            if (!section) {
                selection.HomeKey(wdStory);
                selection.TypeParagraph();
                selection.Collapse(wdCollapseStart);
            } else {
                session::trace2(proc.source(), QStringLiteral("Inserting text into existing section"));
                // An existing section still carries the old box's look. Without this reset the new
                // text would take on the gray, the caption's bold or its centering.
                section->Font()->SetShadingBackground(wdColorAutomatic);
                section->SetBold(false);
                section->ParagraphFormat()->SetAlignment(wdAlignParagraphLeft);
                section->Select();
                selection.Collapse(wdCollapseStart);
            }
            selection.TypeText(m_sHeaderCaption + QStringLiteral("\n\n") + text + QStringLiteral("\n"));
            // The break gives the box a section of its own. RefreshHeader depends on this when it
            // takes a document of one section to have no box.
            if (!section) selection.InsertBreak(wdSectionBreakContinuous);
        }))
        return;
    RangePtr first;
    if (!step([&] {
            first = doc.Sections().Item(1)->Range();
            // Leaves out the section's last character, the break itself.
            const qint32 s = first->Start(), e = first->End() - 1;
            session::trace2(proc.source(), QStringLiteral("Start = %1. End = %2").arg(s).arg(e));
            // With no grids the text closes the box itself. With grids the bottom line is left to
            // the closing paragraph after the last table.
            SpecifyParagraphBorder(doc.Range(s, e), true, true, true, grids == 0);
            if (grids > 0) {
                session::trace2(proc.source(), QStringLiteral("Number of grids = ") + QString::number(grids));
                for (const auto& hotSpot : session::need(m_objHeaderPanel->HotSpots()))
                    if (hotSpot->Grid()) InsertGridIntoHeader(doc, doc.Sections().Item(1)->Range(), *hotSpot);
                const RangePtr now = doc.Sections().Item(1)->Range();
                const auto tables = now->Tables();
                // The closing paragraph goes right after the last table or, if no hot spot
                // produced one, ahead of the section's last two characters.
                const qint32 after = tables.Count() > 0 ? tables.Item(tables.Count())->Range()->End() : now->End() - 2;
                doc.Range(after, after)->InsertAfter(QStringLiteral("\n "));
                // The text just inserted is a newline and a space, hence the two characters. It
                // carries the sides and the bottom line that the earlier paragraphs left out.
                SpecifyParagraphBorder(doc.Range(after, after + 2), true, true, false, true);
            }
            // The grids went in further down, so the start taken before them still marks the
            // caption, whose length gives the end.
            const RangePtr caption = doc.Range(s, s + m_sHeaderCaption.size());
            caption->SetBold(true);
            caption->ParagraphFormat()->SetAlignment(wdAlignParagraphCenter);
            // Read again because the grids and the closing paragraph have lengthened the section
            // since the first reading.
            first = doc.Sections().Item(1)->Range();
            m_objHeaderRange = doc.Range(0, first->End() - 2);
            m_objHeaderRange->Font()->SetShadingBackground(wdColorGray25);
            session::trace4(proc.source(), QStringLiteral("After capturing the header range.") + m_objHeaderRange->Text());
        }))
        return;
    // These are extras: a failure leaves the box as built and the work goes on. A failing border
    // option also skips the priority mark, which comes last.
    try {
        app.Options().DefaultBorderLineStyle = 1;
        app.Options().DefaultBorderLineWidth = 4;
        app.Options().DefaultBorderColor = wdColorAutomatic;
        if (m_bHighlightPriority) HighlightPriorityLabel(first);
    } catch (...) {
    }
    if (!step([&] {
            app.SetDisplayAlerts(0);
            app.Selection().SetRange(m_objHeaderRange->End(), m_objHeaderRange->End());
            // These bounds take in the whole section, while m_objHeaderRange stops two characters
            // short: for a section that ends at 200, the range ends at 198 and m_lHeaderEnd is
            // 200.
            m_lHeaderStart = first->Start();
            m_lHeaderEnd = first->End();
        }))
        return;
    try {
        // A failed save is only logged, and the undo list is still cleared.
        doc.Save();
    } catch (...) {
        const rt::Error e = rt::currentAsError();
        session::logError(proc.source(), QStringLiteral("Error %1 during save: %2").arg(e.number()).arg(e.description()), 2);
    }
    try {
        // With the undo list emptied, Undo cannot take the finished box apart step by step.
        doc.UndoClear();
    } catch (...) {
        const rt::Error e = rt::currentAsError();
        session::logError(proc.source(), QStringLiteral("Error %1 raised from UndoClear: %2").arg(e.number()).arg(e.description()), 2);
    }
    session::trace2(proc.source(), QStringLiteral("Exiting sub."));
}

// Removes the old box and has InsertHeader build a new one, then puts the user's selection back.
// How much of the old section Word really removed decides whether the new text gets a new section
// or fills the old one.
void cQuillon::RefreshHeader(const QString& sText) {
    auto proc = procedure(QStringLiteral("RefreshHeader"));
    proc.topLevel([&] {
        forms::DefaultPointerOnError pointer;
        proc.step();
        word::Selection& selection = session::need(m_appWord).Selection();
        // Word moves a Range along with its text, so selecting this one at the end returns to the
        // same words even though the box above has changed length.
        const RangePtr kept = selection.Range();
        auto& doc = session::need(session::libraryDocument());
        const qint32 sections = doc.Sections().Count();
        if (sections == 1) {
            session::logError(proc.source(), QStringLiteral("No gray sections exist."), 2);
            InsertHeader(sText, nullptr);
        } else {
            // From here a failing statement is passed over. The old box's tables go, last
            // first; one that will not go ends the removal.
            try {
                // The count is read again after each deletion. Three tables go as items 3, 2 and
                // 1; if the count is still 3 after the first deletion the loop breaks, as it would
                // otherwise never end.
                for (qint32 count = doc.Sections().Item(1)->Range()->Tables().Count(); count > 0;) {
                    doc.Sections().Item(1)->Range()->Tables().Item(count)->Delete();
                    const qint32 left = doc.Sections().Item(1)->Range()->Tables().Count();
                    if (left >= count) break;
                    count = left;
                }
            } catch (...) {
            }
            try {
                const RangePtr first = doc.Sections().Item(1)->Range();
                doc.Range(first->Start(), first->End() - 2)->Delete();
            } catch (...) {
            }
            try {
                // The section count shows what the deletion did. If two sections are still two,
                // the break survived and the text goes into section 1; if only one is left, a new
                // section is needed.
                if (doc.Sections().Count() == sections) {
                    session::trace2(proc.source(), QStringLiteral("Section delete didn't work.  Inserting text into existing section"));
                    InsertHeader(sText, doc.Sections().Item(1)->Range());
                } else {
                    InsertHeader(sText, nullptr);
                }
            } catch (...) {
            }
        }
        // Reached even when the rebuild of an old box failed, since those errors are swallowed
        // above.
        kept->Select();
        if (const auto window = doc.ActiveWindow()) window->ScrollIntoView(kept);
    });
}

// Marks the text from the word "Priority" to the end of its paragraph in bold red. Word's search
// works on the selection, so the user's selection is saved first and put back last.
void cQuillon::HighlightPriorityLabel(const RangePtr& range) {
    auto proc = procedure(QStringLiteral("HighlightPriorityLabel"));
    proc.logged([&] {
        proc.step();
        word::Selection& selection = session::need(m_appWord).Selection();
        const qint32 keptStart = selection.Start(), keptEnd = selection.End();
        range->Select();
        const auto find = selection.Find();
        find->Text = QStringLiteral("Priority");
        find->Replacement.Text.clear();
        find->Forward = true;
        find->Wrap = 1;
        find->Execute();
        if (find->Found()) {
            session::trace2(proc.source(), QStringLiteral("After finding, selection= %1. Start=%2. End= %3")
                                               .arg(selection.Text()).arg(selection.Start()).arg(selection.End()));
            ExtendSelectionToParagraphEnd();
            selection.Font()->SetColor(wdColorRed);
            selection.Font()->SetBold(true);
            session::trace2(proc.source(), QStringLiteral("After bolding, selection= ") + selection.Text());
        }
        // Only color and weight have changed, not the length of the text, so the saved positions
        // still fit.
        selection.SetRange(keptStart, keptEnd);
    });
}

// Grows the selection one character at a time until it takes in the paragraph mark, or until the
// document ends.
void cQuillon::ExtendSelectionToParagraphEnd() {
    word::Selection& selection = session::need(m_appWord).Selection();
    auto& doc = session::need(session::libraryDocument());
    for (qint32 p = selection.End(); p < doc.Range()->End(); ++p) {
        // Looks at the last character already selected. If the selection ends at 20 and the mark
        // occupies 25 to 26, the loop extends until p is 26 and then stops with the mark included.
        if (doc.Range(p - 1, p)->Text() == QString(QChar(13))) return;
        // Extends the selection by one character instead of moving it, which keeps its end in step
        // with p.
        selection.MoveRight(1, 1, 1);
    }
}
