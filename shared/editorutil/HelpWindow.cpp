#include "HelpWindow.h"

#include "platform/forms/WindowPlacement.h"
#include "platform/windowsshown/WindowsShown.h"
#include "platform/win/Windows.h"
#include "shared/trace/Procedure.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextStream>
#include <QUrl>
#include <QVBoxLayout>

namespace modHelpFile {

HelpSet HelpSet::read(const QString& mapFile) {
    HelpSet set;
    QFile file(mapFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return set;
    const QDir folder = QFileInfo(mapFile).absoluteDir();
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (line.startsWith(QLatin1Char(';')) || equals <= 0) continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        bool numbered = false;
        const qint32 context = key.toInt(&numbered);
        if (numbered)
            set.pages.insert(context, folder.filePath(value));
        else if (key.startsWith(QLatin1String("Window ")))
            set.windows.insert(key.mid(7).trimmed(), value.toInt());
        else if (key.startsWith(QLatin1String("Box ")))
            set.boxes.insert(key.mid(4).trimmed(), value.toInt());
        else if (key.compare(QLatin1String("Contents"), Qt::CaseInsensitive) == 0)
            set.contents = folder.filePath(value);
        else if (key.compare(QLatin1String("Title"), Qt::CaseInsensitive) == 0)
            set.title = value;
    }
    return set;
}

QString HelpSet::pageFor(qint32 context) const { return pages.value(context, contents); }

namespace {
// A key ending in "*" stands for every name that begins with the rest.
qint32 keyedContext(const QMap<QString, qint32>& keys, const QString& name) {
    if (keys.contains(name)) return keys.value(name);
    for (auto key = keys.cbegin(); key != keys.cend(); ++key)
        if (key.key().endsWith(QLatin1Char('*')) && name.startsWith(key.key().chopped(1))) return key.value();
    return 0;
}
}  // namespace

qint32 HelpSet::contextOfWindow(const QWidget& window) const {
    if (const auto* box = qobject_cast<const QMessageBox*>(&window))
        if (const qint32 context = keyedContext(boxes, box->text())) return context;
    return keyedContext(windows, window.windowTitle());
}

qint32 HelpSet::contextNamed(const QString& name) const { return keyedContext(windows, name); }

qint32 HelpSet::contextOf(const QWidget& widget) const {
    for (const QWidget* each = &widget; each; each = each->isWindow() ? nullptr : each->parentWidget())
        if (const qint32 context = contextNamed(forms::shownWindowOf(*each).name)) return context;
    return contextOfWindow(*widget.window());
}

QString shippedHelpFile() { return QCoreApplication::applicationDirPath() + QStringLiteral("/QuillonMT.chm"); }

qint32 HelpContextOf(const QWidget& widget) { return HelpSet::read(shippedHelpFile()).contextOf(widget); }

qint32 HelpContextNamed(const QString& name) { return HelpSet::read(shippedHelpFile()).contextNamed(name); }

HelpWindow::HelpWindow() : m_browser(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("frmHelp"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_browser->setObjectName(QStringLiteral("HelpText"));
    m_browser->setOpenExternalLinks(true);
    auto* back = new QPushButton(QStringLiteral("&Back"), this);
    auto* contents = new QPushButton(QStringLiteral("&Contents"), this);
    auto* close = new QPushButton(QStringLiteral("C&lose"), this);
    back->setObjectName(QStringLiteral("cmdBack"));
    contents->setObjectName(QStringLiteral("cmdContents"));
    close->setObjectName(QStringLiteral("cmdClose"));
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(contents, &QPushButton::clicked, this, [this] { showContents(); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    back->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addWidget(contents);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_browser);
    layout->addLayout(buttons);
    resize(640, 520);
}

void HelpWindow::showContext(const QString& helpFile, qint32 context) {
    m_set = HelpSet::read(helpFile);
    setWindowTitle(m_set.title.isEmpty() ? QStringLiteral("Quillon MT Help") : m_set.title);
    const QString page = m_set.pageFor(context);
    if (page.isEmpty() || !QFileInfo::exists(page)) {
        m_browser->setHtml(QStringLiteral("<p>The help file %1 has no page for context %2.</p>")
                               .arg(helpFile.toHtmlEscaped())
                               .arg(context));
        return;
    }
    m_browser->setSource(QUrl::fromLocalFile(page));
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void HelpWindow::showContents() {
    if (!m_set.contents.isEmpty()) m_browser->setSource(QUrl::fromLocalFile(m_set.contents));
}

namespace {
QPointer<HelpWindow>& shown() {
    static QPointer<HelpWindow> window;
    return window;
}
}  // namespace

namespace {
// A window apart from a modal dialog takes no input while the dialog is up: over one, the
// help window belongs to it. Else it belongs to its owner (or the window in front), so that
// it stays over that window and a click there cannot bury it.
QWidget* helpOwner(win::HWND owner, const QWidget* help) {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (auto* widget = qobject_cast<QWidget*>(win::ObjectForWindow(owner))) return widget->window();
    QWidget* active = QApplication::activeWindow();
    return active == help ? help->parentWidget() : active;
}
}  // namespace

void WindowHelpViewer::showContext(win::HWND owner, const QString& helpFile, qint32 context) {
    QPointer<HelpWindow>& window = shown();
    if (!window) window = new HelpWindow;
    if (QWidget* belongsTo = helpOwner(owner, window); belongsTo && window->parentWidget() != belongsTo)
        window->setParent(belongsTo, Qt::Window);
    window->showContext(helpFile, context);
    // Placed before it maps, in every program, so a window manager that places windows by
    // hand never waits for a click.
    if (!window->isVisible()) forms::placeOverOwner(*window, window->parentWidget());
    window->show();
    window->raise();
    window->activateWindow();
}

HelpWindow* WindowHelpViewer::openWindow() { return shown().data(); }

namespace {
bool isHelpKey(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier;
}

// A key that no control inside took travels up to its parents, so the innermost window
// or control that has help answers F1.
class HelpKey : public QObject {
public:
    HelpKey(QWidget& window, std::function<void()> help) : QObject(&window), m_help(std::move(help)) {
        window.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (!isHelpKey(event)) return false;
        m_help();
        return true;
    }

private:
    std::function<void()> m_help;
};
}  // namespace

QObject* BindHelpKey(QWidget& window, std::function<void()> help) { return new HelpKey(window, std::move(help)); }

namespace {
bool bindsHelp(const QWidget& widget) {
    for (const QObject* child : widget.children())
        if (dynamic_cast<const HelpKey*>(child)) return true;
    return false;
}

// F1 is taken where it is pressed, before the control: some controls (a file chooser's list
// and name field) swallow every key, so it would never reach their window. From the control
// up to its window, the first that answers F1 itself (its Help command) takes it, or the first
// the help set has a page about opens that page; else the page about the window.
class WindowHelp : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!isHelpKey(event) || !watched->isWidgetType()) return false;
        const auto* widget = static_cast<const QWidget*>(watched);
        QString helpFile = shippedHelpFile();
        const HelpSet set = HelpSet::read(helpFile);
        qint32 context = 0;
        for (const QWidget* each = widget; each && !context; each = each->isWindow() ? nullptr : each->parentWidget()) {
            if (bindsHelp(*each)) return false;
            context = set.contextNamed(forms::shownWindowOf(*each).name);
        }
        if (!context) context = set.contextOfWindow(*widget->window());
        trace::Procedure proc(QStringLiteral("modHelpFile.WindowHelp"));
        proc.logged([&] { ShowHelp(win::HWND(0), context, helpFile); });
        return true;
    }
};
}  // namespace

void installWindowHelp() {
    static WindowHelp* installed = nullptr;
    if (installed || !qApp) return;
    installed = new WindowHelp;
    installed->setParent(qApp);
    qApp->installEventFilter(installed);
}

}  // namespace modHelpFile
