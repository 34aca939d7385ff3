/*
 * Decodes PNG through libpng's simplified API and WebP through libwebp into RGBA textures, and
 * encodes textures as PNG. decodeImage chooses the decoder by the leading bytes. Both decoders
 * read the header, check the size with tooLarge, and only then allocate four bytes per pixel,
 * decode into them and move them into the Texture. Failures pass through logged(), so the caller
 * gets an Error that is already in the log.
 */
#include "engine/media/ImageCodec.h"

#include <png.h>
#include <webp/decode.h>

#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

Error logged(std::string message) {
    Log::error(message);
    return Error{std::move(message)};
}

const char* webpErrorName(VP8StatusCode status) {
    switch (status) {
        case VP8_STATUS_OK:
            return "Ok";
        case VP8_STATUS_OUT_OF_MEMORY:
            return "OutOfMemory";
        case VP8_STATUS_INVALID_PARAM:
            return "InvalidParam";
        case VP8_STATUS_BITSTREAM_ERROR:
            return "BitstreamError";
        case VP8_STATUS_UNSUPPORTED_FEATURE:
            return "UnsupportedFeature";
        case VP8_STATUS_SUSPENDED:
            return "Suspended";
        case VP8_STATUS_USER_ABORT:
            return "UserAbort";
        case VP8_STATUS_NOT_ENOUGH_DATA:
            return "NotEnoughData";
    }
    // Reached only by a value outside the listed codes.
    return "UnknownError";
}

// The product is taken in long long because it can exceed an int: 65536 x 65536 is 4294967296.
// Exactly 8192 x 8192 still passes.
bool tooLarge(long long width, long long height) {
    return width <= 0 || height <= 0 || width * height > kMaxImagePixels;
}

bool isPng(std::string_view b) {
    return b.starts_with("\x89PNG\r\n\x1a\n");
}
bool isWebP(std::string_view b) {
    // Bytes 4 to 7 hold the RIFF size and are not compared. The length test comes first because
    // substr throws when it starts past the end.
    return b.size() >= 12 && b.substr(0, 4) == "RIFF" && b.substr(8, 4) == "WEBP";
}

}  // namespace

Result<std::shared_ptr<Texture>> decodeWebP(std::string_view bytes, std::string name) {
    auto fail = [](std::string_view why) {
        return logged("Webp Load Error : " + std::string(why));
    };
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());

    WebPDecoderConfig config;
    // Fails when the library's ABI does not match the header this was built with.
    if (!WebPInitDecoderConfig(&config)) return fail(webpErrorName(VP8_STATUS_INVALID_PARAM));
    // Reads only the header, which gives the size before pixel memory is taken.
    if (VP8StatusCode s = WebPGetFeatures(data, bytes.size(), &config.input); s != VP8_STATUS_OK) {
        return fail(webpErrorName(s));
    }
    const int width = config.input.width;
    const int height = config.input.height;
    if (tooLarge(width, height)) return fail("TooLarge");

    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    config.output.colorspace = MODE_RGBA;
    // libwebp writes straight into `pixels`, so the vector must not be resized or moved before
    // WebPDecode returns. Freeing the output buffer below leaves this external memory alone.
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = pixels.data();
    config.output.u.RGBA.stride = width * 4;
    config.output.u.RGBA.size = pixels.size();
    VP8StatusCode status = WebPDecode(data, bytes.size(), &config);
    WebPFreeDecBuffer(&config.output);
    if (status != VP8_STATUS_OK) return fail(webpErrorName(status));
    return std::make_shared<Texture>(std::move(name), width, height, std::move(pixels));
}

Result<std::shared_ptr<Texture>> decodePng(std::string_view bytes, std::string name) {
    // Reads `name` by reference, so `name` may be moved only when no failure can follow.
    auto fail = [&](std::string_view why) {
        return logged("decodePng(\"" + name + "\"): " + std::string(why));
    };
    // libpng requires the structure zeroed and its version set before the first call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        std::string why = image.message;
        png_image_free(&image);
        return fail(why);
    }
    if (tooLarge(image.width, image.height)) {
        // A successful begin holds libpng's read state until finish_read, so leaving between the
        // two must free it.
        png_image_free(&image);
        return fail("picture too large");
    }
    // Asks libpng to convert any PNG layout to 8-bit RGBA. It must be set before PNG_IMAGE_SIZE,
    // which depends on it: a 2 x 3 picture then takes 24 bytes. The stride of 0 passed below means
    // rows without padding.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        std::string why = image.message;
        png_image_free(&image);
        return fail(why);
    }
    return std::make_shared<Texture>(std::move(name), static_cast<int>(image.width),
                                     static_cast<int>(image.height), std::move(pixels));
}

Result<std::shared_ptr<Texture>> decodeImage(std::string_view bytes, std::string name) {
    if (isPng(bytes)) return decodePng(bytes, std::move(name));
    if (isWebP(bytes)) return decodeWebP(bytes, std::move(name));
    return logged("decodeImage(\"" + name + "\"): not a PNG or WebP picture");
}

Result<std::string> encodePng(const Texture& texture) {
    const auto expected = static_cast<std::size_t>(texture.width()) * texture.height() * 4;
    // libpng gets a bare pointer without a length, so a vector that is too short would be read
    // past its end. The tests for width and height also reject negative values, which would wrap
    // in `expected`.
    if (texture.width() <= 0 || texture.height() <= 0 || texture.pixels().size() != expected) {
        return logged("encodePng(\"" + texture.name() + "\"): the texture has no valid pixels");
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(texture.width());
    image.height = static_cast<png_uint_32>(texture.height());
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    const void* pixels = texture.pixels().data();
    // With no buffer, this call only works out the size; the second one writes the file.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, nullptr)) {
        return logged("encodePng(\"" + texture.name() + "\"): " + image.message);
    }
    std::string out(size, '\0');
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels, 0, nullptr)) {
        return logged("encodePng(\"" + texture.name() + "\"): " + image.message);
    }
    // The second call sets `size` to the bytes it wrote.
    out.resize(size);
    return out;
}

}  // namespace engine
