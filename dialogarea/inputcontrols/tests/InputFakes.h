#pragma once
// The input controls on a scripted header area: a region and header form that answer what
// the controls read, an owner that records every owner-side event of a hub, and the fixture
// of a control whose typed key opens a dialog.
#include "dialogarea/tests/DialogFakes.h"
#include "dialogarea/inputcontrols/IInputControlImpl.h"
#include "dialogarea/inputcontrols/InputControlLinks.h"
#include "platform/forms/Control.h"
#include "platform/forms/Form.h"

#include <memory>

namespace inputtest {

// A fake the test owns, handed where the product shares ownership.
template <typename T>
std::shared_ptr<T> unowned(T& fake) { return std::shared_ptr<T>(std::shared_ptr<void>(), &fake); }

using namespace inputcontrols;

struct FakeRegion : InputRegion {
    qint16 fieldTypeID() const override { return id; }
    QString Label() const override { return label; }
    QString Caption(bool) const override { return label; }
    qint16 TabIndex() const override { return tabIndex; }
    qint32 MaxChars() const override { return maxChars; }
    bool IsEditable() const override { return editable; }
    qint32 GuiType() const override { return guiType; }
    RECT InputControlRect() const override { return rect; }
    RECT LabelRect() const override { return labelRect; }
    qint16 id = 12;
    QString label = "&Admission Date:";
    qint16 tabIndex = 3;
    qint32 maxChars = 40;
    bool editable = true;
    qint32 guiType = 5;
    RECT rect{100, 200, 1600, 500};
    RECT labelRect{100, 225, 1000, 525};
};

struct FakeHeaderScreen : InputHeaderForm {
    QString HeaderID() const override { return "H7"; }
    forms::Form& DialogControls() override { return dialog; }
    forms::Form& SummaryControls() override { return summary; }
    GridCellGeometry HeaderGrid() const override { return grid; }
    QString SearchTypeAhead() const override { return typeAhead; }
    void setSearchTypeAhead(const QString& s) override {
        typeAhead = s;
        typeAheadWrites << s;
    }
    void setFramerFieldFocus(bool b) override { framerFocus << b; }
    QString procedureDate() const override { return procDate; }
    QString procDate;
    forms::Form dialog, summary;
    QList<bool> framerFocus;
    QString typeAhead;
    QStringList typeAheadWrites;
    GridCellGeometry grid{50, 1000, 300, 240, 1200, 260};
};

// Records the owner-side events in the area's call list, as a region or grid column would
// handle them.
struct RecordingOwner {
    void listen(IInputControlImpl& hub, dialogtest::Calls& calls) {
        subs.push_back(hub.ValueChanged.subscribe([&calls](const clsFieldValStrings& values) {
            QStringList texts;
            for (qint32 i = 1; i <= values.Count(); ++i) {
                const auto& v = values.item(i);
                texts << (v->Value().isEmpty() ? QString::number(qint32(v->ValueType())) : v->Value());
            }
            calls.add("ValueChanged [" + texts.join("|") + "]");
        }));
        subs.push_back(hub.Reset.subscribe([&calls] { calls.add("Reset"); }));
        subs.push_back(hub.ShowDialog.subscribe([&calls](qint32 kind, const QString& first) {
            calls.add(QStringLiteral("ShowDialog %1 [%2]").arg(kind).arg(first));
        }));
        subs.push_back(hub.GotFocus.subscribe([&calls] { calls.add("GotFocus"); }));
        subs.push_back(hub.LostFocus.subscribe([&calls] { calls.add("LostFocus"); }));
        subs.push_back(hub.MouseClick.subscribe([&calls] { calls.add("MouseClick"); }));
    }
    std::vector<com::Subscription> subs;
};

class InputTest : public dialogtest::AreaTest {
protected:
    InputTest() { start(); }
    bool confirmEnabled() const { return headerDialog->form.confirmEnabled; }
    void setConfirm(bool b) { headerDialog->form.confirmEnabled = b; }
    // F3 on a required header field: the message names the field and the value stays.
    template <class Control>
    void expectRequiredEraseRefused(InputRegion& region) {
        FakeHeaderScreen other;
        Control required;
        required.Init(region, other, false);
        required.Implementation()->setValueRequired(true);
        required.Implementation()->InitValue(1, "kept");
        required.m_InputTextBox_KeyUp(114, 0);
        EXPECT_EQ(boxTexts(), QStringList{"The Admission Date field must contain a value.  You cannot blank it out."});
        EXPECT_EQ(required.TextBox()->Text(), "kept");
    }
};

// A control whose typed key opens a dialog, made on the fake region and header form, its
// hub heard by a recording owner and holding the given value.
template <class Control>
class KeyOpensDialogTest : public InputTest {
protected:
    KeyOpensDialogTest(qint32 eValueType, QString sValue) : m_eValueType(eValueType), m_sValue(std::move(sValue)) {}
    void make(bool grid, bool required = false) {
        control.Init(region, screen, grid);
        hub = control.Implementation();
        hub->setValueRequired(required);
        owner.listen(*hub, calls);
        hub->InitValue(m_eValueType, m_sValue);
        calls.list.clear();
    }
    void press(qint16 key, qint16 shift) {
        control.m_InputTextBox_KeyDown(key, shift);
        control.m_InputTextBox_KeyUp(key, shift);
    }

    FakeRegion region;
    FakeHeaderScreen screen;
    Control control;
    std::shared_ptr<IInputControlImpl> hub;
    RecordingOwner owner;

private:
    qint32 m_eValueType;
    QString m_sValue;
};

}  // namespace inputtest
