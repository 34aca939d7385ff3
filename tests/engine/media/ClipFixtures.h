#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/media/Texture.h"

// The small clips of tests/engine/media/clips (made by tools/gen_test_clips.py): 64 x 48 at 12
// pictures a second, each picture showing its own number as 8 bits, bit k white in the column
// of 8 pixels from x = 8k.
//   counter_av.mp4     3 s, 36 pictures, a 440 Hz tone (AAC, 22050 Hz, mono); index first
//   counter_video.mp4  1 s, 12 pictures, no sound; index at the end of the file
namespace cliptest {

inline std::filesystem::path clipPath(const std::string& name) {
#ifdef KIDSAPP_SOURCE_DIR
    return std::filesystem::path(KIDSAPP_SOURCE_DIR) / "tests/engine/media/clips" / name;
#else
    return std::filesystem::path("tests/engine/media/clips") / name;
#endif
}

inline std::string readClip(const std::string& name) {
    std::ifstream in(clipPath(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::shared_ptr<const std::string> clipBytes(const std::string& name) {
    return std::make_shared<const std::string>(readClip(name));
}

// The number a picture shows, read from the middle row of its 8 columns (of any picture size:
// a screenshot of the clip drawn larger reads the same); -1 when a column is neither black nor
// white.
inline int shownNumber(const engine::Texture& t, int x0 = 0, int y0 = 0, int w = -1, int h = -1) {
    if (w < 0) w = t.width();
    if (h < 0) h = t.height();
    int n = 0;
    for (int bit = 0; bit < 8; ++bit) {
        const int x = x0 + (2 * bit + 1) * w / 16;
        const engine::Rgba8 p = t.pixel(x, y0 + h / 2);
        const int grey = (p[0] + p[1] + p[2]) / 3;
        if (grey > 170)
            n |= 1 << bit;
        else if (grey > 85)
            return -1;
    }
    return n;
}

// The file with its pictures' data cut off halfway: the index, at the front, still promises
// them all.
inline std::string cutInThePictures(const std::string& whole) {
    return whole.substr(0, whole.size() / 2);
}

}  // namespace cliptest
