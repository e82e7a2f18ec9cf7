/*
 * Holds the macro projects in one list for the whole process and edits their code as lists of
 * lines. VBProjects objects carry no state of their own, so each of them sees the same projects.
 * Lines and indexes count from 1 outside and are shifted to 0 inside, and those out of range raise
 * an error.
 */
#include "Macros.h"

#include "WordErrors.h"
#include "platform/win/Registry.h"

#include <QRegularExpression>

namespace word {
namespace {
std::vector<std::shared_ptr<VBProject>>& projects() {
    static std::vector<std::shared_ptr<VBProject>> all;
    return all;
}

bool accessTrusted(const QString& version) {
    // Only the major number counts: "9.0" gives 9 and passes without a look at the registry,
    // "10.0" goes on to the user's setting.
    if (version.section(QChar('.'), 0, 0).toInt() <= 9) return true;
    win::HKEY key = 0;
    const QString path = QStringLiteral("SOFTWARE\\Microsoft\\Office\\") + version + QStringLiteral("\\Word\\Security");
    if (win::RegOpenKeyEx(win::HKEY_CURRENT_USER, path, win::KEY_READ, &key) != 0) return false;
    win::DWORD type = 0;
    QByteArray data;
    const bool read = win::RegQueryValueEx(key, QStringLiteral("AccessVBOM"), &type, &data) == 0;
    win::RegCloseKey(key);
    // A missing or short value means no trust; otherwise one nonzero byte among the first four is
    // enough.
    if (!read || data.size() < 4) return false;
    return (uchar(data[0]) | uchar(data[1]) | uchar(data[2]) | uchar(data[3])) != 0;
}
}  // namespace

QString CodeModule::Lines(qint32 start, qint32 count) const {
    if (start < 1 || count < 0) rt::raise(rt::err::SubscriptOutOfRange);
    return QStringList(m_lines.mid(start - 1, count)).join(QStringLiteral("\r\n"));
}

void CodeModule::ReplaceLine(qint32 line, const QString& text) {
    if (line < 1 || line > CountOfLines()) rt::raise(rt::err::SubscriptOutOfRange);
    m_lines[line - 1] = text;
}

void CodeModule::DeleteLines(qint32 start, qint32 count) {
    if (start < 1 || count < 0 || start + count - 1 > CountOfLines()) rt::raise(rt::err::SubscriptOutOfRange);
    m_lines.remove(start - 1, count);
}

void CodeModule::AddFromString(const QString& text) {
    m_lines += QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QChar('\n'));
}

// The four positions are both input and output: a match overwrites the end of the range too, so a
// caller searching on has to set it again. A match of five characters at offset 4 gives start
// column 5 and end column 10, one past its last character.
bool CodeModule::Find(const QString& target, qint32& startLine, qint32& startColumn, qint32& endLine, qint32& endColumn,
                      bool wholeWord, bool matchCase, bool patternSearch) const {
    QString pattern = patternSearch ? target : QRegularExpression::escape(target);
    if (wholeWord) pattern = QStringLiteral("\\b") + pattern + QStringLiteral("\\b");
    const QRegularExpression re(pattern, matchCase ? QRegularExpression::NoPatternOption : QRegularExpression::CaseInsensitiveOption);
    const qint32 last = endLine < 1 || endLine > CountOfLines() ? CountOfLines() : endLine;
    for (qint32 line = std::max(startLine, 1); line <= last; ++line) {
        const QString& text = m_lines[line - 1];
        // The start column applies to the first line alone; later lines are searched from their
        // beginning.
        const qint32 from = line == startLine ? std::max(startColumn, 1) - 1 : 0;
        const auto m = re.match(text, from);
        if (!m.hasMatch()) continue;
        if (line == endLine && endColumn > 0 && m.capturedEnd() > endColumn) continue;
        startLine = endLine = line;
        startColumn = qint32(m.capturedStart()) + 1;
        endColumn = qint32(m.capturedEnd()) + 1;
        return true;
    }
    return false;
}

std::shared_ptr<VBComponent> VBProject::AddComponent(const QString& name) {
    // Each component is allocated on its own because its code module refers back to it; its
    // address must not change as the list grows.
    m_components.push_back(std::make_shared<VBComponent>(name));
    return m_components.back();
}

qint32 VBProjects::Count() const { return qint32(projects().size()); }

std::shared_ptr<VBProject> VBProjects::Item(qint32 index) const {
    if (index < 1 || index > Count()) rt::raise(rt::err::SubscriptOutOfRange);
    return projects()[size_t(index - 1)];
}

std::shared_ptr<VBProject> VBProjects::Add(const QString& name) {
    projects().push_back(std::make_shared<VBProject>(name));
    return projects().back();
}

// Drops only the list's share; a project someone else still points to lives on.
void VBProjects::Remove(const std::shared_ptr<VBProject>& project) { std::erase(projects(), project); }

void VBProjects::clear() { projects().clear(); }

VBProjects VBE::VBProjects() const {
    if (!accessTrusted(m_version))
        rt::raise(err::ProjectNotTrusted, QStringLiteral("Programmatic access to the macro project is not trusted"));
    return {};
}

}  // namespace word
