#pragma once
// The view of one record that the reader hands out. The reader owns one and refills it
// for every call that answers a record, so an earlier result changes with the next call.
#include "platform/com/Object.h"

#include <QtGlobal>

namespace SpeedProbe {

class WalRecord : public com::Object {
public:
    void SetMinimum(qint32 bVisibleInWord, qint32 StartPos, qint16 Length, qint32 bIsNewParagraph, qint32 lRangeIndex,
                    qint32 lIndex) {
        m_visibleInWord = bVisibleInWord ? -1 : 0;
        m_startPos = StartPos;
        m_length = Length;
        m_isNewParagraph = bIsNewParagraph;
        m_rangeIndex = lRangeIndex;
        m_index = lIndex;
    }
    qint32 VisibleInWord() const { return m_visibleInWord; }
    void setVisibleInWord(qint32 value) { m_visibleInWord = value; }
    qint32 StartPos() const { return m_startPos; }
    void setStartPos(qint32 value) { m_startPos = value; }
    qint16 Length() const { return m_length; }
    void setLength(qint16 value) { m_length = value; }
    qint32 IsNewParagraph() const { return m_isNewParagraph; }
    void setIsNewParagraph(qint32 value) { m_isNewParagraph = value; }
    qint32 RangeIndex() const { return m_rangeIndex; }
    void setRangeIndex(qint32 value) { m_rangeIndex = value; }
    qint32 Index() const { return m_index; }

private:
    qint32 m_visibleInWord = 0;
    qint32 m_startPos = 0;
    qint16 m_length = 0;
    qint32 m_isNewParagraph = 0;
    qint32 m_rangeIndex = 0;
    qint32 m_index = 0;
};

}  // namespace SpeedProbe
