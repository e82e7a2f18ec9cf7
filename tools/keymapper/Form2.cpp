#include "Form2.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include <algorithm>

namespace keymapper {
namespace {

// The toolbar buttons' macros, left and right column, row by row, each with the picture of
// its button: a picture of the style's where one fits, else the button's own short sign.
struct Button {
    const char* macro;
    QStyle::StandardPixmap picture;
    const char* sign;  // drawn when the style has no picture for it
};
constexpr QStyle::StandardPixmap kSign = QStyle::SP_CustomBase;
const Button kMacros[][2] = {
    {{"Play", QStyle::SP_MediaPlay, ""}, {"InsertContact", kSign, "@"}},
    {{"Pause", QStyle::SP_MediaPause, ""}, {"InsertTemplate", QStyle::SP_FileIcon, ""}},
    {{"Reset", QStyle::SP_MediaSkipBackward, ""}, {"ShowHoldNoteDialog", kSign, "H"}},
    {{"Rewind", QStyle::SP_MediaSeekBackward, ""}, {"ShowFindwellPage", kSign, "?"}},
    {{"FastForward", QStyle::SP_MediaSeekForward, ""}, {"ShowWorkQueue", QStyle::SP_FileDialogDetailedView, ""}},
    {{"ControlAudioSpeed", QStyle::SP_ArrowUp, ""}, {"GetNext", QStyle::SP_ArrowForward, ""}},
    {{"ControlAudioVolume", QStyle::SP_MediaVolume, ""}, {"UploadAndGetNext", kSign, "U>"}},
    {{"ControlAudioSpeed", QStyle::SP_ArrowDown, ""}, {"UploadCurrentFile", kSign, "U"}},
    {{"TogglePlaySilence", kSign, "S"}, {"ShortCutCreateDictation", QStyle::SP_FileDialogNewFolder, ""}},
    {{"TogglePlaySilence", QStyle::SP_MediaVolumeMuted, ""}, {"ShortCutUploadCreateDictation", kSign, "U+"}},
    {{"InsertColon", kSign, ":"}, {"ShowAmendmentDialog", kSign, "A"}},
    {{"InsertPeriod", kSign, "."}, {"ShowTranscriptionMetrics", kSign, "M"}},
    {{"InsertComma", kSign, ","}, {"ShortCutSplitDictation", kSign, "/"}},
    {{"CapitalizeAll", kSign, "AB"}, {"GetHighPriorityDictation", kSign, "!"}},
    {{"LowerCaseAll", kSign, "ab"}, {"ShowOptionDialog", kSign, "O"}},
    {{"SelectCurrentWalRecord", kSign, "W"}, {"QAReviewDialog", QStyle::SP_DialogApplyButton, ""}},
    {{"MoveHighLightToSelection", kSign, "HL"}, {nullptr, kSign, ""}},
};

// A toolbar button's face: raised, with the style's picture or the sign in its middle.
QPixmap buttonPicture(const QWidget& form, const Button& button) {
    constexpr int kSide = 22;
    QPixmap face(kSide, kSide);
    face.fill(form.palette().color(QPalette::Button));
    QPainter painter(&face);
    painter.setPen(form.palette().color(QPalette::Dark));
    painter.drawRect(0, 0, kSide - 1, kSide - 1);
    if (button.picture != kSign) {
        painter.drawPixmap(3, 3, form.style()->standardIcon(button.picture, nullptr, &form).pixmap(16, 16));
    } else {
        painter.setPen(form.palette().color(QPalette::ButtonText));
        QFont font = form.font();
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(face.rect(), Qt::AlignCenter, QLatin1String(button.sign));
    }
    return face;
}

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
        for (int row = 0; row < int(std::size(kMacros)); ++row) {
            const Button& button = kMacros[row][column];
            if (!button.macro) continue;
            forms::Control& picture = Add(QStringLiteral("Label"), QStringLiteral("imgButton%1_%2").arg(column).arg(row + 1), &frame);
            picture.setGeometry(left + 240, 580 + row * 340, 330, 330);
            if (auto* face = picture.as<QLabel>()) face->setPixmap(buttonPicture(*this, button));
            label(QStringLiteral("lblMacro%1_%2").arg(column).arg(row + 1), QString::fromLatin1(button.macro), left + 1000,
                  600 + row * 340, 2900, &frame);
        }
    }
    fitToText(*frame.widget());
}

// The labels grow to their texts in the display's font, which may be wider than the layout's
// (forms::Control fits each to its caption): the frame and the window grow to what they hold.
void Form2::fitToText(QWidget& frame) {
    constexpr int kMargin = 8;
    frame.resize(std::max(frame.width(), frame.childrenRect().right() + kMargin), frame.height());
    resize(std::max(width(), childrenRect().right() + kMargin), height());
}

}  // namespace keymapper
