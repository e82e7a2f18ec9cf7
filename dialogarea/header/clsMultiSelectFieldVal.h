#pragma once
// clsMultiSelectFieldVal: the distinct texts a grid column collects from the selected
// rows, in the order first added; texts differing only in case count as one.
#include "shared/editorutil/clsCollectionOfStrings.h"
#include "shared/enums/HeaderFieldEnums.h"

#include <QString>

class clsMultiSelectFieldVal {
public:
    void Clear() { m_colCurrentVals = clsCollectionOfStrings(); }
    FieldValueType ValueType() const { return m_valueType; }
    void setValueType(FieldValueType eType) { m_valueType = eType; }
    // Each line of the text (split at line feeds) is one value.
    void AddValue(const QString& sValue) { AdjustCollection(sValue, true); }
    void RemoveValue(const QString& sValue) { AdjustCollection(sValue, false); }
    QString FormattedCurrentValue(const QString& sDelimiter) const;

private:
    void AdjustCollection(const QString& sValue, bool bAdd);
    void AddToCollection(const QString& sPart);
    void RemoveFromCollection(const QString& sPart);
    bool InCollection(const QString& sPart) const;

    FieldValueType m_valueType = FieldValueType::Default;
    clsCollectionOfStrings m_colCurrentVals;
};
