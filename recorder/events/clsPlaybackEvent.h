#pragma once
// One recorded event of a regression script and its record in the script file.
#include <QString>
#include <QtGlobal>

namespace recorder {

enum class RECORDER_EVENT : qint32 {
    MOUSE_EVENT = 0,
    KEYBOARD_EVENT = 1,
    PROCEDURE_EVENT = 2,
    COMMENT_EVENT = 3,
    UNDEFINED_EVENT = 4,
};

enum class PROCEDURE_ID : qint32 {
    CBBUTTON_CLICK = 0,
    CBCOMBOBOX_CHANGE = 1,
    SENDKEY_ENTER = 2,
    SENDKEY_TAB = 3,
    SENDKEY_DOWN = 4,
    COMMANDBARCONTROL_SETFOCUS = 5,
    COMMANDBAR_SHOWPOPUP = 6,
    FORMBUTTON_CLICK = 7,
    FORMCONTROL_SETFOCUS = 8,
    FORMTEXT_SETFOCUS = 9,
};

class ScriptReader;

class clsPlaybackEvent {
public:
    // The record: eleven comma-separated fields, the texts quoted (a quote inside doubled).
    QString WriteObjectToScriptFile() const;
    void ReadObjectFromScriptFile(ScriptReader& file);

    qint32 EventType = 0;
    qint32 ProcedureID = 0;
    double TimeFromStart = 0;
    qint16 message = 0;
    qint32 hWnd = 0;
    qint32 ParamL = 0;
    qint32 ParamH = 0;
    qint32 RangeStart = 0;
    qint32 RangeEnd = 0;

    const QString& MacroCallString() const { return m_macroCallString; }
    void setMacroCallString(const QString& value);
    const QString& ForeGroundWindow() const { return m_foreGroundWindow; }
    void setForeGroundWindow(const QString& value);

private:
    QString m_macroCallString;
    QString m_foreGroundWindow;
};

// Reads the comma-separated items of a script file in order, across records.
class ScriptReader {
public:
    explicit ScriptReader(QString text) : m_text(std::move(text)) {}
    // Raises 62 past the end of the file.
    QString nextItem();
    double nextNumber();
    bool atEnd() const;

private:
    QString m_text;
    qsizetype m_at = 0;
};

}  // namespace recorder
