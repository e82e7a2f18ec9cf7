#pragma once
// The status bar: panels from left to right, each with a key, a text, a picture before the
// text, a tool tip and a width in twips; PanelClick tells which panel the user clicked.
// Panels count from 1 (errors 35600, 35601, 35602 as the other collections). Over the panels
// it shows the notice of keys not taken (KeysNotTaken) while there is one: its tip holds every
// key of it, and a click on it shows them all in a box to read and copy.
#include <QPixmap>
#include <QWidget>
#include <memory>
#include <vector>

class QLabel;

namespace forms {

class StatusBar;

class Panel {
public:
    const QString& Key() const { return m_key; }
    qint32 Index() const;
    QString Text() const;
    void setText(const QString& text);
    QPixmap Picture() const { return m_picture; }
    void setPicture(const QPixmap& picture);  // a null picture shows none
    QString ToolTipText() const;
    void setToolTipText(const QString& text);
    double Width() const { return m_width; }
    void setWidth(double twips);
    // A hidden panel takes no room: the panels after it move left.
    bool Visible() const { return m_visible; }
    void setVisible(bool visible);
    QWidget* widget() const { return m_widget; }

private:
    friend class Panels;
    Panel(StatusBar* bar, QString key);
    StatusBar* m_bar;
    QString m_key;
    QWidget* m_widget;
    QLabel* m_pictureLabel;
    QLabel* m_textLabel;
    QPixmap m_picture;
    double m_width = 1440;
    bool m_visible = true;
};

class Panels {
public:
    qint32 Count() const { return qint32(m_panels.size()); }
    // index 0 appends.
    Panel& Add(qint32 index = 0, const QString& key = {}, const QString& text = {});
    Panel& Item(qint32 index) const;
    Panel& Item(const QString& key) const;
    void Remove(qint32 index);
    void Clear();

private:
    friend class StatusBar;
    friend class Panel;
    explicit Panels(StatusBar* bar) : m_bar(bar) {}
    StatusBar* m_bar;
    std::vector<std::unique_ptr<Panel>> m_panels;
};

class StatusBar : public QWidget {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);
    ~StatusBar() override;
    Panels& panels() { return m_panels; }

signals:
    void PanelClick(forms::Panel& panel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class Panel;
    friend class Panels;
    void layOutPanels();
    void showNotTaken(const QString& notice);
    void placeNotTaken(const QString& notice);
    void showNotTakenWhole();
    Panels m_panels{this};
    QLabel* m_notTaken;
    QString m_notTakenWhole;  // the last notice shown, whole
};

}  // namespace forms
