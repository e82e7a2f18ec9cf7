#pragma once
// A small file system of its own (tmpfs) mounted on a folder while it lives: filled to its last
// bytes, a write there fails as on a full disk (ENOSPC). Mounting takes root; a test skips
// where it cannot mount.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>

namespace testsupport {

class SmallDisk {
public:
    explicit SmallDisk(const QString& folder, const QString& size = QStringLiteral("64k"))
        : m_folder(folder), m_filler(folder + QStringLiteral("/filler.bin")) {
        QDir().mkpath(folder);
        m_mounted = QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                                QStringLiteral("size=") + size + QStringLiteral(",mode=0700"),
                                                                QStringLiteral("tmpfs"), folder}) == 0;
    }
    ~SmallDisk() {
        if (m_mounted) QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), m_folder});
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_mounted; }
    // Written to the last byte, then `room` bytes given back: false when the filler could not be made.
    bool fill(qint64 room = 0) const {
        QFile file(m_filler);
        if (!file.open(QIODevice::WriteOnly)) return false;
        const QByteArray block(4096, 'x');
        while (file.write(block) == block.size() && file.flush()) {
        }
        file.close();
        return QFile::resize(m_filler, qMax<qint64>(QFileInfo(m_filler).size() - room, 0));
    }
    bool makeRoom() const { return QFile::remove(m_filler); }

private:
    QString m_folder, m_filler;
    bool m_mounted = false;
};

}  // namespace testsupport
