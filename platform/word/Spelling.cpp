#include "Spelling.h"

#include "Application.h"

#include <QFile>
#include <hunspell/hunspell.hxx>
#include <memory>

namespace word {
namespace {
std::unique_ptr<Hunspell>& speller() {
    static std::unique_ptr<Hunspell> instance;
    return instance;
}

Hunspell* load() {
    auto& instance = speller();
    if (instance) return instance.get();
    QString dir = qEnvironmentVariable("QUILLON_HUNSPELL_DIR");
    if (dir.isEmpty()) dir = QStringLiteral("/usr/share/hunspell");
    const QByteArray aff = QFile::encodeName(dir + QStringLiteral("/en_US.aff"));
    const QByteArray dic = QFile::encodeName(dir + QStringLiteral("/en_US.dic"));
    if (!QFile::exists(QString::fromLocal8Bit(dic)))
        rt::raise(err::CommandNotAvailable, QStringLiteral("The proofing tools are not available: no dictionary in ") + dir);
    instance = std::make_unique<Hunspell>(aff.constData(), dic.constData());
    const CustomDictionaries custom;
    for (qint32 i = 1; i <= custom.Count(); ++i) {
        QFile file(custom.Item(i)->FullName());
        if (!file.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QByteArray word = line.trimmed();
            if (!word.isEmpty()) instance->add(word.toStdString());
        }
    }
    return instance.get();
}
}  // namespace

bool spelledRight(const QString& word) {
    for (const QChar c : word)
        if (c.isDigit()) return true;
    return load()->spell(word.toStdString());
}

void reloadDictionaries() { speller().reset(); }

}  // namespace word
