// Makes the encrypted inputs of the child-file reader's corpus: every plain seed in SEEDS
// (fuzz/seeds/fuzz_child_file_read/) encrypted with the shipped file-store key, written to
// CORPUS (fuzz/corpus/fuzz_child_file_read/) as "enc_" followed by the seed's name without its
// extension. The fuzzer then starts from inputs that decrypt, so it reaches the XML and settings
// reader behind the cipher. The cipher has no initialisation vector, so the output is the same
// on every run.
//
//   encrypt_corpus SEEDS CORPUS           writes the inputs that are missing or out of date
//   encrypt_corpus --check SEEDS CORPUS   only tells whether they are current (exit 1 if not)
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/services/AppConfig.h"
#include "foundation/FoundationTypes.h"
#include "foundation/storage/DataEncryptor.h"

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool writeAtomically(const fs::path& path, const std::string& bytes) {
    const fs::path temp = path.parent_path() / ("." + path.filename().string() + ".new");
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << bytes;
        if (!out.flush()) return false;
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool check = !args.empty() && args.front() == "--check";
    if (check) args.erase(args.begin());
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: encrypt_corpus [--check] SEEDS CORPUS\n");
        return 2;
    }
    const fs::path seeds = args[0];
    const fs::path corpus = args[1];

    // The key comes from the configuration of the running engine, with its shipped default.
    engine::Engine engine;
    auto config = std::make_shared<engine::AppConfig>();
    registerFoundationSettings(*config);
    engine.services().set(config);

    std::vector<fs::path> sources;
    for (const auto& entry : fs::directory_iterator(seeds)) {
        if (entry.is_regular_file()) sources.push_back(entry.path());
    }
    std::sort(sources.begin(), sources.end());

    int stale = 0;
    for (const fs::path& source : sources) {
        auto encrypted = DataEncryptor::Encrypt(readAll(source));
        if (!encrypted) {
            std::fprintf(stderr, "%s: %s\n", source.c_str(), encrypted.error().message.c_str());
            return 1;
        }
        const fs::path target = corpus / ("enc_" + source.stem().string());
        if (fs::exists(target) && readAll(target) == *encrypted) continue;
        ++stale;
        if (check) {
            std::fprintf(stderr, "%s is not current; run encrypt_corpus %s %s\n", target.c_str(),
                         seeds.c_str(), corpus.c_str());
            continue;
        }
        if (!writeAtomically(target, *encrypted)) {
            std::fprintf(stderr, "cannot write %s\n", target.c_str());
            return 1;
        }
        std::printf("wrote %s\n", target.c_str());
    }
    if (check && stale > 0) return 1;
    std::printf("%zu encrypted inputs %s\n", sources.size(), check ? "are current" : "written");
    return 0;
}
