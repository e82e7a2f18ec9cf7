#pragma once
// Where each option's value lives: the store of every option ID and the name it is kept
// under there.
#include <QString>
#include <QtGlobal>

namespace QNMTState {

enum class SettingSourceType : qint32 {
    srcLocal = 0,          // LocalOptions.xml
    srcDefaultIni = 1,     // QuillonClient.ini
    srcTestIni = 2,        // LabTest.ini
    srcRoaming = 3,        // the server's option profile
    srcLoginSpecific = 4,  // LoginSpecific.xml, node of the current login
    srcRealm = 5,          // LoginRealm.xml, found by name
};

struct OptionSpec {
    qint32 eID = 0;
    SettingSourceType eSource = SettingSourceType::srcRoaming;
    QString sSettingName;
    QString sIniFile;
    QString sSection;
};

// The table's entry for an ID (the unsupported ones are refused by the store before it
// asks); roaming with no name for an ID outside the table. sIniFile stays empty.
OptionSpec optionTableEntry(qint32 eID);

}  // namespace QNMTState
