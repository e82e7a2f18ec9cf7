#pragma once
// clsFormatMTInstructions: puts a dictation's MT instructions into a rich text box and marks
// them: lines that begin with an asterisk bold, "NEW … !" notices red, "Updated … )"
// notices blue. Each panel or form that shows instructions owns one.
#include <QString>
#include <QtGlobal>

namespace forms {
class RichTextBox;
}

namespace editor::panels {

class clsFormatMTInstructions {
public:
    void FormatMTrtb(forms::RichTextBox& box, const QString& instructions);

private:
    void formatText(forms::RichTextBox& box);
    // Every span from a start token up to, not including, the next end token.
    void FormatTextBetweenTokens(forms::RichTextBox& box, const QString& startToken, const QString& endToken,
                                 qint32 color, bool bold);

    QString m_instructions;
};

}  // namespace editor::panels
