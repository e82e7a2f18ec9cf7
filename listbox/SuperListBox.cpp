/*
 * Shows a window of m_VisibleCount rows onto a list of m_ListCount items, so an item's index is
 * m_TopIndex plus its row in List1. Scrolling, keys, clicks and property calls change m_TopIndex,
 * m_ListIndex or m_ListCount first and then call RefreshControl, which compares them with the prev
 * fields and rebuilds what differs. AddItem and RemoveItem leave the drawing to a later refresh.
 * Texts come through itemText, from the held m_Items or, in virtual mode, from the owner or the
 * GetItem event. m_inControlChange keeps the control's own changes to List1 from coming back as
 * clicks.
 */
#include "listbox/SuperListBox.h"

#include "listbox/SuperListBoxDirect.h"
#include "listbox/modTraceCoverSubs.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Twips.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/win/Input.h"
#include "platform/win/Machine.h"
#include "platform/win/Windows.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

namespace RichListBox {
namespace {

using modTraceCoverSubs::guarded;
constexpr const char* cls = "SuperListBox";
// Put into a prev field to force the matching stage of refreshSteps to run: real counts and
// positions are not negative, and an absent selection is -1, so this value differs from them.
constexpr qint32 marker = -9999;
constexpr qint32 growStep = 100;
constexpr qint32 invalidArgument = rt::err::InvalidProcedureCall;
// Virtual-key codes of the keys the control handles itself.
constexpr qint16 vkPageUp = 33, vkPageDown = 34, vkEnd = 35, vkHome = 36, vkUp = 38, vkDown = 40;

void debug(const QString& line) { win::OutputDebugString(line); }

}  // namespace

SuperListBox::SuperListBox(QWidget* parent)
    : QWidget(parent), List1(new QListWidget(this)), VScroll1(new QScrollBar(Qt::Vertical, this)) {
    guarded(cls, "UserControl_Initialize", [&](qint32& line) {
        List1->setObjectName(QStringLiteral("List1"));
        VScroll1->setObjectName(QStringLiteral("VScroll1"));
        List1->setSelectionMode(QAbstractItemView::SingleSelection);
        // List1 holds just the rows on screen, so its own bars could not describe the whole list;
        // VScroll1 does that.
        List1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        List1->setUniformItemSizes(true);
        // Move events must arrive with no button down too, because that is when List1_MouseMove
        // sets the tooltip.
        List1->setMouseTracking(true);
        List1->installEventFilter(this);
        List1->viewport()->installEventFilter(this);
        // The bar never keeps the focus: the list has it.
        VScroll1->setFocusPolicy(Qt::NoFocus);
        // The row is -1 when List1 loses its current row, which is not a click. Arrow keys that
        // List1 handles itself also arrive here, so Click follows keyboard moves as well as the
        // mouse.
        connect(List1, &QListWidget::currentRowChanged, this, [this](int row) {
            if (!m_inControlChange && row >= 0) List1_Click(row);
        });
        connect(List1, &QListWidget::itemDoubleClicked, this, [this] { DblClick.fire(); });
        connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
        line = 105;
        VScroll1->update();
        debug(QStringLiteral("Set VSCROLL1"));
    });
}

SuperListBox::~SuperListBox() {
    // The window exists only if hwnd() was called.
    if (m_hwnd) win::DestroyWindow(m_hwnd);
}

// Also used as the size hint of the rows, so the count from VisibleCount agrees with what is
// drawn.
qint32 SuperListBox::rowHeight() const { return List1->fontMetrics().height() + 2; }

qint32 SuperListBox::VisibleCount() {
    qint32 count = 0;
    // Integer division counts whole rows only: a height of 103 with rows of 18 gives 5.
    guarded(cls, "VisibleCount", [&](qint32&) { count = List1->contentsRect().height() / rowHeight(); });
    return count;
}

// The last item may stand at the top with nothing below it, so 100 items give 99. An empty list
// gives 0, which keeps 0 a valid top position.
qint32 SuperListBox::TopIndexMax() const { return std::max(m_ListCount - 1, 0); }

void SuperListBox::setListIndex(qint16 New_ListIndex) {
    guarded(cls, "ListIndex", [&](qint32& line) {
        if (New_ListIndex >= m_ListCount || New_ListIndex < 0) return;  // the selection is not cleared from outside
        m_ListIndex = New_ListIndex;
        line = 105;
        // Scrolls just far enough to show the item. With 5 visible rows and the top at 0, index 7
        // gives a top of 3, so items 3 to 7 show; an index above the window becomes the top
        // itself.
        if (m_ListIndex - m_TopIndex >= m_VisibleCount)
            m_TopIndex = m_ListIndex - m_VisibleCount + 1;
        else if (m_ListIndex < m_TopIndex)
            m_TopIndex = m_ListIndex;
        line = 110;
        // The row is selected under m_inControlChange, so a selection made from code does not
        // raise Click.
        RefreshControl();
    });
}

void SuperListBox::setListCount(qint32 New_ListCount) {
    guarded(cls, "ListCount", [&](qint32& line) {
        if (New_ListCount < 0) rt::raise(rt::err::InvalidProcedureCall);
        m_ListCount = New_ListCount;
        // From here itemText asks the owner or the event. m_Items is kept but not read for texts
        // until Clear switches back to held items.
        m_IsVirtual = true;
        line = 105;
        RefreshControl();
    });
}

void SuperListBox::setTopIndex(qint16 New_TopIndex) {
    guarded(cls, "TopIndex", [&](qint32& line) {
        // The check comes before the assignment, so a refused position leaves the window where it
        // was.
        if (New_TopIndex < 0 || New_TopIndex > TopIndexMax()) rt::raise(rt::err::InvalidPropertyValue);
        m_TopIndex = New_TopIndex;
        line = 105;
        RefreshControl();
    });
}

void SuperListBox::Clear() {
    guarded(cls, "Clear", [&](qint32& line) {
        m_IsVirtual = false;
        // One empty entry, as at construction: AddItem counts on a spare slot after the last item
        // and grows the array from there.
        m_Items = QStringList{QString()};
        m_ListCount = 0;
        m_ListIndex = -1;
        line = 105;
        // The refresh sees the changed count and brings m_TopIndex back to 0, so it is not reset
        // above.
        RefreshControl();
    });
}

void SuperListBox::AddItem(QString& Item, const QVariant& Index) {
    guarded(cls, "AddItem", [&](qint32& line) {
        // Without an Index the item goes to the end; an Index equal to the count means the same.
        qint32 at = m_ListCount;
        if (Index.isValid()) {
            if (!rt::IsNumeric(Index.toString())) rt::raise(rt::err::InvalidProcedureCall);
            at = rt::CLng(Index.toString());
            if (at < 0 || at > m_ListCount) rt::raise(invalidArgument);
        }
        line = 105;
        const qint32 upperBound = static_cast<qint32>(m_Items.size()) - 1;
        // A virtual count may lie beyond the held array: nothing is written out there.
        if (m_ListCount > upperBound + growStep) rt::raise(rt::err::SubscriptOutOfRange);
        // Grows while one spare slot is still left. A new array has size 1 and upperBound 0, so
        // the first item makes it 101 long; it grows again when 100 items are held. This single
        // step also covers the largest count let through above, 100 for that new array, whose
        // write goes to slot 100.
        if (m_ListCount >= upperBound) m_Items.resize(m_Items.size() + growStep);
        line = 110;
        // Runs from the end down so that an entry is copied before it is overwritten. Inserting at
        // 1 among 3 items moves 2 to 3, then 1 to 2, and frees slot 1.
        for (qint32 i = m_ListCount; i > at; --i) m_Items[i] = m_Items[i - 1];
        m_Items[at] = Item;
        ++m_ListCount;
    });
}

void SuperListBox::RemoveItem(qint32 Index) {
    guarded(cls, "RemoveItem", [&](qint32& line) {
        if (Index < 0 || Index >= m_ListCount) rt::raise(invalidArgument);
        // A virtual count can exceed the held array, and the shift below would then read past its
        // end.
        if (m_ListCount > m_Items.size()) rt::raise(rt::err::SubscriptOutOfRange);
        line = 105;
        --m_ListCount;
        // The count is already lowered, so i + 1 reaches at most the old last item.
        for (qint32 i = Index; i < m_ListCount; ++i) m_Items[i] = m_Items[i + 1];
        m_Items[m_ListCount] = QString();
    });
}

qint32 SuperListBox::Search(const QString& Item, bool PartialMatch) {
    qint32 found = -1;
    guarded(cls, "Search", [&](qint32& line) {
        if (m_ListCount == 0) return;
        // The search begins after the selection and wraps round, testing the selected item last:
        // with 5 items and index 3 the order is 4, 0, 1, 2, 3. With no selection it starts as if
        // item 0 were selected. In virtual mode each item tested is a request to the owner or the
        // event.
        qint32 i = std::max(m_ListIndex, 0);
        line = 105;
        for (qint32 n = 0; n < m_ListCount; ++n) {
            if (++i >= m_ListCount) i = 0;
            const QString text = itemText(i);
            const bool match = PartialMatch ? text.startsWith(Item, Qt::CaseInsensitive)
                                            : text.compare(Item, Qt::CaseInsensitive) == 0;
            if (match) {
                found = i;
                return;
            }
        }
    });
    return found;
}

void SuperListBox::SetOwner(std::shared_ptr<ISuperListBoxEvent> Parent, qint32 ID) {
    guarded(cls, "SetOwner", [&](qint32&) {
        // The owner is held by shared pointer, so it lives at least until another one, or null, is
        // set. A null Parent sends requests to the GetItem event.
        m_Owner = std::move(Parent);
        m_OwnerID = ID;
    });
}

void SuperListBox::Refresh() {
    // Applies pending changes of count, top or selection. Stages whose values match the prev
    // fields are skipped, so with nothing changed no text is fetched again.
    guarded(cls, "Refresh", [&](qint32&) { RefreshControl(); });
}

QString SuperListBox::itemText(qint32 Index) {
    // Stays empty when the fetch fails or no handler fills it in, so callers get a usable string
    // either way.
    QString text;
    guarded(cls, "GetItem", [&](qint32& line) {
        if (!m_IsVirtual) {
            if (Index < 0 || Index >= m_Items.size()) rt::raise(rt::err::SubscriptOutOfRange);
            text = m_Items[Index];
        } else if (m_Owner) {
            line = 105;
            text = m_Owner->GetItem(Index, m_OwnerID);
        } else {
            line = 110;
            GetItem.fire(Index, text);
        }
    });
    return text;
}

void SuperListBox::RefreshControl() {
    guarded(cls, "RefreshControl", [&](qint32& line) {
        // The list shows nothing of the change until it is done, and comes back even when a
        // step fails. It is not hidden: a hidden list would hand its focus on, and a click
        // on it, pressed and not yet released, would end in the next field.
        // While the box's own paints are held (by its window, or by the toolkit as it sends a
        // first size when the window is drawn for another widget) the list is not painted
        // either; holding its paints then would keep them held for good, as the toolkit gives
        // the box's back without its children's.
        const bool hold = updatesEnabled();
        if (hold) List1->setUpdatesEnabled(false);
        struct ShowAgain {
            QListWidget* list;
            bool held;
            ~ShowAgain() {
                if (held) list->setUpdatesEnabled(true);
            }
        } showAgain{List1, hold};
        refreshSteps(line);
    });
}

// Works in three stages: count, visible rows, selection. The order matters, since the count stage
// may move the top and the selection, and a stage that runs sets the later prev fields to marker
// so that the later stages run too.
void SuperListBox::refreshSteps(qint32& line) {
    debug(QStringLiteral("*** In RefreshControl ****"));
    line = 105;
    if (prevListCount != m_ListCount) {
        // A shrunk list brings the window and the selection back into it.
        m_TopIndex = std::min(m_TopIndex, TopIndexMax());
        if (m_ListIndex >= m_ListCount) m_ListIndex = -1;
        // setRange can change the bar's value, and its signal would enter VScroll1_Change and
        // start another refresh in the middle of this one.
        const QSignalBlocker quiet(VScroll1);
        if (m_VisibleCount < m_ListCount) {
            VScroll1->setEnabled(true);
            VScroll1->setSingleStep(1);
            VScroll1->setPageStep(std::max(m_VisibleCount, 1));
            // The bar's value is cast to qint16 in VScroll1_Change, so the range must end at
            // 32767.
            VScroll1->setRange(0, std::min(TopIndexMax(), 32767));
        } else {
            VScroll1->setEnabled(false);
        }
        prevListCount = m_ListCount;
        prevTopIndex = marker;
        prevListIndex = marker;
    }
    line = 110;
    if (prevTopIndex != m_TopIndex) {
        // Clearing and filling List1 can change its current row; the flag stops that from reaching
        // List1_Click.
        m_inControlChange = true;
        List1->clear();
        // Stops at the end of the list: with the top at 98, 5 visible rows and 100 items, rows are
        // made for 98 and 99. An empty list gives -1 and no rows.
        const qint32 last = std::min(m_TopIndex + m_VisibleCount - 1, m_ListCount - 1);
        for (qint32 i = m_TopIndex; i <= last; ++i) {
            // Passing List1 as parent appends the row and makes List1 its owner, so clear() above
            // deletes it.
            auto* row = new QListWidgetItem(itemText(i), List1);
            row->setSizeHint(QSize(0, rowHeight()));
        }
        m_inControlChange = false;
        prevTopIndex = m_TopIndex;
        // The new rows have no selection, so the stage below must run even if m_ListIndex is
        // unchanged.
        prevListIndex = marker;
    }
    line = 115;
    debug(QStringLiteral(">>>> Checking whether to select."));
    debug(QStringLiteral("prevListIndex = %1").arg(prevListIndex));
    debug(QStringLiteral("m_ListIndex = %1").arg(m_ListIndex));
    debug(QStringLiteral("m_TopIndex = %1").arg(m_TopIndex));
    debug(QStringLiteral("m_visiblecount = %1").arg(m_VisibleCount));
    line = 120;
    if (prevListIndex != m_ListIndex) {
        m_inControlChange = true;
        if (m_ListIndex >= m_TopIndex && m_ListIndex < m_TopIndex + m_VisibleCount && m_ListIndex < m_ListCount) {
            debug(QStringLiteral("m_ListIndex >= m_TopIndex And m_ListIndex < m_TopIndex + m_VisibleCount"));
            // Turns the list index into a row: index 7 with the top at 3 is row 4.
            if (List1->currentRow() != m_ListIndex - m_TopIndex) {
                List1->setCurrentRow(m_ListIndex - m_TopIndex);
                debug(QStringLiteral("Selected index: %1").arg(List1->currentRow()));
            } else {
                debug(QStringLiteral("Didn't select index"));
            }
        } else {
            debug(QStringLiteral("NOT::: m_ListIndex >= m_TopIndex And m_ListIndex < m_TopIndex + m_VisibleCount"));
            // The selected item is scrolled out of view. m_ListIndex keeps it, so the row is
            // selected again once it returns to the window.
            List1->setCurrentRow(-1);
        }
        m_inControlChange = false;
        // Brings the bar along when the top was changed by a key or a property. The resulting
        // signal finds value and m_TopIndex equal in VScroll1_Change and ends there.
        if (VScroll1->value() != m_TopIndex) VScroll1->setValue(m_TopIndex);
        prevListIndex = m_ListIndex;
    }
}

void SuperListBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    UserControl_Resize();
}

void SuperListBox::UserControl_Resize() {
    guarded(cls, "UserControl_Resize", [&](qint32& line) {
        List1->setGeometry(0, 0, width(), height());
        line = 105;
        const int w = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        // Inside the list's border: its viewport is laid out only when a hidden list shows.
        const QRect client = List1->contentsRect();
        // QRect::right() is the last pixel inside, hence the + 1: a client from 1 to 100 with a
        // bar 16 wide puts the bar at 85 to 100.
        VScroll1->setGeometry(client.right() + 1 - w, client.top(), w, client.height());
        VScroll1->raise();
        line = 110;
        m_VisibleCount = VisibleCount();
        // A new height changes the page step and the rows needed although the count is the same,
        // so every stage is forced to run. m_VisibleCount must be set before that.
        prevListCount = marker;
        RefreshControl();
    });
}

void SuperListBox::VScroll1_Change() {
    guarded(cls, "VScroll1_Change", [&](qint32&) {
        // They differ when the user moved the bar; when refreshSteps moved it they are equal and
        // nothing is left to do.
        if (VScroll1->value() != m_TopIndex) setTopIndex(static_cast<qint16>(VScroll1->value()));
    });
}

void SuperListBox::List1_Click(int row) {
    guarded(cls, "List1_Click", [&](qint32& line) {
        // Row 4 with the top at 3 selects item 7.
        m_ListIndex = m_TopIndex + row;
        if (m_InKeyDown) return;
        line = 105;
        RefreshControl();
        Click.fire();
    });
}

// Runs from the event filter, before List1 sees the key, so currentRow is still the old row. It
// moves the window where List1 cannot, at its edges, and List1 then makes its own move within the
// new rows. With 5 rows, top 0 and item 4 selected, Down makes the top 1 and item 4 row 3; List1
// then steps to row 4 and List1_Click records item 5.
void SuperListBox::List1_KeyDown(qint16& KeyCode, qint16& Shift) {
    guarded(cls, "List1_KeyDown", [&](qint32& line) {
        m_InKeyDown = true;
        const int row = List1->currentRow();
        // No current row, -1, counts as the top, so Up and Page Up still scroll.
        const bool atTop = row <= 0;
        const bool atBottom = row >= 0 && row == List1->count() - 1;
        if (m_ListCount > 0) {
            switch (KeyCode) {
            case vkUp:
                if (atTop && m_TopIndex > 0) --m_TopIndex;
                break;
            case vkDown:
                if (atBottom && m_TopIndex < TopIndexMax()) ++m_TopIndex;
                break;
            case vkHome:
                if (m_TopIndex != 0) m_TopIndex = m_ListIndex = 0;
                break;
            case vkEnd:
                if (m_TopIndex != TopIndexMax()) m_TopIndex = TopIndexMax();
                break;
            case vkPageUp:
                if (atTop) {
                    // Selection and window move together, so the row stays selected at the same
                    // place unless a limit is met.
                    m_ListIndex = std::max(m_ListIndex - m_VisibleCount, 0);
                    m_TopIndex = std::max(m_TopIndex - m_VisibleCount, 0);
                }
                break;
            case vkPageDown:
                if (atBottom) {
                    // From item 4 with the top at 0 and 5 rows, this gives item 9 with the top at
                    // 5.
                    m_ListIndex = std::min(m_ListIndex + m_VisibleCount, m_ListCount - 1);
                    m_TopIndex = std::min(m_TopIndex + m_VisibleCount, TopIndexMax());
                }
                break;
            default:
                break;
            }
        }
        m_InKeyDown = false;
        line = 105;
        RefreshControl();
        // Fired after the window has moved. A handler can set KeyCode to 0, and the event filter
        // then withholds the key from List1, but the scrolling above stands.
        KeyDown.fire(KeyCode, Shift);
    });
}

void SuperListBox::List1_KeyPress(qint16& KeyAscii) {
    guarded(cls, "List1_KeyPress", [&](qint32& line) {
        const qint32 found = Search(QString(QChar(KeyAscii)), false);
        if (found >= 0) {
            m_ListIndex = found;
            // An item outside the window becomes the top row; one already in view is selected
            // without scrolling.
            if (found < m_TopIndex || found >= m_TopIndex + m_VisibleCount) m_TopIndex = std::min(found, TopIndexMax());
            line = 105;
            RefreshControl();
        }
        KeyPress.fire(KeyAscii);
    });
}

void SuperListBox::List1_MouseMove(float x, float y, bool buttonDown) {
    guarded(cls, "List1_MouseMove", [&](qint32&) {
        if (buttonDown) return;
        // The position arrives in twips, as the mouse events report it, while indexAt needs
        // pixels.
        const QPoint point(qRound(x / forms::twipsPerPixel()), qRound(y / forms::twipsPerPixel()));
        const int row = List1->indexAt(point).row();
        List1->setToolTip(row >= 0 && row < List1->count() ? List1->item(row)->text() : QString());
    });
}

void SuperListBox::List1_MouseEvent(QEvent* event) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // The mask keeps the left, right and middle bits, 1, 2 and 4. A move reports the buttons held,
    // while a press or release reports the one that changed, since buttons() no longer contains a
    // button just released.
    qint16 button = static_cast<qint16>(mouse->buttons() & 7);
    if (event->type() != QEvent::MouseMove) button = static_cast<qint16>(mouse->button() & 7);
    qint16 shift = static_cast<qint16>(win::shiftMaskFromModifiers(mouse->modifiers()));
    float x = static_cast<float>(forms::toTwips(qRound(mouse->position().x())));
    float y = static_cast<float>(forms::toTwips(qRound(mouse->position().y())));
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        MouseDown.fire(button, shift, x, y);
        break;
    case QEvent::MouseButtonRelease:
        MouseUp.fire(button, shift, x, y);
        break;
    default:
        List1_MouseMove(x, y, mouse->buttons() != Qt::NoButton);
        MouseMove.fire(button, shift, x, y);
        break;
    }
}

bool SuperListBox::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        // Keys are taken from List1 and mouse events from its viewport, the widgets where Qt
        // delivers them.
        if (watched != List1) break;
        auto* key = static_cast<QKeyEvent*>(event);
        qint16 code = static_cast<qint16>(win::virtualKeyFromQtKey(key->key(), key->modifiers()));
        qint16 shift = static_cast<qint16>(win::shiftMaskFromModifiers(key->modifiers()));
        List1_KeyDown(code, shift);
        if (code == 0) return true;  // the host kept the key
        // Keys with no printable character, such as arrows or Enter, raise KeyDown but not
        // KeyPress.
        if (!key->text().isEmpty() && key->text().at(0).isPrint()) {
            qint16 ascii = static_cast<qint16>(key->text().at(0).unicode());
            List1_KeyPress(ascii);
            // A handler that sets the character to 0 keeps it from List1, whose own keyboard
            // search would otherwise act on it.
            if (ascii == 0) return true;
        }
        break;
    }
    case QEvent::KeyRelease: {
        if (watched != List1) break;
        auto* key = static_cast<QKeyEvent*>(event);
        qint16 code = static_cast<qint16>(win::virtualKeyFromQtKey(key->key(), key->modifiers()));
        qint16 shift = static_cast<qint16>(win::shiftMaskFromModifiers(key->modifiers()));
        KeyUp.fire(code, shift);
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        if (watched == List1->viewport()) List1_MouseEvent(event);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}



void SuperListBox::setListColor(const char* procedure, QPalette::ColorRole role, qint64 color, qint64& kept) {
    guarded(cls, procedure, [&](qint32&) {
        QPalette palette = List1->palette();
        palette.setColor(role, forms::fromOleColor(color));
        List1->setPalette(palette);
        // Keeps the colour number as given, so the getter returns it rather than the converted
        // colour. Stored last, it stays unchanged if a step above raises.
        kept = color;
    });
}

void SuperListBox::setBackColor(qint64 New_BackColor) { setListColor("BackColor", QPalette::Base, New_BackColor, m_BackColor); }

void SuperListBox::setForeColor(qint64 New_ForeColor) { setListColor("ForeColor", QPalette::Text, New_ForeColor, m_ForeColor); }

bool SuperListBox::Enabled() const { return List1->isEnabled(); }

void SuperListBox::setEnabled(bool New_Enabled) {
    guarded(cls, "Enabled", [&](qint32&) {
        List1->setEnabled(New_Enabled);
        VScroll1->setEnabled(New_Enabled);
    });
}

QFont SuperListBox::Font() const { return List1->font(); }

void SuperListBox::setFont(const QFont& New_Font) {
    guarded(cls, "Font", [&](qint32&) {
        List1->setFont(New_Font);
        // The row height follows the font, so the number of rows that fit must be counted again.
        m_VisibleCount = VisibleCount();
    });
}

qint32 SuperListBox::hwnd() {
    guarded(cls, "hwnd", [&](qint32&) {
        // Leaves only the lambda: the window made by the first call is returned again below.
        if (m_hwnd) return;
        m_hwnd = win::CreateWindowEx(0, QStringLiteral("ListBox"), QString(), 0, List1->geometry(), 0,
                                     [](win::HWND w, win::UINT m, win::WPARAM wp, win::LPARAM lp) {
                                         return win::DefWindowProc(w, m, wp, lp);
                                     });
        win::AttachObject(m_hwnd, List1);
    });
    return static_cast<qint32>(m_hwnd);
}

QString SuperListBox::List(qint16 Index) {
    QString text;
    guarded(cls, "List", [&](qint32&) {
        // An index outside the list gives an empty text and no error.
        if (Index >= 0 && Index < m_ListCount) text = itemText(Index);
    });
    return text;
}

void SuperListBox::setList(qint16 Index, const QString& New_List) {
    guarded(cls, "List", [&](qint32&) {
        QListWidgetItem* row = List1->item(Index);
        if (!row) rt::raise(rt::err::InvalidProcedureCall);
        row->setText(New_List);
    });
}

QString SuperListBox::Text() {
    // The item's own failures are reported where it is fetched and give an empty text.
    if (m_ListIndex < 0 || m_ListIndex >= m_ListCount) return {};
    return itemText(m_ListIndex);
}

void SuperListBox::setText(const QString& New_Text) {
    guarded(cls, "Text", [&](qint32&) {
        // The list selects the row of that text, as a list box's own text property does.
        const QList<QListWidgetItem*> rows = List1->findItems(New_Text, Qt::MatchFixedString);
        // This runs without m_inControlChange, so a changed row passes through List1_Click, which
        // updates m_ListIndex and raises Click. The search covers the rows now in List1 and
        // ignores case.
        if (!rows.isEmpty()) List1->setCurrentItem(rows.first());
    });
}

std::shared_ptr<SuperListBoxDirect> SuperListBox::ObjectDirect() {
    guarded(cls, "ObjectDirect", [&](qint32&) {
        // Made on first use and then shared, so later calls return the same object.
        if (!m_Direct) {
            m_Direct = std::make_shared<SuperListBoxDirect>();
            m_Direct->Init(this);
        }
    });
    return m_Direct;
}

void SuperListBox::RemoveItem(qint16 Index) {
    // The cast picks the qint32 overload; without it this method would call itself without end.
    guarded(cls, "ISuperListBoxFast_RemoveItem", [&](qint32&) { RemoveItem(static_cast<qint32>(Index)); });
}

void SuperListBox::ReadProperties(const QVariantMap& bag) {
    guarded(cls, "UserControl_ReadProperties", [&](qint32& line) {
        // The defaults match the initial values of m_BackColor and m_ForeColor. They are 64-bit
        // because they do not fit a positive qint32.
        setBackColor(bag.value(QStringLiteral("BackColor"), qint64(0x80000005)).toLongLong());
        setForeColor(bag.value(QStringLiteral("ForeColor"), qint64(0x80000008)).toLongLong());
        line = 105;
        List1->setEnabled(bag.value(QStringLiteral("Enabled"), true).toBool());  // the bar keeps its state
        List1->setFont(bag.value(QStringLiteral("Font"), font()).value<QFont>());
        line = 110;
        m_VisibleCount = VisibleCount();
    });
}

QVariantMap SuperListBox::WriteProperties() const {
    // The keys must match those ReadProperties looks up, or a stored value would be replaced by
    // its default on loading.
    return {{QStringLiteral("BackColor"), BackColor()},
            {QStringLiteral("ForeColor"), ForeColor()},
            {QStringLiteral("Enabled"), Enabled()},
            {QStringLiteral("Font"), Font()}};
}

}  // namespace RichListBox
