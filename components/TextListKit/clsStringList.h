#pragma once
// A zero-based list of strings that its caller keeps in ascending order (the order of
// modArrayUtils::lfnCompareLowerCased), searched for type-ahead. It never sorts: every
// search assumes that order. The list is either its own or an alias of a caller's array.
#include "components/ArrayUtils/modArrayUtils.h"
#include "components/TextListKit/PrefixIndex.h"
#include "platform/com/Object.h"
#include "shared/enums/TraceEnums.h"
#include "shared/trace/Context.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class QListWidget;

class clsStringList : public com::Object {
public:
    clsStringList();
    ~clsStringList();
    clsStringList(const clsStringList&) = delete;
    clsStringList& operator=(const clsStringList&) = delete;

    qint32 lfnMatchingPrefixLocation(QString& sTargetPrefix, qint32 CompareType);
    qint32 lfnFirstMatchingPrefix(QString& sTargetPrefix);
    qint32 lfnMatch(QString& sTarget, bool bMatchAsLong = false);
    QStringList StringList();
    void setStringList(const QVariant& vNewValue);
    void TransferAppListBoxToStringList(QListWidget& ctlAppListBox);
    void Init(const QString& sGlobalLog, const QString& sGlobalSummaryLog, const QString& sLogFilePath,
              TRACE_LEVEL eTraceLevel);
    void ReplaceString(qint32 lIndex, const QString& sReplacementString);
    void AssignStringList(const modArrayUtils::ArrayVar<QString>& ppSA);
    modArrayUtils::ArrayVar<QString> ppStringListDescriptor() const;
    qint32 lfnMatchingPrefixLocationServerChange(QString& sTargetPrefix, qint32 CompareType,
                                                 bool bDescriptionWithCode = false);
    bool bfnDescriptionContainsCode(const QString& sDesc);

private:
    qint32 lfnMatchText(const QString& target);
    qint32 lfnMatchLong(const QString& target);
    QString sfnSubStringWithoutCode(const QString& s);
    void replaceOwnList(std::vector<QString> entries);

    trace::Context m_context;
    modArrayUtils::ArrayView<QString> m_list;
    TextListKit::PrefixIndex m_prefixIndex;
    bool m_aliased = false;
};
