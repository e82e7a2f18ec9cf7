#pragma once
// clsMTInstructionSource, the institution's MT instructions of one dictation, kept as a text
// file per dictation in the application folder ("MTInstructions/<dictation id>.txt"). An
// instruction counts as new for the given number of days after its file was written.
#include "editor/document/DocumentHost.h"

namespace editor {

class MTInstructionFiles : public MTInstructionSource {
public:
    QString InstructionText() const override;
    void SetDaysInstructionNew(qint32 days) override { m_daysNew = days; }
    bool HasInstructions() const override;
    bool HasNewInstructions() const override;
    void SetUtteranceID(qint32 id) override { m_utteranceID = id; }
    void SetAppPath(const QString& path) override { m_appPath = path; }

    // The file of a dictation's instructions; empty for an id that names no dictation.
    static QString InstructionFile(const QString& appPath, qint32 utteranceID);

private:
    qint32 m_daysNew = 0;
    qint32 m_utteranceID = 0;
    QString m_appPath;
};

}  // namespace editor
