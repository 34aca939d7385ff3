#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/core/Result.h"
#include "engine/io/Files.h"

namespace engine {

// App-wide integers, floats and texts by key, kept in one XML file in the data folder. Every
// change is written at once with an atomic replace; a failed write is logged and returned while
// the value stays set for this run.
class Preferences {
  public:
    static constexpr const char* kFileName = "prefs.xml";
    static constexpr const char* kCorruptFileName = "prefs.xml.corrupt";

    // Loads the file; one that cannot be read or parsed is moved aside and the store starts empty.
    explicit Preferences(Files& files);

    // A key that is missing or holds another type gives the default.
    int getInt(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0.0f) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;

    Status setInt(const std::string& key, int value);
    Status setFloat(const std::string& key, float value);
    Status setString(const std::string& key, const std::string& value);

    bool has(const std::string& key) const;
    Status deleteKey(const std::string& key);
    Status deleteAll();

  private:
    using Value = std::variant<int, float, std::string>;

    void load();
    Status set(const std::string& key, Value value);
    Status save();

    Files& files_;
    std::map<std::string, Value> values_;
};

}  // namespace engine
