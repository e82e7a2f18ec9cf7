#pragma once
// The table formatter: rewrites every table of an open dictation document as lines of
// fixed-width text, each column starting at a fixed character position, so the plain-text
// copy keeps the tables' layout; reports whether a line is longer than the limit.
#include "clsDocTable.h"
#include "platform/com/Object.h"
#include "shared/trace/Context.h"

class clsDocTables : public com::Object {
public:
    clsDocTables();
    ~clsDocTables() override;

    void InitLogs(const QString& sLogRoot);
    void Init(const word::DocumentPtr& objDoc, qint32 hWndWordEditWindow);
    void ConvertToText(bool& bContainsLongLines, qint32 lLineLengthLimit);

private:
    bool IsDisplayableAsciiCharacter(const word::RangePtr& objChar);
    qint32 CharacterCode(const word::RangePtr& objChar) const;
    void RemoveVerticallyMergedCells(const word::DocumentPtr& objDoc);
    bool ContainsVerticalMerges(const std::shared_ptr<word::Table>& objTable);
    void RemoveVerticalMerges(const std::shared_ptr<word::Table>& objTable);
    QString CleanXML(const QString& sXML);
    void FormatTable(const std::shared_ptr<word::Table>& objTable, const word::RangePtr& objChar,
                     const word::DocumentPtr& objDoc);
    double GetBestFontSize(const word::RangePtr& objChar, const std::shared_ptr<word::Window>& objWindow);
    void SetRangeFont(const word::RangePtr& objRange, double dSize);
    qint32 GetRangeWidth(const std::shared_ptr<word::Window>& objWindow, const word::RangePtr& objRange) const;
    word::RangePtr GetFirstDisplayableCharacter(const std::shared_ptr<word::Table>& objTable);
    double GetCharacterWidth(const word::DocumentPtr& objDoc, qint32 hWnd, const word::RangePtr& objChar);
    double CharWidth(const std::shared_ptr<word::Window>& objWindow, const word::RangePtr& objChar, double dPointsPerPixel) const;
    double PointsPerPixel(qint32 hWnd);
    std::shared_ptr<word::Window> GetActiveWindow(const word::DocumentPtr& objDoc) const;
    QString TableRowQuery() const;

    trace::Context m_context;
    std::vector<std::unique_ptr<clsDocTable>> m_tables;
    word::Application* m_app = nullptr;
};
