#pragma once

#include <map>
#include <set>
#include <string>
#include <variant>

#include "engine/core/Result.h"
#include "engine/io/Files.h"

namespace engine {

// App-wide integers, floats and texts by key, kept in one XML file in the data folder. Every
// change is written at once with an atomic replace; a failed write is logged and returned while
// the value stays set for this run.
// A caller whose value only has to hold for this run (a flag, a counter, a hint's state) may
// drop the result of a change with `(void)`: the store has logged the failure already.
//
// A file that is damaged (not a regular file, too large, nested too deep, not XML, another root)
// is set aside as "prefs.xml.corrupt" (".corrupt.1", … when earlier copies exist) and the store
// starts empty. A file the system cannot read (permission, I/O) may be fine: it is left as it is,
// the store runs on defaults and never writes the file during the run; so does a damaged file
// that cannot be set aside.
class Preferences {
  public:
    static constexpr const char* kFileName = "prefs.xml";

    explicit Preferences(Files& files);

    // False when the file found at start is kept as it was and changes stay in memory.
    bool savesToFile() const { return savesToFile_; }
    // True when a file was found at start but not used (set aside, or kept as found): every
    // value read now is a default, and nothing derived from one may discard a child's data.
    bool startedOnDefaults() const { return startedOnDefaults_; }
    // A key whose stored entry was there but not readable as its type (skipped at start):
    // `has` is false, yet the key is no first-launch default.
    bool hadUnreadableEntry(const std::string& key) const { return unreadable_.count(key) != 0; }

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
    void setAside();
    Status set(const std::string& key, Value value);
    Status save();

    Files& files_;
    std::map<std::string, Value> values_;
    bool savesToFile_ = true;
    bool startedOnDefaults_ = false;
    std::set<std::string> unreadable_;
};

}  // namespace engine
