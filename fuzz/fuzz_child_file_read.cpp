// The read path of a child's data file, from the stored bytes to the values the app uses:
// Base64, then AES, then XML within the depth limit, then the settings model (every key through
// the value rule, the roster's names through the file-name and duplicate rules, and a write and
// re-save of the document). The corpus holds seeds encrypted with the shipped key
// (encrypt_corpus), so that most inputs get past the cipher.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Xml.h"
#include "engine/services/AppConfig.h"
#include "foundation/FoundationTypes.h"
#include "foundation/profiles/ChildFileNames.h"
#include "foundation/profiles/ChildRoster.h"
#include "foundation/profiles/ChildSettingsFile.h"
#include "foundation/storage/XMLParser.h"

namespace {

// The file-store key comes from the configuration of the running engine.
struct Setup {
    Setup() {
        engine::Log::setSink([](engine::LogLevel, std::string_view) {});
        auto config = std::make_shared<engine::AppConfig>();
        registerFoundationSettings(*config);
        engine.services().set(config);
    }
    engine::Engine engine;
};

// Keeps the reads from being optimised away.
volatile long sink = 0;

constexpr const char* kKeys[] = {
    "isSoundEnabled",     "isMusicEnabled",      "isFireworkVibration",
    "isMoreApps",         "isShowCategoryPopup", "BalloonModeSpeed",
    "RepeatationNumber",  "isPhoneMode",         "isPlayRhymesModeOnceOpen",
    "favoriteRhymesList", "IsInstrumentLock",    "SelectedInstrumentBtnName",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto read = XMLParser::readDataText(bytes, true, "fuzz");
    if (!read) return 0;
    pugi::xml_document& document = **read;

    long sum = 0;
    for (const char* key : kKeys) {
        if (auto value = ChildSettingsFile::value(document, key))
            sum += ChildSettingsFile::toInt(*value);
    }
    const std::vector<std::string> names = ChildRoster::names(document);
    for (const std::string& name : names) {
        if (auto file = ChildFileNames::settingsFile(name)) sum += static_cast<long>(file->size());
        sum += ChildFileNames::checkNewName(name, names) ? 1 : 0;
    }
    ChildSettingsFile::setValue(document, "isSoundEnabled", "1");
    ChildSettingsFile::addKey(document, "isRhymesMode", "0");
    ChildRoster::setActive(document, "Child 1");
    sum += static_cast<long>(engine::xmlToString(document, false).size());
    sink = sum;
    return 0;
}
