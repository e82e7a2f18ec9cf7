#pragma once
// A single-column, single-selection list that shows a long list while only the rows
// that fit are ever placed into its inner list List1; the bar VScroll1 over List1's
// right edge scrolls the whole list. Items are held (AddItem, RemoveItem, Clear) or, once
// ListCount is set, virtual: asked of the owner of SetOwner, or of the GetItem event's
// handler when there is none. No member ever returns an error to its caller: failures go
// to the debugger output.
#include "listbox/ListBoxInterfaces.h"
#include "platform/com/Events.h"
#include "platform/win/Types.h"

#include <QFont>
#include <QPalette>
#include <QStringList>
#include <QVariantList>
#include <QWidget>
#include <memory>

class QListWidget;
class QScrollBar;

namespace RichListBox {

class SuperListBoxDirect;

// How a member is called by dispatch identifier.
enum class DispatchKind { Method, PropertyGet, PropertyLet };

class SuperListBox : public QWidget, public ISuperListBoxFast {
    Q_OBJECT
public:
    // The programmatic identifier a form's control collection creates it by.
    static constexpr const char* progId = "RichListBoxV10.SuperListBox";

    // Dispatch identifiers of the members, in interface order.
    static constexpr qint32 dispVisibleCount = 0x6003000B, dispListIndex = 0x6803000A, dispListCount = 0x68030009,
                            dispTopIndex = 0x68030008, dispClear = 0x6003000C, dispAddItem = 0x6003000D,
                            dispRemoveItem = 0x6003000E, dispSearch = 0x6003000F, dispSetOwner = 0x60030010,
                            dispRefresh = 0x6003001C, dispBackColor = 0x68030007, dispForeColor = 0x68030006,
                            dispEnabled = 0x68030005, dispFont = 0x68030004, dispHwnd = 0x68030003,
                            dispList = 0x68030002, dispText = 0x68030001, dispObjectDirect = 0x68030000;

    explicit SuperListBox(QWidget* parent = nullptr);
    ~SuperListBox() override;

    qint32 VisibleCount();
    qint16 ListIndex() const { return static_cast<qint16>(m_ListIndex); }
    void setListIndex(qint16 New_ListIndex);
    qint32 ListCount() const { return m_ListCount; }
    void setListCount(qint32 New_ListCount);
    qint16 TopIndex() const { return static_cast<qint16>(m_TopIndex); }
    void setTopIndex(qint16 New_TopIndex);
    void Clear();
    void AddItem(QString& Item, const QVariant& Index = {}) override;
    void RemoveItem(qint32 Index);
    qint32 Search(const QString& Item, bool PartialMatch = false);
    void SetOwner(std::shared_ptr<ISuperListBoxEvent> Parent, qint32 ID);
    void Refresh();
    qint64 BackColor() const { return m_BackColor; }
    void setBackColor(qint64 New_BackColor);
    qint64 ForeColor() const { return m_ForeColor; }
    void setForeColor(qint64 New_ForeColor);
    bool Enabled() const;
    void setEnabled(bool New_Enabled);
    QFont Font() const;
    void setFont(const QFont& New_Font);
    qint32 hwnd();
    QString List(qint16 Index);
    void setList(qint16 Index, const QString& New_List);
    QString Text();
    void setText(const QString& New_Text);
    std::shared_ptr<SuperListBoxDirect> ObjectDirect();

    // A member by its dispatch identifier; a let takes its value as the last argument.
    // An identifier the control does not have raises 438.
    QVariant Invoke(qint32 dispId, DispatchKind kind, QVariantList arguments = {});

    // The stored form's properties: "BackColor", "ForeColor", "Enabled", "Font".
    void ReadProperties(const QVariantMap& bag);
    QVariantMap WriteProperties() const;

    com::Event<> Click;
    com::Event<> DblClick;
    com::Event<qint16&, qint16&> KeyDown;
    com::Event<qint16&> KeyPress;
    com::Event<qint16&, qint16&> KeyUp;
    com::Event<qint16&, qint16&, float&, float&> MouseDown;
    com::Event<qint16&, qint16&, float&, float&> MouseMove;
    com::Event<qint16&, qint16&, float&, float&> MouseUp;
    com::Event<> Scroll;  // never raised
    com::Event<qint32, QString&> GetItem;

    // The inner widgets, for the host's layout and for tests.
    QListWidget* list1() const { return List1; }
    QScrollBar* vscroll1() const { return VScroll1; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ISuperListBoxFast
    void RemoveItem(qint16 Index) override;

    void RefreshControl();
    void refreshSteps(qint32& line);
    qint32 TopIndexMax() const;
    QString itemText(qint32 Index);
    qint32 rowHeight() const;
    void setListColor(const char* procedure, QPalette::ColorRole role, qint64 color, qint64& kept);
    void UserControl_Resize();
    void VScroll1_Change();
    void List1_Click(int row);
    void List1_KeyDown(qint16& KeyCode, qint16& Shift);
    void List1_KeyPress(qint16& KeyAscii);
    void List1_MouseEvent(QEvent* event);
    void List1_MouseMove(float x, float y, bool buttonDown);

    QListWidget* List1;
    QScrollBar* VScroll1;
    qint32 m_VisibleCount = 0;
    qint32 m_TopIndex = 0;
    qint32 m_ListIndex = -1;
    qint32 m_ListCount = 0;
    QStringList m_Items{QString()};
    qint32 prevTopIndex = 0;
    qint32 prevListIndex = 0;
    qint32 prevListCount = 0;
    bool m_InKeyDown = false;
    bool m_IsVirtual = false;
    std::shared_ptr<ISuperListBoxEvent> m_Owner;
    qint32 m_OwnerID = 0;
    std::shared_ptr<SuperListBoxDirect> m_Direct;
    bool m_inControlChange = false;  // List1's reports of the control's own changes are not the user's
    win::HWND m_hwnd = 0;
    qint64 m_BackColor = 0x80000005;  // the system's window colours
    qint64 m_ForeColor = 0x80000008;
};

// Lets forms create the control by its programmatic identifier; the host calls it once.
void registerControl();

}  // namespace RichListBox
