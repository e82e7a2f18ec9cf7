// Whether the user is asked to view the header before an upload, kept as its text in
// the roaming option 131.
#include "SettingsInternal.h"
#include "clsSettings.h"

namespace QNMTState {

using settings::traceAt;
using trace::Procedure;

namespace {
struct PromptText {
    const char* text;
    PROMPTVIEWHEADERONUPLOADTYPE type;
};
const PromptText kPromptTexts[] = {
    {"No Prompt", PROMPTVIEWHEADERONUPLOADTYPE::NoPrompt},
    {"User Chooses", PROMPTVIEWHEADERONUPLOADTYPE::UserChooses},
    {"User Forced", PROMPTVIEWHEADERONUPLOADTYPE::UserForced},
};
}  // namespace

PROMPTVIEWHEADERONUPLOADTYPE clsSettings::PromptViewHeaderOnUpload() {
    Procedure proc(m_host.context(), QStringLiteral("clsSettings.PromptViewHeaderOnUpload"));
    return proc.logged([&] {
        proc.step();
        const QString text = sfnGetOptionValue(qint32(OPTION_TYPE::optPromptViewHeaderOnUpload), QString());
        proc.step();
        return TranslatePromptViewHeaderToUploadStringToType(text);
    });
}

void clsSettings::setPromptViewHeaderOnUpload(PROMPTVIEWHEADERONUPLOADTYPE eType) {
    Procedure proc(m_host.context(), QStringLiteral("clsSettings.PromptViewHeaderOnUpload"));
    proc.logged([&] {
        proc.step();
        WriteOptionValue(qint32(OPTION_TYPE::optPromptViewHeaderOnUpload),
                         TranslatePromptViewHeaderToUploadTypeToString(eType));
    });
}

PROMPTVIEWHEADERONUPLOADTYPE clsSettings::TranslatePromptViewHeaderToUploadStringToType(const QString& sText) {
    for (const PromptText& entry : kPromptTexts)
        if (sText == QLatin1String(entry.text)) return entry.type;
    traceAt(TRACE_LEVEL::tlNORMALLOG, QStringLiteral("clsSettings.TranslatePromptViewHeaderToUploadStringToType"),
            QStringLiteral("Could not find promptType:") + sText);
    return PROMPTVIEWHEADERONUPLOADTYPE::UserForced;
}

QString clsSettings::TranslatePromptViewHeaderToUploadTypeToString(PROMPTVIEWHEADERONUPLOADTYPE eType) {
    for (const PromptText& entry : kPromptTexts)
        if (entry.type == eType) return QString::fromLatin1(entry.text);
    traceAt(TRACE_LEVEL::tlNORMALLOG, QStringLiteral("clsSettings.TranslatePromptViewHeaderToUploadTypeToString"),
            QStringLiteral("Could not find promptType:") + QString::number(qint32(eType)));
    return QStringLiteral("User Forced");
}

}  // namespace QNMTState
