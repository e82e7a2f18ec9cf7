#include "editor/panels/clsFormatMTInstructions.h"

#include "editor/session/EditorContext.h"
#include "platform/forms/RichTextBox.h"
#include "shared/trace/Procedure.h"

using trace::Procedure;

namespace editor::panels {

namespace {
// Windows colour values: red in the low byte.
constexpr qint32 kBlack = 0, kRed = 255, kBlue = 16711680;
constexpr double kMarkPoints = 8;

// The box's search without options: letter case does not count, words need not be whole.
// It runs on the box's text, where a line break is CR LF, so a CR is found as well.
qint32 find(const forms::RichTextBox& box, const QString& token, qint32 from) {
    return qint32(box.Text().indexOf(token, from, Qt::CaseInsensitive));
}
}  // namespace

void clsFormatMTInstructions::FormatMTrtb(forms::RichTextBox& box, const QString& instructions) {
    Procedure proc(editorContext(), QStringLiteral("clsFormatMTInstructions.FormatMTrtb"));
    proc.logged([&] {
        m_instructions = instructions;
        formatText(box);
    });
}

void clsFormatMTInstructions::formatText(forms::RichTextBox& box) {
    Procedure proc(editorContext(), QStringLiteral("clsFormatMTInstructions.formatText"));
    proc.logged([&] {
        proc.step();
        box.setText(QString());
        // The carriage return ends an asterisk line at the very end of the text.
        box.setText(m_instructions + QChar(13));
        FormatTextBetweenTokens(box, QStringLiteral("*"), QString(QChar(13)), kBlack, true);
        FormatTextBetweenTokens(box, QStringLiteral("NEW"), QStringLiteral("!"), kRed, false);
        FormatTextBetweenTokens(box, QStringLiteral("Updated"), QStringLiteral(")"), kBlue, false);
        proc.step();
        box.setSelStart(0);
        box.setSelLength(0);
    });
}

void clsFormatMTInstructions::FormatTextBetweenTokens(forms::RichTextBox& box, const QString& startToken,
                                                      const QString& endToken, qint32 color, bool bold) {
    Procedure proc(editorContext(), QStringLiteral("clsFormatMTInstructions.FormatTextBetweenTokens"));
    proc.logged([&] {
        // Positions are 32-bit, so instructions of any length are formatted to their end.
        qint32 position = 0, found = 0;
        while (position < box.Text().size() && found >= 0 && position >= 0) {
            proc.step();
            found = find(box, startToken, position);
            if (found < 0) break;
            position = find(box, endToken, found);
            if (position < 0) break;
            box.setSelStart(found);
            box.setSelLength(position - found);
            box.setSelFontSize(kMarkPoints);
            box.setSelColor(color);
            box.setSelBold(bold);
        }
    });
}

}  // namespace editor::panels
