#pragma once
// The tool keys (Alt+N, Alt+O ...) work anywhere in the window, but a button of the panel that
// has the focus may name the same letter as its own ("&OK" of the contact dialog): there the
// button's key wins, as a dialog's keys do, and everywhere else the tool's. Without this the
// two shortcuts on one key cancel each other and the key does nothing.
#include <QObject>

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace editor {

class PanelMnemonics : public QObject {
    Q_OBJECT
public:
    // Watches the keys of the window for as long as it lives.
    explicit PanelMnemonics(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The shown, enabled button of the focused panel whose mnemonic the key is; null if none.
    QAbstractButton* claimant(const QKeyEvent& key) const;

    QWidget& m_window;
};

}  // namespace editor
