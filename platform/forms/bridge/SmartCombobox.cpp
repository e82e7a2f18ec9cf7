#include "SmartCombobox.h"

#include "platform/forms/ControlTypes.h"

#include <QApplication>
#include <QProxyStyle>

namespace forms::bridge {

namespace {

// The list drops below the box, as the Windows rule has it, never over it: a list mapped
// under the pointer makes a focus-follows-pointer window manager take the keyboard from the
// window the box is in, and the program, left without an active window, closes the list
// again at once.
class ListBelowTheBox final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* data) const override {
        return hint == SH_ComboBox_Popup ? 0 : QProxyStyle::styleHint(hint, option, widget, data);
    }
};

// One for every box, the application's: a widget does not own the style it is given.
QStyle* listBelowTheBox() {
    static QStyle* const style = [] {
        auto* made = new ListBelowTheBox;
        made->setParent(qApp);
        return made;
    }();
    return style;
}

}  // namespace

SmartCombobox::SmartCombobox(QWidget* parent) : QComboBox(parent) {
    setObjectName(QStringLiteral("SmartCombobox"));
    setStyle(listBelowTheBox());
}

void SmartCombobox::ShowSelection() { setCurrentIndex(m_preselected < count() ? m_preselected : -1); }

void registerSmartCombobox() {
    registerControlType(QString::fromLatin1(SmartCombobox::progId), [](QWidget* parent) { return new SmartCombobox(parent); });
}

}  // namespace forms::bridge
