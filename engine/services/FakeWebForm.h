#pragma once

#include <string>
#include <vector>

#include "engine/services/WebForm.h"

namespace engine {

// Records every form posted; `fail` makes the posting fail (nothing is recorded then).
class FakeWebForm : public WebForm {
  public:
    struct Post {
        std::string path;
        Fields fields;
    };

    bool fail = false;
    std::vector<Post> posts;

    Status postChecked(std::string_view path, const Fields& fields) override {
        if (fail) return Error{"web form failed"};
        if (Status s = checkPath(path); !s) return s;
        posts.push_back({std::string(path), fields});
        return {};
    }
};

}  // namespace engine
