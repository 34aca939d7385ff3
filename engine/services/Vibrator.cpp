/*
 * Traces a pulse's length before carrying it out; the text is built only while tracing is on.
 */
#include "engine/services/Vibrator.h"

#include <string>

#include "engine/core/Trace.h"

namespace engine {

void Vibrator::vibrate(std::int64_t milliseconds) {
    if (Trace::on()) Trace::write("vibrate: " + std::to_string(milliseconds) + " ms");
    pulse(milliseconds);
}

}  // namespace engine
