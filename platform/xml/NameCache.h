#pragma once
// The element and attribute names a reader has met, so that a file's few names are made
// once, not once per element; bounded, as a hostile file may use any number of names.
// View is how the parser sees a name (QStringView, or UTF-8 bytes as std::string_view).
#include <QString>
#include <QStringView>
#include <string>
#include <string_view>
#include <vector>

namespace xml::detail {

inline QString nameText(QStringView name) { return name.toString(); }
inline QString nameText(std::string_view name) { return QString::fromUtf8(name.data(), qsizetype(name.size())); }
inline std::string nameKey(std::string_view name) { return std::string(name); }
inline QString nameKey(QStringView name) { return name.toString(); }

template <class View>
class NameCache {
public:
    QString operator()(View name) {
        for (const Entry& known : m_names)
            if (known.key == name) return known.text;
        QString made = nameText(name);
        if (m_names.size() < maxNames) m_names.push_back({nameKey(name), made});
        return made;
    }

private:
    using Key = decltype(nameKey(View()));
    struct Entry {
        Key key;
        QString text;
    };
    static constexpr std::size_t maxNames = 64;
    std::vector<Entry> m_names;
};

}  // namespace xml::detail
