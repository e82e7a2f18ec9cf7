/*
 * Lets the user choose a folder and hands the choice to a caller through events. directorySelector
 * borrows the library's shared window, subscribes to its two answers and shows it without waiting;
 * the window's OK or Cancel fires the matching event, which is passed on before the subscriptions
 * are dropped. Inside the window m_path is the state that the lists follow: setDirListPath changes
 * it together with the folder list, and dirList_Change then brings the file list and the label
 * into line.
 */
#include "directorySelector.h"

#include "clientlib/ClientLibrary.h"

#include "platform/forms/Twips.h"
#include "shared/trace/Procedure.h"
#include "shared/trace/modAppTrace.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStorageInfo>

namespace clientlib {

using trace::Procedure;

namespace {

const QString kParent = QStringLiteral("..");

// Positions are given in twips and converted to pixels here; the widget is returned so that the
// constructor can place controls in its initialiser list.
template <class W>
W* place(W* widget, double left, double top, double width, double height) {
    widget->setGeometry(forms::toPixels(left), forms::toPixels(top), forms::toPixels(width), forms::toPixels(height));
    return widget;
}

// The library's one chooser window. A window may not outlive the application object: one
// still there when the library ends after it goes with the process.
struct ChooserWindow {
    // A QPointer turns null when the window is deleted elsewhere, so the destructor cannot delete
    // it twice and the next request makes a new one.
    QPointer<quillonDirectorySelector> window;
    ~ChooserWindow() {
        if (window && QCoreApplication::instance()) delete window;
    }
};

}  // namespace

quillonDirectorySelector::quillonDirectorySelector()
    : lblPath(place(new QLabel(this), 105, 75, 7455, 315)),
      dirList(place(new QListWidget(this), 105, 570, 3375, 1665)),
      filList(place(new QListWidget(this), 3585, 555, 3975, 2235)),
      drvList(place(new QComboBox(this), 90, 2460, 2280, 315)),
      cmdOK(place(new QPushButton(QStringLiteral("OK"), this), 2640, 3195, 800, 315)),
      cmdCancel(place(new QPushButton(QStringLiteral("Cancel"), this), 3600, 3195, 800, 315)) {
    setWindowTitle(QStringLiteral("Choose Download Directory"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setClientSize(7950, 3585);
    setFixedSize(size());
    QFont bold(QStringLiteral("MS Sans Serif"));
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    setFont(bold);
    setStyleSheet(QStringLiteral("color: #800000;"));
    lblPath->setFrameStyle(QFrame::Box | QFrame::Plain);
    filList->setEnabled(false);  // shown, not chosen from
    cmdOK->setDefault(true);
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) drvList->addItem(volume.rootPath());
    // The item text is resolved against m_path: with C:/Data/In shown, ".." gives C:/Data/In/..,
    // which setDirListPath cleans to C:/Data.
    connect(dirList, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        if (setDirListPath(QDir(m_path).absoluteFilePath(item->text()))) dirList_Change();
    });
    // activated is emitted for a user's choice and not for setCurrentIndex, so showDrive does not
    // set off drvList_Change.
    connect(drvList, &QComboBox::activated, this, [this] { drvList_Change(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

// Escape is the cancel button; closing by the title bar answers nothing.
void quillonDirectorySelector::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdCancel_Click();
        return;
    }
    forms::Form::keyPressEvent(event);
}

void quillonDirectorySelector::Form_Load() {
    m_loaded = true;
    setDirListPath(QDir::currentPath());
    showDrive(driveOf(m_path));
    dirList_Change();
}

// Lists the folders of path in the directory list; false when it cannot be read.
bool quillonDirectorySelector::setDirListPath(const QString& path) {
    const QDir dir(path);
    // Checked before anything changes, so a failed call leaves m_path and the folder list as they
    // were.
    if (!dir.exists() || !dir.isReadable()) return false;
    m_path = QDir::cleanPath(dir.absolutePath());
    dirList->clear();
    if (!dir.isRoot()) dirList->addItem(kParent);
    dirList->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
    return true;
}

QString quillonDirectorySelector::driveOf(const QString& path) const { return QStorageInfo(path).rootPath(); }

void quillonDirectorySelector::showDrive(const QString& drive) {
    // A root that is not among the listed volumes gives -1 and leaves the selection alone.
    const int index = drvList->findText(drive);
    if (index >= 0) drvList->setCurrentIndex(index);
}

void quillonDirectorySelector::doInteraction(const std::optional<QVariant>& path) {
    Procedure proc(QStringLiteral("quillonDirectorySelector.doInteraction"));
    proc.topLevel([&] {
        if (!m_loaded) Form_Load();
        // A start folder that cannot be shown leaves the lists where they were.
        if (path && setDirListPath(path->toString())) {
            showDrive(driveOf(m_path));
            dirList_Change();
        }
        proc.step();
        show();
    });
}

void quillonDirectorySelector::dirList_Change() {
    filList->clear();
    filList->addItems(QDir(m_path).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
    lblPath->setText(m_path);
}

void quillonDirectorySelector::drvList_Change() {
    const QString drive = drvList->currentText();
    if (!setDirListPath(drive)) {
        modAppTrace::MsgBox(QStringLiteral("The drive cannot be read."), 0, QStringLiteral("Drive ") + drive);
        // m_path still names the old folder, so the drive box goes back to that folder's drive.
        showDrive(driveOf(m_path));
    }
    dirList_Change();
}

void quillonDirectorySelector::cmdOK_Click() {
    // A copy, since the event passes its argument by reference and a handler could otherwise
    // change m_path.
    QString chosen = m_path;
    DirectorySelected.fire(chosen);
    hide();
}

void quillonDirectorySelector::cmdCancel_Click() {
    Cancel.fire();
    hide();
}

directorySelector::~directorySelector() { release(); }

void directorySelector::getDownloadDirectory(const std::optional<QVariant>& Path) {
    Procedure proc(QStringLiteral("directorySelector.getDownloadDirectory"));
    proc.topLevel([&] {
        // Closing by the title bar fires no answer, so dirSelector and the subscriptions stay; the
        // next call shows the same window without subscribing twice.
        if (!dirSelector) {
            auto& chooser = ClientLibrary::loadedIntoCurrent()->context().module<ChooserWindow>();
            if (!chooser.window) chooser.window = new quillonDirectorySelector;
            dirSelector = chooser.window;
            m_selected = dirSelector->DirectorySelected.subscribe([this](QString& p) { dirSelector_DirectorySelected(p); });
            m_cancel = dirSelector->Cancel.subscribe([this] { dirSelector_Cancel(); });
        }
        proc.step();
        dirSelector->doInteraction(Path);
    });
}

void directorySelector::dirSelector_DirectorySelected(QString& path) {
    // Makes the choice the process's working directory before the caller hears of it.
    QDir::setCurrent(path);
    DirectorySelected.fire(path);
    release();
}

void directorySelector::dirSelector_Cancel() {
    DirectorySelectionCancel.fire();
    release();
}

// Ends the subscriptions and forgets the pointer; the window itself belongs to ChooserWindow and
// stays for the next use.
void directorySelector::release() {
    m_selected.reset();
    m_cancel.reset();
    dirSelector = nullptr;
}

}  // namespace clientlib
