#pragma once
// The keys of the window that shows the reports (showsReports): while no report is in, a text
// key reaches none and is told; a command key typed while one is replaced is held for the
// next, and every key after it keeps its place behind it.
#include "KeyCases.h"
#include "KeyTime.h"
#include "KeysWhereAimed.h"
#include "TypedSince.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

class QKeyEvent;

namespace forms {

class KeysForTheReport {
public:
    void shows(QWidget& window, const ReportWindow* reports);
    void reportIn();
    // The case that kept the key, if one did; the bursts the key belongs to began at
    // `burstBegan` (every key) and `textBurstBegan` (the text keys).
    std::optional<KeyCase> kept(QWidget& receiver, QKeyEvent& key, KeyTime burstBegan, KeyTime textBurstBegan);
    bool holding() const { return !m_held.empty(); }
    // Once the step that ended the replacing has run to its end, in their order, to the
    // control that has the keyboard in the window then.
    void giveHeldKeysOnceFree();

private:
    QPointer<QWidget> m_window;
    const ReportWindow* m_reports = nullptr;
    std::unique_ptr<TypedSince> m_in;  // the last report's coming, dated as its keys are
    std::vector<std::unique_ptr<QKeyEvent>> m_held;  // command keys typed while it was replaced
    bool m_giving = false;  // the held keys are on their way
};

}  // namespace forms
