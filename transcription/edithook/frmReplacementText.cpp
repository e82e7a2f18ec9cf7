#include "frmReplacementText.h"

#include "platform/win/Components.h"
#include "shared/trace/Context.h"

#include <QPointer>

namespace modWordEditWindowHook {
namespace {

constexpr qint64 kButtonFace = 0x8000000F;
constexpr qint32 vbKeyEscape = 27;

// The window lives as long as the application: a guarded pointer, since the module state
// may outlast the application's widgets.
struct ReplacementTextState {
    QPointer<frmReplacementText> form;
};

}  // namespace

frmReplacementText::frmReplacementText() {
    setWindowTitle(QStringLiteral("Quillon MT - Replacement Text"));
    // No border, and no place in the taskbar.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setClientSize(5970, 525);
    m_text = &Add(QStringLiteral("TextBox"), QStringLiteral("txtReplacementText"));
    m_text->setGeometry(0, 60, 5955, 435);
    m_text->setBorderStyle(0);
    m_text->setBackColor(kButtonFace);
    setKeyPreview(true);
    connect(this, &forms::Form::KeyDown, this, [this](qint32& keyCode, qint32) {
        if (keyCode == vbKeyEscape) hide();
    });
    win::CreateWindowForObject(this, QStringLiteral("ThunderRT6FormDC"), 0);
}

frmReplacementText& ShowReplacementTextForm(double lLeft, double lTop) {
    auto& state = trace::current().module<ReplacementTextState>();
    if (!state.form) state.form = new frmReplacementText;
    state.form->setTop(lTop);
    state.form->setLeft(lLeft);
    state.form->show();
    return *state.form;
}

}  // namespace modWordEditWindowHook
