#include "HelpWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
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
        else if (key.compare(QLatin1String("Contents"), Qt::CaseInsensitive) == 0)
            set.contents = folder.filePath(value);
        else if (key.compare(QLatin1String("Title"), Qt::CaseInsensitive) == 0)
            set.title = value;
    }
    return set;
}

QString HelpSet::pageFor(qint32 context) const { return pages.value(context, contents); }

HelpWindow::HelpWindow() : m_browser(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("frmHelp"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_browser->setObjectName(QStringLiteral("HelpText"));
    m_browser->setOpenExternalLinks(true);
    auto* back = new QPushButton(QStringLiteral("&Back"), this);
    auto* contents = new QPushButton(QStringLiteral("&Contents"), this);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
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

void WindowHelpViewer::showContext(win::HWND, const QString& helpFile, qint32 context) {
    QPointer<HelpWindow>& window = shown();
    if (!window) window = new HelpWindow;
    // A window apart from a modal dialog takes no input while the dialog is up: over one,
    // the help window belongs to it.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && window->parentWidget() != modal)
        window->setParent(modal, Qt::Window);
    window->showContext(helpFile, context);
    window->show();
    window->raise();
    window->activateWindow();
}

HelpWindow* WindowHelpViewer::openWindow() { return shown().data(); }

namespace {
// A key that no control inside took travels up to its parents, so the innermost window
// or control that has help answers F1.
class HelpKey : public QObject {
public:
    HelpKey(QWidget& window, std::function<void()> help) : QObject(&window), m_help(std::move(help)) {
        window.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
        m_help();
        return true;
    }

private:
    std::function<void()> m_help;
};
}  // namespace

void BindHelpKey(QWidget& window, std::function<void()> help) { new HelpKey(window, std::move(help)); }

}  // namespace modHelpFile
