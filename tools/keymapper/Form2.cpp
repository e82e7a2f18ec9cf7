#include "Form2.h"

namespace keymapper {
namespace {

// The toolbar buttons' macros, left and right column, row by row.
const char* const kMacros[][2] = {
    {"Play", "InsertContact"},
    {"Pause", "InsertTemplate"},
    {"Reset", "ShowHoldNoteDialog"},
    {"Rewind", "ShowFindwellPage"},
    {"FastForward", "ShowWorkQueue"},
    {"ControlAudioSpeed", "GetNext"},
    {"ControlAudioVolume", "UploadAndGetNext"},
    {"ControlAudioSpeed", "UploadCurrentFile"},
    {"TogglePlaySilence", "ShortCutCreateDictation"},
    {"TogglePlaySilence", "ShortCutUploadCreateDictation"},
    {"InsertColon", "ShowAmendmentDialog"},
    {"InsertPeriod", "ShowTranscriptionMetrics"},
    {"InsertComma", "ShortCutSplitDictation"},
    {"CapitalizeAll", "GetHighPriorityDictation"},
    {"LowerCaseAll", "ShowOptionDialog"},
    {"SelectCurrentWalRecord", "QAReviewDialog"},
    {"MoveHighLightToSelection", ""},
};

}  // namespace

Form2::Form2() {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Quillon MT Macro List"));
    resize(560, 620);
    const auto label = [this](const QString& name, const QString& text, double left, double top, double width, forms::Control* in = nullptr) {
        forms::Control& control = Add(QStringLiteral("Label"), name, in);
        control.setGeometry(left, top, width, 255);
        control.setText(text);
    };
    label(QStringLiteral("Label1"),
          QStringLiteral("Use the list below to find the macro whose shortcut you want to change.  Then select that macro in the "
                         "\"Customize Keyboard\" dialog and:"),
          120, 120, 8000);
    label(QStringLiteral("Label2"), QStringLiteral("1. Highlight the current shortcut and click \"Remove\" "), 360, 480, 7800);
    label(QStringLiteral("Label3"),
          QStringLiteral("2. Type the new shortcut into \"Press &new shortcut key\" textbox and      click \"Assign\"."), 360, 780, 7800);
    forms::Control& frame = Add(QStringLiteral("Frame"), QStringLiteral("Frame1"));
    frame.setGeometry(120, 1140, 8100, 6600);
    for (int column = 0; column < 2; ++column) {
        const double left = 120 + column * 4000;
        label(QStringLiteral("lblButton%1").arg(column), QStringLiteral("Button"), left, 240, 900, &frame);
        label(QStringLiteral("lblMacro%1").arg(column), QStringLiteral("Macro"), left + 1000, 240, 2900, &frame);
        for (int row = 0; row < int(std::size(kMacros)); ++row)
            label(QStringLiteral("lblMacro%1_%2").arg(column).arg(row + 1), QString::fromLatin1(kMacros[row][column]), left + 1000,
                  600 + row * 340, 2900, &frame);
    }
}

}  // namespace keymapper
