#pragma once

#include <cstddef>
#include <map>
#include <stdexcept>

// A read-only view of a dictionary: reads pass through to the wrapped one (and see its later
// changes); every change throws. Nothing in the app constructs one yet.
template <class TKey, class TValue>
class ReadOnlyDictionary {
  public:
    using Map = std::map<TKey, TValue>;
    using const_iterator = typename Map::const_iterator;

    explicit ReadOnlyDictionary(const Map& dictionary) : _dictionary(dictionary) {}

    bool ContainsKey(const TKey& key) const { return _dictionary.count(key) != 0; }
    bool TryGetValue(const TKey& key, TValue& value) const {
        auto it = _dictionary.find(key);
        if (it == _dictionary.end()) return false;
        value = it->second;
        return true;
    }
    // Throws std::out_of_range for a missing key.
    const TValue& operator[](const TKey& key) const { return _dictionary.at(key); }
    std::size_t Count() const { return _dictionary.size(); }
    bool IsReadOnly() const { return true; }
    const_iterator begin() const { return _dictionary.begin(); }
    const_iterator end() const { return _dictionary.end(); }

    [[noreturn]] void Add(const TKey&, const TValue&) { readOnly(); }
    [[noreturn]] void Set(const TKey&, const TValue&) { readOnly(); }
    [[noreturn]] bool Remove(const TKey&) { readOnly(); }
    [[noreturn]] void Clear() { readOnly(); }

  private:
    [[noreturn]] static void readOnly() { throw std::logic_error("This dictionary is read-only"); }

    const Map& _dictionary;
};
