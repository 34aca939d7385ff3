#pragma once

#include <string_view>

namespace engine {

// The engine's key code (KeyCode numbers, and the platform's numbers for keys without a name)
// for an SDL key code; 0 for a key the app has no code for. The phone's back key (AC Back)
// is Escape, as the platform reports it.
int keyCodeFromSdl(int sdlKey);
// The same by SDL's name for the key ("Escape", "AC Back", "Keypad 5"); 0 for an unknown name.
int keyCodeFromSdlName(std::string_view sdlKeyName);

}  // namespace engine
