#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto options = app::parseOptions(args);
    if (!options) {
        std::cerr << options.error().message << '\n' << app::usage();
        return 2;
    }
    if (options->help) {
        std::cout << app::usage();
        return 0;
    }
    app::App application(*options, std::cout);
    if (auto s = application.boot(); !s) {
        std::cerr << "kidsapp: " << s.error().message << '\n';
        return 1;
    }
    return application.runHeadless();
}
