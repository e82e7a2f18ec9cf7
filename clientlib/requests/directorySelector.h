#pragma once
// The download-directory chooser: a small window in which the user picks a folder from a
// drive list and a directory list; the answer comes back as an event.
#include "platform/com/Events.h"
#include "platform/forms/Form.h"

#include <QVariant>
#include <optional>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace clientlib {

// The chooser window, one per library, made on first use. "Drives" are the mounted volumes.
class quillonDirectorySelector : public forms::Form {
    Q_OBJECT
public:
    quillonDirectorySelector();

    void doInteraction(const std::optional<QVariant>& path = std::nullopt);
    QString path() const { return m_path; }

    com::Event<QString&> DirectorySelected;
    com::Event<> Cancel;

    // The controls, for tests that work the window as a user would.
    QLabel* lblPath;
    QListWidget* dirList;
    QListWidget* filList;
    QComboBox* drvList;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Load();
    bool setDirListPath(const QString& path);
    void dirList_Change();
    void drvList_Change();
    void cmdOK_Click();
    void cmdCancel_Click();
    QString driveOf(const QString& path) const;
    void showDrive(const QString& drive);

    QString m_path;
    bool m_loaded = false;
};

class directorySelector {
public:
    directorySelector() = default;
    ~directorySelector();
    directorySelector(const directorySelector&) = delete;
    directorySelector& operator=(const directorySelector&) = delete;

    // Shows the chooser, starting at path when given, and returns at once.
    void getDownloadDirectory(const std::optional<QVariant>& Path = std::nullopt);

    com::Event<QString&> DirectorySelected;
    com::Event<> DirectorySelectionCancel;

    quillonDirectorySelector* window() const { return dirSelector; }

private:
    void dirSelector_DirectorySelected(QString& path);
    void dirSelector_Cancel();
    void release();

    quillonDirectorySelector* dirSelector = nullptr;
    com::Subscription m_selected, m_cancel;
};

}  // namespace clientlib
