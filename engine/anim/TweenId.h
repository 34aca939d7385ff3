#pragma once

#include <string>
#include <variant>

namespace engine {

// A tween's id: a text or a number. A text id never matches a number id ("5" is not 5).
class TweenId {
  public:
    TweenId() = default;
    TweenId(int id) : v_(static_cast<long long>(id)) {}
    TweenId(long long id) : v_(id) {}
    TweenId(std::string id) : v_(std::move(id)) {}
    TweenId(const char* id) : v_(std::string(id)) {}

    bool empty() const { return v_.index() == 0; }
    bool operator==(const TweenId&) const = default;

  private:
    std::variant<std::monostate, std::string, long long> v_;
};

}  // namespace engine
