#include "ctlHeaderControl.h"

#include "platform/forms/ControlTypes.h"
#include "platform/forms/Form.h"
#include "platform/forms/Twips.h"

#include <QWidget>
#include <algorithm>
#include <array>

namespace header {

namespace {
struct Place {
    double left, top, width, height;
};
// The designed places, in twips: the grid header's buttons stand one below the other, the
// other header's in a row.
constexpr Place kGridSize{0, 0, 9945, 4710}, kNonGridSize{0, 0, 11085, 3600};
constexpr Place kGrid{2100, 1650, 1770, 735};
constexpr Place kGridButtons{375, 1620, 1230, 1710}, kNonGridButtons{5865, 2670, 4815, 690};
// Search, Confirm, Reset, Help.
constexpr Place kGridButton[] = {{120, 210, 990, 300}, {120, 540, 990, 300}, {120, 900, 990, 300}, {120, 1290, 990, 300}};
constexpr Place kNonGridButton[] = {{150, 240, 990, 300}, {1290, 240, 990, 300}, {2460, 240, 990, 300}, {3600, 240, 990, 300}};

forms::Control& placed(forms::Control& control, const Place& place) {
    control.setGeometry(place.left, place.top, place.width, place.height);
    return control;
}

// The designed places fit the captions in the Windows font. A caption that needs more in
// this platform's font widens or heightens its button; the buttons after it move along by
// as much, keeping the designed gaps, and the frame grows to keep its designed margins.
void fitButtonsToCaptions(forms::Control& frame, const Place& designedFrame, const std::array<forms::Control*, 4>& buttons,
                          const Place* designed, bool bInColumn) {
    double shift = 0, right = 0, bottom = 0;
    for (int i = 0; i < 4; ++i) {
        const QSize hint = buttons[i]->widget()->sizeHint();
        const double width = std::max(designed[i].width, forms::toTwips(hint.width()));
        const double height = std::max(designed[i].height, forms::toTwips(hint.height()));
        const double left = designed[i].left + (bInColumn ? 0 : shift), top = designed[i].top + (bInColumn ? shift : 0);
        buttons[i]->setGeometry(left, top, width, height);
        shift += bInColumn ? height - designed[i].height : width - designed[i].width;
        right = std::max(right, left + width - (designed[i].left + designed[i].width));
        bottom = std::max(bottom, top + height - (designed[i].top + designed[i].height));
    }
    frame.setGeometry(designedFrame.left, designedFrame.top, designedFrame.width + std::max(0.0, right),
                      designedFrame.height + std::max(0.0, bottom));
}
}  // namespace

void ctlHeaderControl::Build(forms::Form& objHost, forms::Control& objSelf, bool bWithGrid) {
    const QString suffix = objSelf.Name();
    placed(objSelf, bWithGrid ? kGridSize : kNonGridSize);
    if (bWithGrid) m_grid = &placed(objHost.Add(QStringLiteral("MSFlexGrid"), QStringLiteral("HeaderGrid") + suffix, &objSelf), kGrid);
    m_buttons = &placed(objHost.Add(QStringLiteral("Frame"), QStringLiteral("fraButtons") + suffix, &objSelf),
                        bWithGrid ? kGridButtons : kNonGridButtons);
    const Place* buttons = bWithGrid ? kGridButton : kNonGridButton;
    auto button = [&](const char* name, const char* caption, const Place& place) {
        forms::Control& made = placed(objHost.Add(QStringLiteral("CommandButton"), QLatin1String(name) + suffix, m_buttons), place);
        made.setText(QString::fromUtf8(caption));
        return &made;
    };
    m_search = button("cmdSearch", "&Search", buttons[0]);
    m_confirm = button("cmdConfirm", "C&onfirm", buttons[1]);
    m_reset = button("cmdReset", "&Reset", buttons[2]);
    m_help = button("cmdHelp", "&Help", buttons[3]);
    fitButtonsToCaptions(*m_buttons, bWithGrid ? kGridButtons : kNonGridButtons, {m_search, m_confirm, m_reset, m_help},
                         buttons, bWithGrid);
    m_confirm->widget()->setEnabled(false);
    m_reset->widget()->setEnabled(false);
}

void registerHeaderControls() {
    for (const char* progId : {ctlHeaderControl::kGridClassName, ctlHeaderControl::kNonGridClassName})
        forms::registerControlType(QString::fromLatin1(progId), [](QWidget* parent) { return new ctlHeaderControl(parent); });
}

}  // namespace header
