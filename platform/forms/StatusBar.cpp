#include "StatusBar.h"

#include "Collections.h"
#include "platform/keyboard/KeysNotTaken.h"
#include "platform/keyboard/NoticeWhereSheLooks.h"
#include "Twips.h"

#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

namespace forms {

namespace {
// A panel is sunk into the bar, as the Windows rule draws it.
QWidget* sunkenPanel(QWidget* bar) {
    auto* frame = new QFrame(bar);
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return frame;
}

// A text wider than its panel (a review's line of keys) shows whole in a smaller font, down
// to one still read at a glance; one wider still is cut, and its tool tip holds it whole.
class PanelText : public QLabel {
public:
    explicit PanelText(QWidget* panel) : QLabel(panel) {}
    void fit() {
        QFont font = parentWidget()->font();
        const int room = contentsRect().width();
        const auto wide = [&] { return QFontMetrics(font).horizontalAdvance(text()); };
        if (room > 0 && font.pointSizeF() > 0)
            while (wide() > room && font.pointSizeF() - kStep >= kSmallestPoints) font.setPointSizeF(font.pointSizeF() - kStep);
        setFont(font);
        setToolTip(room > 0 && wide() > room ? text() : QString());
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        fit();
    }

private:
    static constexpr qreal kSmallestPoints = 6.5, kStep = 0.25;
};
}  // namespace

Panel::Panel(StatusBar* bar, QString key)
    : m_bar(bar), m_key(std::move(key)), m_widget(sunkenPanel(bar)), m_pictureLabel(new QLabel(m_widget)), m_textLabel(new PanelText(m_widget)) {
    auto* layout = new QHBoxLayout(m_widget);
    layout->setContentsMargins(3, 0, 3, 0);
    layout->addWidget(m_pictureLabel);
    layout->addWidget(m_textLabel, 1);
    m_pictureLabel->hide();
    m_widget->installEventFilter(bar);
    m_widget->show();
}

qint32 Panel::Index() const { return collection::positionOf(m_bar->m_panels.m_panels, this) + 1; }

QString Panel::Text() const { return m_textLabel->text(); }
void Panel::setText(const QString& text) {
    m_textLabel->setText(text);
    static_cast<PanelText*>(m_textLabel)->fit();
}
QString Panel::ToolTipText() const { return m_widget->toolTip(); }
void Panel::setToolTipText(const QString& text) { m_widget->setToolTip(text); }

void Panel::setPicture(const QPixmap& picture) {
    m_picture = picture;
    m_pictureLabel->setPixmap(picture);
    m_pictureLabel->setVisible(!picture.isNull());
}

void Panel::setWidth(double twips) {
    m_width = std::max(0.0, twips);
    m_bar->layOutPanels();
}

void Panel::setVisible(bool visible) {
    m_visible = visible;
    m_widget->setVisible(visible);
    m_bar->layOutPanels();
}

Panel& Panels::Add(qint32 index, const QString& key, const QString& text) {
    const qint32 position = collection::placeForNew(m_panels, index, key);
    m_panels.insert(m_panels.begin() + position, std::unique_ptr<Panel>(new Panel(m_bar, key)));
    Panel& panel = *m_panels[size_t(position)];
    panel.setText(text);
    m_bar->layOutPanels();
    return panel;
}

Panel& Panels::Item(qint32 index) const {
    collection::checkIndex(index, Count());
    return *m_panels[size_t(index - 1)];
}

Panel& Panels::Item(const QString& key) const { return *collection::byKey(m_panels, key); }

void Panels::Remove(qint32 index) {
    collection::checkIndex(index, Count());
    delete m_panels[size_t(index - 1)]->widget();
    m_panels.erase(m_panels.begin() + (index - 1));
    m_bar->layOutPanels();
}

void Panels::Clear() {
    while (Count() > 0) Remove(Count());
}

StatusBar::StatusBar(QWidget* parent) : QWidget(parent), m_notTaken(newNoticeLabel(*this)) {
    m_notTaken->installEventFilter(this);
    showsTheNotice(*this);
    connect(&keysNotTaken(), &KeysNotTaken::noticeChanged, this, &StatusBar::showNotTaken);
    showNotTaken(keysNotTaken().notice());
}

void StatusBar::showNotTaken(const QString& notice) {
    // A press is an act of hers that takes the notice away before the press reaches a widget:
    // the notice stays until the press is done, so a press on it finds it and shows it whole.
    if (notice.isEmpty() && m_notTaken->isVisible() && (QGuiApplication::mouseButtons() & Qt::LeftButton)) {
        QTimer::singleShot(0, this, [this] {
            if (keysNotTaken().notice().isEmpty()) placeNotTaken({});
        });
        return;
    }
    placeNotTaken(notice);
}

void StatusBar::placeNotTaken(const QString& notice) {
    m_notTaken->setText(notice);
    if (!notice.isEmpty()) m_notTakenWhole = keysNotTaken().whole();
    // Rich text, so that a long run wraps in the tip instead of running off the screen.
    m_notTaken->setToolTip(notice.isEmpty() ? QString()
                                            : QStringLiteral("<p style=\"white-space:pre-wrap\">%1</p>").arg(m_notTakenWhole.toHtmlEscaped()));
    m_notTaken->setGeometry(rect());
    m_notTaken->setVisible(!notice.isEmpty());
    m_notTaken->raise();
}

StatusBar::~StatusBar() = default;

// The last panel (an icon and its word) shows whole and inside the bar, whatever the widths
// add up to: the panels before it give it the room, the nearest first.
void StatusBar::layOutPanels() {
    std::vector<Panel*> shown;
    std::vector<int> widths;
    for (const auto& panel : m_panels.m_panels)
        if (panel->Visible()) {
            shown.push_back(panel.get());
            widths.push_back(toPixels(panel->Width()));
        }
    if (!shown.empty() && width() > 0) {
        widths.back() = std::min(std::max(widths.back(), shown.back()->widget()->sizeHint().width()), width());
        int over = std::accumulate(widths.begin(), widths.end(), 0) - width();
        for (size_t i = widths.size() - 1; i-- > 0 && over > 0;) {
            const int given = std::min(over, widths[i]);
            widths[i] -= given;
            over -= given;
        }
    }
    int x = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        shown[i]->widget()->setGeometry(x, 0, widths[i], height());
        x += widths[i];
    }
}

// Every key of the notice, in a box she reads and copies from; it goes with its OK, Return or
// Escape.
void StatusBar::showNotTakenWhole() {
    auto* box = new QDialog(window());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setObjectName(QStringLiteral("dlgNotTaken"));
    box->setWindowTitle(QStringLiteral("Keys not taken"));
    auto* keys = new QPlainTextEdit(m_notTakenWhole, box);
    keys->setReadOnly(true);
    keys->selectAll();
    auto* ok = new QPushButton(QStringLiteral("&OK"), box);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, box, &QDialog::accept);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(keys);
    layout->addWidget(ok, 0, Qt::AlignRight);
    box->resize(480, 200);
    box->open();
}

bool StatusBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_notTaken && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        showNotTakenWhole();
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        for (const auto& panel : m_panels.m_panels)
            if (panel->widget() == watched) emit PanelClick(*panel);
    return QWidget::eventFilter(watched, event);
}

void StatusBar::resizeEvent(QResizeEvent*) {
    layOutPanels();
    m_notTaken->setGeometry(rect());
}

}  // namespace forms
