#pragma once
// One option element in the form that travels between the store, its default fields
// and the profile dialog.
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace QNMTState {

enum class PrivilegeDefinition : qint32 {
    NoPrivilege = 0,
    AdminPrivilege = 1,
    NorvanePrivilege = 2,
};

struct udtSettingFields {
    QString sCategory;
    QString sHelpString;
    qint32 eID = 0;
    QString sName;
    QString sValue;
    bool bStartsImmediately = false;
    qint32 eGuiType = 0;
    qint32 ePrivilegeRequired = 0;
    bool bHasComboItems = false;
    QStringList arrComboItems;  // from index 0
};

}  // namespace QNMTState
