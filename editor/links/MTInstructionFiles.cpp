#include "MTInstructionFiles.h"

#include "platform/runtime/Clock.h"

#include <QFile>
#include <QFileInfo>

namespace editor {

QString MTInstructionFiles::InstructionFile(const QString& appPath, qint32 utteranceID) {
    if (utteranceID <= 0 || appPath.isEmpty()) return {};
    return appPath + QStringLiteral("/MTInstructions/%1.txt").arg(utteranceID);
}

QString MTInstructionFiles::InstructionText() const {
    QFile file(InstructionFile(m_appPath, m_utteranceID));
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).trimmed();
}

bool MTInstructionFiles::HasInstructions() const { return !InstructionText().isEmpty(); }

bool MTInstructionFiles::HasNewInstructions() const {
    if (!HasInstructions()) return false;
    const QDateTime written = QFileInfo(InstructionFile(m_appPath, m_utteranceID)).lastModified();
    return written.daysTo(rt::now()) < m_daysNew;
}

}  // namespace editor
