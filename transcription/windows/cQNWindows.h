#pragma once
// cQNWindows: the word processor's windows that show one session's document: the frame
// ("OpusApp"), the document window ("_WwB"), its edit window ("_WwG") and two scroll bars,
// each wrapped in a window object and kept in depth-first order below the frame.
#include "HighlightWindows.h"
#include "PlacementKit.h"
#include "WindowWrapKit.h"

#include "components/enums/InterfaceEnums.h"
#include "platform/win/Types.h"

#include <QString>
#include <memory>
#include <vector>

namespace word {
class Document;
}

class cQNWindows : public HighlightWindows {
public:
    using WindowPtr = std::shared_ptr<WindowWrapKit::Window>;

    cQNWindows();
    ~cQNWindows() override;
    cQNWindows(const cQNWindows&) = delete;
    cQNWindows& operator=(const cQNWindows&) = delete;

    // True when the build failed; ErrorMessage and ErrorNumber say why.
    bool InitializeWindowObjects(const std::shared_ptr<word::Document>& CurDoc);
    void DestroyGenericWindows();
    WindowPtr NorvaneFrameWindow() const { return m_objNorvaneFrameWindow; }
    WindowPtr NorvaneEditWindow() override { return m_objNorvaneEditWindow; }
    qint32 NorvaneEditorInstance() const { return m_hEditorInstance; }
    win::HWND hfnWordEditWindow();
    QString ErrorMessage() const { return m_sErrorMessage; }
    qint32 ErrorNumber() const { return m_lErrorNumber; }
    void setEditWindowHandle(win::HWND handle) { ConstructWordEditWindowObject(handle, true); }
    win::HWND EditWindowHandle() const { return m_hEditWindow; }
    win::HWND FrameWindowHandle() const { return m_hFrameWindow; }
    qint32 NumWindows() const { return m_nNumWindows; }
    WindowPtr WindowObject(qint16 index) const;
    App_RangeHighlightType EditHighlightType() const { return m_eEditHighlightType; }
    void setEditHighlightType(App_RangeHighlightType type) { m_eEditHighlightType = type; }
    win::HWND hWndVerticalScrollBar() const { return m_hWndVerticalScrollBar; }
    win::HWND hWndHorizontalScrollBar() const { return m_hWndHorizontalScrollBar; }

    // Placement, validation and the report of the listed windows.
    // The placement of the window at the index, held in the one placement object every call
    // answers; null with bRetVal true when it cannot be read.
    PlacementKit::Placement* GetPlacementKit(qint16 Index, bool& bRetVal);
    // True when the wrapper's window does not validate; ErrorMessage says which.
    bool ValidateWindow(const WindowPtr& objGenericWindow);
    bool ValidateAllWindows();
    // At the heavy-debug level, one trace line per listed window.
    void ReportOnAllWordWindows();

private:
    bool TraverseWindows(const std::shared_ptr<word::Document>& CurDoc);
    win::HWND lfnNorvaneWindowHandle(const QString& caption, const QString& partialCaption);
    void TraverseThisDocWindows(const QString& docCaption, win::HWND parent, qint32 indent);
    void CreateNewWindowObject(win::HWND handle, const QString& text, const QString& className, qint16 level);
    void ConstructWordEditWindowObject(win::HWND handle, bool fromScratch);
    static bool bfnIsVerticalScrollBar(win::HWND handle);
    static QString sfnWindowClassName(win::HWND handle);
    static QString sfnWindowText(win::HWND handle);

    std::vector<WindowPtr> m_objGenericWindows;
    WindowPtr m_objNorvaneFrameWindow;
    WindowPtr m_objNorvaneEditWindow;
    qint16 m_nNumWindows = 0;
    win::HWND m_hFrameWindow = 0;
    qint32 m_hEditorInstance = 0;
    win::HWND m_hEditWindow = 0;
    QString m_sErrorMessage;
    qint32 m_lErrorNumber = 0;
    win::HWND m_hWndVerticalScrollBar = 0;
    win::HWND m_hWndHorizontalScrollBar = 0;
    bool m_bInThisDoc = false;
    qint16 m_nDocLevel = 0;
    App_RangeHighlightType m_eEditHighlightType = App_RangeHighlightType::vbrhStandardRectangle;
    QString m_sDocWindowCaption;
    PlacementKit::Placement m_objPlacementKit;
};
