#pragma once
// What the uploader's window shows of the run: the current step and the last upload error.
#include <QString>

namespace logshipper {

class LaunchView {
public:
    virtual ~LaunchView() = default;
    // Writes the step to the summary log and shows it.
    virtual void ShowCaption(const QString& sCaption) = 0;
    virtual void ShowError(const QString& sError) = 0;
};

}  // namespace logshipper
