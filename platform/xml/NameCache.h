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
    // Rows repeat their elements in the order first met, so the name after the last one
    // found is tried first.
    QString operator()(View name) {
        if (m_next < m_names.size() && m_names[m_next].key == name) return m_names[m_next++].text;
        for (std::size_t i = 0; i < m_names.size(); ++i) {
            if (m_names[i].key == name) {
                m_next = i + 1;
                return m_names[i].text;
            }
        }
        QString made = nameText(name);
        if (m_names.size() < maxNames) m_names.push_back({nameKey(name), made});
        m_next = m_names.size();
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
    std::size_t m_next = 0;
};

}  // namespace xml::detail
