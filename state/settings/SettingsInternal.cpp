/*
 * Finds nodes in the option trees, changes and copies the option files, prompts until a value
 * passes and traces the INI file. The tree lookups answer a missing node with a null one, so
 * callers can chain them and test only the last result. They walk the parser's raw nodes where
 * speed counts and wrap just the node they return. The file helpers instead raise a runtime error
 * when a step fails. showNormal and hideAgain form a pair: the result of the first must be handed
 * to the second.
 */
#include "SettingsInternal.h"

#include "platform/prompt/Prompt.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/win/Files.h"
#include "shared/trace/modAppTrace.h"

#include <QFile>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

namespace QNMTState::settings {

namespace {
// The first child element of that name, walked without a handle per child.
pugi::xml_node rawChildElement(pugi::xml_node parent, const char* name) {
    // The type test is needed because a processing instruction carries a name too. Names are
    // compared exactly, case included.
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && std::strcmp(child.name(), name) == 0) return child;
    return {};
}

bool isText(pugi::xml_node node) { return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata; }

// Whether the element's text reads as this number, as "option[optionID=N]" compares it. The
// usual ID, one text node of a few digits, is compared as a whole number; any other text
// goes through the path language's own number().
bool readsAsNumber(pugi::xml_node element, qint32 number) {
    const pugi::xml_node only = element.first_child();
    if (only && !only.next_sibling() && isText(only)) {
        const std::string_view text = only.value();
        // Nine digits reach at most 999999999, which fits a qint32; ten might not. "007" is read
        // here as 7, while " 11 " or "-5" goes on to the slower query.
        if (!text.empty() && text.size() <= 9 &&
            std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            qint32 whole = 0;
            std::from_chars(text.data(), text.data() + text.size(), whole);
            return whole == number;
        }
    }
    // Compiled once per thread, so threads do not share the query object. Text that is no number
    // evaluates to NaN, which equals nothing, so the answer is false.
    thread_local const pugi::xpath_query asNumber("number(.)");
    return asNumber.evaluate_number(element) == double(number);
}
}  // namespace

xml::Node childElement(const xml::Node& parent, const QString& name) {
    if (parent.isNull()) return {};
    return parent.childHandle(rawChildElement(parent.raw(), name.toUtf8().constData()));
}

xml::Node optionWithId(const xml::Node& tree, qint32 id) {
    if (tree.isNull()) return {};
    // The parser's own walks by name: an option read looks through every option before its
    // own, and a call for each node and name cost more than the rest of the read.
    for (pugi::xml_node option = tree.raw().child("option"); option; option = option.next_sibling("option")) {
        if (option.type() != pugi::node_element) continue;
        // Any optionID child may match, not just the first, as a path comparison over several
        // nodes would have it.
        for (pugi::xml_node key = option.child("optionID"); key; key = key.next_sibling("optionID"))
            if (key.type() == pugi::node_element && readsAsNumber(key, id)) return tree.childHandle(option);
    }
    return {};
}

xml::Node firstOptionWhere(const xml::Node& tree, const QString& child, const QString& text) {
    for (const xml::Node& option : tree.selectNodes(QStringLiteral("option"))) {
        // Only the first child of that name is tested; a later one with the right text does not
        // count.
        const xml::Node found = childElement(option, child);
        if (!found.isNull() && found.text() == text) return option;
    }
    return {};
}

bool fileExists(const QString& path) {
    return !path.isEmpty() && win::GetFileAttributes(path) != win::INVALID_FILE_ATTRIBUTES;
}

void setAttributes(const QString& path, quint32 attributes) {
    if (!win::SetFileAttributes(path, attributes)) rt::raise(rt::err::FileNotFound);
}

bool showNormal(const QString& path) {
    // False tells hideAgain that nothing was changed and nothing needs to be put back.
    if (win::HiddenAndWritable(path)) return false;
    setAttributes(path, win::FILE_ATTRIBUTE_NORMAL);
    return true;
}

void hideAgain(const QString& path, bool shown) {
    if (shown) setAttributes(path, win::FILE_ATTRIBUTE_HIDDEN);
}

void keepAside(const QString& path) {
    const QString copy = path + QStringLiteral(".bad");
    // An earlier copy has to go first, as the copy call below is told to fail when its target
    // exists. The damaged file itself stays in place; the caller deletes or overwrites it.
    if (fileExists(copy)) {
        win::SetFileAttributes(copy, win::FILE_ATTRIBUTE_NORMAL);
        if (!win::DeleteFile(copy)) rt::raise(rt::err::PermissionDenied);
    }
    if (!win::CopyFile(path, copy, true)) rt::raise(rt::err::PathFileAccessError);
    traceAt(TRACE_LEVEL::tlMINIMUM, QStringLiteral("clsSettings.keepAside"),
            QStringLiteral("Kept a copy of the damaged file as ") + copy);
}

bool bfnIsValidMiniDumpType(const QVariant& vValue) {
    const QString text = vValue.toString();
    if (!rt::IsNumeric(text)) return false;
    const double value = rt::CDbl(text);
    return value >= 0 && value <= 8;
}

bool askUntilValid(const std::function<bool(const QString&)>& passes,
                   const std::function<QString(const QString&)>& promptFor, const QString& sTitle,
                   const QString& sPreset, const QString& sAppPath, QString& sValue, bool& bChanged) {
    // Works on a copy, so sValue changes only on success. A value that passes at once shows no box
    // and leaves bChanged false. After a false result bChanged may still be true from an earlier
    // answer, so it counts only with a true one.
    QString value = sValue;
    bChanged = false;
    while (!passes(value)) {
        if (fileExists(sAppPath + QStringLiteral("/NoMsgBox.flg"))) return false;
        const prompt::InputAnswer answer = prompt::service().askText(promptFor(value), sTitle, sPreset, false);
        if (answer.outcome == prompt::InputOutcome::NotShown) return false;
        // Cancel answers the empty text, which the rule tests like any answer.
        value = answer.outcome == prompt::InputOutcome::Entered ? answer.text : QString();
        bChanged = true;
    }
    sValue = value;
    return true;
}

void traceIniItems(const QString& path, const QString& source) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) rt::raise(rt::err::FileNotFound);
    const auto plain = [](const QString& text) {
        modAppTrace::GlobalTrace(QString(), text, TRACE_LEVEL::tlNORMALLOG, false);
    };
    traceAt(TRACE_LEVEL::tlNORMALLOG, source, QStringLiteral("******** Contents of Quillon INI File ********"));
    plain(QString());
    for (const QString& line : QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.isEmpty()) continue;
        for (QString item : line.split(QLatin1Char(','))) {
            item = item.trimmed();
            // The size test keeps a lone quote from counting as both the opening and the closing
            // one.
            if (item.size() >= 2 && item.startsWith(QLatin1Char('"')) && item.endsWith(QLatin1Char('"')))
                item = item.mid(1, item.size() - 2);
            plain(item);
        }
    }
    plain(QString());
}

void traceAt(TRACE_LEVEL level, const QString& source, const QString& message) {
    modAppTrace::GlobalTrace(source, message, level);
}

}  // namespace QNMTState::settings
