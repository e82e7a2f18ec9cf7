#pragma once
// One line of a word-alignment file as the reader keeps it, and a list of them: one
// block of blank records sized once per read, with a reference per entry.
#include <QString>
#include <memory>
#include <vector>

namespace SpeedProbe {

struct WalRecStruct {
    QString pszOriginalWord;
    bool Visible = false;
    bool Effected = false;
    bool IsNewParagraph = false;
    qint32 Index = 0;
    double StartTime = 0;
    double EndTime = 0;
    qint32 ByteOffset = 0;
    qint32 ByteLen = 0;
    double Score = 0;
    double SpeedFactor = 0;
    double Confidence = 0;
    qint16 ActionCode = 0;
    qint32 OStart = 0;
    qint16 OLen = 0;
    qint32 RStart = 0;
    qint16 RLength = 0;
    qint32 RangeIndex = 0;
    WalRecStruct* Next = nullptr;
    WalRecStruct* Previous = nullptr;
    qint32 lIndexToVisible = 0;
};

// Entries 0 … total − 1 refer to blank records; two more entries stay empty. The block
// never moves, so the links between records stay valid for the list's life.
class WalRecordList {
public:
    // Throws std::bad_alloc when the block cannot be had (a negative total included).
    void allocate(qint64 total);
    // The same entries, all empty and without a block: a list of records held elsewhere.
    void allocateEntries(qint64 total);
    void clear();
    qint32 size() const { return qint32(m_entries.size()); }
    // Empty for an index outside the list or an entry that refers to nothing.
    WalRecStruct* at(qint64 index) const {
        return index >= 0 && index < qint64(m_entries.size()) ? m_entries[size_t(index)] : nullptr;
    }
    void set(qint64 index, WalRecStruct* record) { m_entries[size_t(index)] = record; }

private:
    std::unique_ptr<WalRecStruct[]> m_block;
    std::vector<WalRecStruct*> m_entries;
};

}  // namespace SpeedProbe
