#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/ClassWide.h"

namespace engine {
class AudioClip;
}

// What the sound services ask of later subsystems. Each provider sets its entry when its types
// are registered; an entry left empty gives the stated answer.
struct AudioLinks {
    using ClipByName =
        std::function<std::shared_ptr<const engine::AudioClip>(const std::string& soundName)>;

    // GameUIController.gameModeName: the template name of the play mode being entered. Empty
    // link: "" (which takes the balloon music, as any unlisted mode does).
    static inline engine::ClassWide<std::function<std::string()>> gameModeName;
    // The clip of that name in the English sound pack "englishsound_en". Empty link, a pack not
    // loaded yet or a name it does not hold: none.
    static inline engine::ClassWide<ClipByName> englishSound;
    // The clip of that name in the object-voice pack "objectvoicesbundle"; none as above.
    static inline engine::ClassWide<ClipByName> objectVoice;
};
