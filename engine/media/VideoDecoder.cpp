/*
 * Turns an MP4 held in memory into RGBA pictures and 16-bit sound through FFmpeg. openDemuxer puts
 * the bytes behind a custom I/O context, describe reads the container's numbers, openCodec sets up
 * a decoder, and StreamDecoder pulls packets from the demuxer until the codec yields a frame. An
 * open VideoDecoder keeps one such chain for its picture stream and converts each frame as it
 * comes. probe and decodeSound open demuxers of their own, so they never move an open decoder's
 * position. A seek moves the demuxer first and restarts the StreamDecoder after it, since both
 * hold state about the old place.
 */
#include "engine/media/VideoDecoder.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace engine {

namespace {

constexpr int kIoBufferSize = 32 * 1024;
// Lengths beyond a day are a damaged header, not a clip.
constexpr double kMaxLength = 24 * 3600.0;
// Bounds in hertz for the first decoded sound frame; decodeSound refuses a rate outside them.
constexpr int kMinSampleRate = 8000;
constexpr int kMaxSampleRate = 192000;

// av_strerror fills in a generic text even for a code it does not know, so its result needs no
// check.
std::string avError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// The libraries' own messages would go to stderr for every damaged file; failures reach the
// caller as values instead.
void quietLibraries() {
    // The log level is global to the process, so one call is enough; call_once keeps first uses on
    // several threads from racing.
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

// The file's bytes as the demuxer's input.
struct MemoryReader {
    // A view, not a copy: the bytes must outlive the reader. An open VideoDecoder holds them in
    // Impl::bytes; probe and decodeSound need them only during the call.
    std::string_view data;
    std::int64_t pos = 0;

    // FFmpeg's read callback. It may return less than was asked, but the end must be AVERROR_EOF,
    // not 0. With 100000 bytes and pos at 98304, a request for 32768 copies the last 1696, and the
    // next call reports the end.
    static int read(void* opaque, std::uint8_t* buffer, int size) {
        auto* r = static_cast<MemoryReader*>(opaque);
        const std::int64_t left = static_cast<std::int64_t>(r->data.size()) - r->pos;
        if (left <= 0 || size <= 0) return AVERROR_EOF;
        const int n = static_cast<int>(std::min<std::int64_t>(size, left));
        std::memcpy(buffer, r->data.data() + r->pos, static_cast<std::size_t>(n));
        r->pos += n;
        return n;
    }

    static std::int64_t seek(void* opaque, std::int64_t offset, int whence) {
        auto* r = static_cast<MemoryReader*>(opaque);
        const auto size = static_cast<std::int64_t>(r->data.size());
        // AVSEEK_FORCE is a hint that may be or-ed into whence; left in, it would make the
        // comparisons below miss.
        whence &= ~AVSEEK_FORCE;
        // AVSEEK_SIZE asks for the total size and must not move the position.
        if (whence == AVSEEK_SIZE) return size;
        std::int64_t base = 0;
        if (whence == SEEK_CUR)
            base = r->pos;
        else if (whence == SEEK_END)
            base = size;
        else if (whence != SEEK_SET)
            return AVERROR(EINVAL);
        // base lies in 0..size, so limiting offset to the same magnitude first keeps the addition
        // from overflowing. With size 1000, SEEK_END and -200 give 800, while SEEK_END and 1 give
        // 1001 and are refused. Landing on size itself is allowed; the next read then reports the
        // end.
        if (offset > size || offset < -size) return AVERROR(EINVAL);
        const std::int64_t to = base + offset;
        if (to < 0 || to > size) return AVERROR(EINVAL);
        r->pos = to;
        return to;
    }
};

// A clip names no other file: references out of it (external media references) are refused.
int refuseOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
    return AVERROR(EPERM);
}

// An MP4 demuxer over bytes in memory.
struct Demuxer {
    MemoryReader reader;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;

    Demuxer() = default;
    // io stores the address of reader, so a Demuxer must stay where it was built. Deleting the
    // copies suppresses the moves too, and openDemuxer hands it out on the heap.
    Demuxer(const Demuxer&) = delete;
    Demuxer& operator=(const Demuxer&) = delete;
    ~Demuxer() {
        // The format context goes first, because it still refers to io. With custom I/O, closing
        // it leaves io for us to free.
        if (format) avformat_close_input(&format);
        if (io) {
            // FFmpeg may have replaced the buffer it was given, so the one freed is the context's
            // current buffer, not the pointer first allocated. avio_context_free does not free it.
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
    }

    AVStream* stream(int index) const { return format->streams[index]; }
};

// Once the Demuxer exists, an early return releases through its destructor whatever has been
// attached so far. The result keeps a view of `bytes`, which must outlive it.
Result<std::unique_ptr<Demuxer>> openDemuxer(std::string_view bytes) {
    quietLibraries();
    auto d = std::make_unique<Demuxer>();
    d->reader.data = bytes;
    auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
    if (!buffer) return Error{"out of memory"};
    d->io = avio_alloc_context(buffer, kIoBufferSize, 0, &d->reader, &MemoryReader::read, nullptr,
                               &MemoryReader::seek);
    if (!d->io) {
        // Without a context nothing owns the buffer yet, so it is freed by hand here; from then on
        // ~Demuxer does it.
        av_free(buffer);
        return Error{"out of memory"};
    }
    d->format = avformat_alloc_context();
    if (!d->format) return Error{"out of memory"};
    // pb has to be set before avformat_open_input, which then reads from it; that is why no file
    // name is passed below.
    d->format->pb = d->io;
    d->format->flags |= AVFMT_FLAG_CUSTOM_IO;
    d->format->io_open = &refuseOpen;
    // Only the MP4 container is read, whatever the bytes resemble.
    const AVInputFormat* mp4 = av_find_input_format("mp4");
    if (!mp4) return Error{"this build of the libraries reads no MP4"};
    if (int r = avformat_open_input(&d->format, nullptr, mp4, nullptr); r < 0) {
        d->format = nullptr;  // freed by the failed open
        return Error{"not an MP4 file (" + avError(r) + ")"};
    }
    // Only the header has been read, without avformat_find_stream_info, so the stream fields are
    // what the container states and no picture has been decoded.
    return d;
}

// The index of the first stream of `type` in `codec`, or -1.
int findStream(const Demuxer& d, AVMediaType type, AVCodecID codec) {
    for (unsigned i = 0; i < d.format->nb_streams; ++i) {
        const AVCodecParameters* p = d.stream(static_cast<int>(i))->codecpar;
        if (p->codec_type == type && p->codec_id == codec) return static_cast<int>(i);
    }
    return -1;
}

// Ticks of `base` to seconds: 45000 ticks of 1/90000 are 0.5. Callers test for AV_NOPTS_VALUE
// first, as it would turn into a huge negative time.
double seconds(std::int64_t ts, AVRational base) {
    return static_cast<double>(ts) * av_q2d(base);
}

Result<VideoInfo> describe(const Demuxer& d, int video) {
    const AVStream* st = d.stream(video);
    VideoInfo info;
    info.width = st->codecpar->width;
    info.height = st->codecpar->height;
    // Checked before anything is decoded. The coded pictures may differ from the header, so
    // convert() checks each one again.
    if (info.width <= 0 || info.height <= 0 || info.width > VideoDecoder::kMaxSide ||
        info.height > VideoDecoder::kMaxSide) {
        return Error{"picture size " + std::to_string(info.width) + " x " +
                     std::to_string(info.height) + " is not between 1 and " +
                     std::to_string(VideoDecoder::kMaxSide)};
    }
    // The container's duration counts microseconds (AV_TIME_BASE), so 12500000 is 12.5 s; the
    // stream's, used as a fallback, counts its own ticks. With neither, length stays 0 and is
    // refused below.
    if (d.format->duration > 0 && d.format->duration != AV_NOPTS_VALUE)
        info.length = static_cast<double>(d.format->duration) / AV_TIME_BASE;
    else if (st->duration > 0 && st->duration != AV_NOPTS_VALUE)
        info.length = seconds(st->duration, st->time_base);
    // Later code relies on a finite, positive length: seek() clamps to 0..length, and decodeSound
    // casts a product of it to an integer.
    if (!std::isfinite(info.length) || info.length <= 0 || info.length > kMaxLength)
        return Error{"the file gives no usable length"};
    // Never more than length: a stream of 9.8 s in a 10 s file gives 9.8, one of 12 s gives 10,
    // and one without a duration gives 10.
    info.videoLength = info.length;
    if (st->duration > 0 && st->duration != AV_NOPTS_VALUE) {
        const double promised = seconds(st->duration, st->time_base);
        if (std::isfinite(promised) && promised > 0)
            info.videoLength = std::min(promised, info.length);
    }
    // The average rate is preferred, then r_frame_rate. An unknown rate has a zero in it and is
    // passed over, as is one outside 0.1 to 1000; 30000/1001 gives about 29.97. If neither fits,
    // frameRate stays 0 and convert() counts pictures instead.
    for (AVRational rate : {st->avg_frame_rate, st->r_frame_rate}) {
        if (rate.num > 0 && rate.den > 0) {
            const double fps = av_q2d(rate);
            if (fps >= 0.1 && fps <= 1000) {
                info.frameRate = fps;
                break;
            }
        }
    }
    // Sound in another codec counts as none, which agrees with decodeSound returning no clip for
    // it.
    info.hasSound = findStream(d, AVMEDIA_TYPE_AUDIO, AV_CODEC_ID_AAC) >= 0;
    return info;
}

// FFmpeg's free functions take the address of a pointer and null it; here that is the deleter's
// own parameter.
struct CodecDeleter {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameDeleter {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketDeleter {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct SwsDeleter {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};
struct SwrDeleter {
    void operator()(SwrContext* s) const { swr_free(&s); }
};
// A layout can own allocated memory for a custom channel order, so it needs uninit on every way
// out. The zeroed start makes that valid even if the layout was never filled.
struct ChannelLayout {
    AVChannelLayout layout{};
    ~ChannelLayout() { av_channel_layout_uninit(&layout); }
};
using CodecPtr = std::unique_ptr<AVCodecContext, CodecDeleter>;
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;
using PacketPtr = std::unique_ptr<AVPacket, PacketDeleter>;

Result<CodecPtr> openCodec(const AVStream* st) {
    const AVCodec* codec = avcodec_find_decoder(st->codecpar->codec_id);
    if (!codec) return Error{"no decoder for the stream"};
    CodecPtr ctx(avcodec_alloc_context3(codec));
    if (!ctx) return Error{"out of memory"};
    // Has to come before avcodec_open2: for MP4 the codec's setup data lies in the stream
    // parameters, not in the packets.
    if (int r = avcodec_parameters_to_context(ctx.get(), st->codecpar); r < 0)
        return Error{"stream parameters: " + avError(r)};
    // One thread: decoding is part of the frame, and the same file always decodes the same.
    ctx->thread_count = 1;
    // The coded data can state a larger picture than the header describe() checked. The limit is
    // an area of 16777216 pixels, so 8192 x 2048 still passes here and is refused by side in
    // convert().
    ctx->max_pixels = static_cast<std::int64_t>(VideoDecoder::kMaxSide) * VideoDecoder::kMaxSide;
    // Tells the decoder the unit of the packets' timestamps.
    ctx->pkt_timebase = st->time_base;
    if (int r = avcodec_open2(ctx.get(), codec, nullptr); r < 0)
        return Error{"decoder does not open: " + avError(r)};
    return ctx;
}

// Runs one decoder over the packets of one stream: the next frame, none at the end, or an Error.
class StreamDecoder {
  public:
    // Keeps a reference to the demuxer, which must outlive this object. The two allocations may
    // fail, and a constructor cannot return that, so callers check ready() before the first
    // next().
    StreamDecoder(Demuxer& d, int stream, CodecPtr codec)
        : demuxer_(d),
          stream_(stream),
          codec_(std::move(codec)),
          frame_(av_frame_alloc()),
          packet_(av_packet_alloc()) {}

    bool ready() const { return frame_ && packet_; }

    // The frame stays owned by this object and is valid only until the next call. Frames are asked
    // for first and a packet is fed only on EAGAIN; with reordered pictures several packets may go
    // in before one frame comes out.
    Result<AVFrame*> next() {
        av_frame_unref(frame_.get());
        for (;;) {
            int r = avcodec_receive_frame(codec_.get(), frame_.get());
            if (r == 0) return frame_.get();
            // The end is a success with a null pointer, so callers test for failure first and for
            // null second.
            if (r == AVERROR_EOF) return static_cast<AVFrame*>(nullptr);
            if (r != AVERROR(EAGAIN)) return Error{"decoding failed (" + avError(r) + ")"};
            if (Status s = feed(); !s) return s.error();
        }
    }

    // To be called after the demuxer has moved. It drops the frames held in the codec, a packet
    // left from the old place and the end mark, so a decoder that had run to its end can decode
    // again.
    void restart() {
        avcodec_flush_buffers(codec_.get());
        av_packet_unref(packet_.get());
        pending_ = false;
        drained_ = false;
    }

  private:
    // Gives the decoder its next packet of the stream, or the end of the stream.
    Status feed() {
        // After draining starts, the codec owes frames or its end. A request for more would
        // otherwise read past the end again and again.
        if (drained_) return Error{"decoder wants data after the end"};
        // A packet still waiting is sent before another is read, or it would be overwritten.
        // Packets of other streams are let go here.
        while (!pending_) {
            int r = av_read_frame(demuxer_.format, packet_.get());
            if (r == AVERROR_EOF) {
                drained_ = true;
                // A null packet starts draining: the codec gives out the frames it was holding
                // back for reordering, then reports AVERROR_EOF.
                avcodec_send_packet(codec_.get(), nullptr);
                return {};
            }
            if (r < 0) return Error{"reading failed (" + avError(r) + ")"};
            if (packet_->stream_index == stream_)
                pending_ = true;
            else
                av_packet_unref(packet_.get());
        }
        int r = avcodec_send_packet(codec_.get(), packet_.get());
        if (r == AVERROR(EAGAIN)) return {};  // frames first; the packet waits
        // Let go whether the codec took it or refused it with an error, so that a damaged packet
        // is not sent a second time.
        av_packet_unref(packet_.get());
        pending_ = false;
        if (r < 0) return Error{"decoding failed (" + avError(r) + ")"};
        return {};
    }

    Demuxer& demuxer_;
    int stream_;
    CodecPtr codec_;
    FramePtr frame_;
    PacketPtr packet_;
    // True while packet_ holds a packet the codec has not yet accepted.
    bool pending_ = false;
    // True once the end has been sent to the codec; only restart() clears it.
    bool drained_ = false;
};

}  // namespace

// The order of members matters, as they are destroyed in reverse: the decoder refers to the
// demuxer, and the demuxer reads from bytes.
struct VideoDecoder::Impl {
    std::shared_ptr<const std::string> bytes;
    std::string name;
    std::unique_ptr<Demuxer> demuxer;
    std::unique_ptr<StreamDecoder> decoder;
    std::unique_ptr<SwsContext, SwsDeleter> scaler;
    VideoInfo info;
    int stream = -1;
    // The stream's first timestamp in seconds. convert() subtracts it and seek() adds it, so
    // callers see a clip that begins at 0.
    double startTime = 0;
    // The time of the picture before, for a picture without a timestamp; none after a seek.
    std::optional<double> lastTime;
    // Pictures converted so far; it gives the index when the frame rate is unknown.
    int ordinal = 0;

    // The picture's own colour matrix and range decide its RGB: a clip tagged BT.709 converted
    // with BT.601 shifts every hue. An untagged stream takes the usual guess by its height.
    void matchColours(const AVFrame& f) {
        int matrix = SWS_CS_ITU601;
        switch (f.colorspace) {
            case AVCOL_SPC_BT709:
                matrix = SWS_CS_ITU709;
                break;
            case AVCOL_SPC_FCC:
                matrix = SWS_CS_FCC;
                break;
            case AVCOL_SPC_SMPTE240M:
                matrix = SWS_CS_SMPTE240M;
                break;
            case AVCOL_SPC_BT2020_NCL:
            case AVCOL_SPC_BT2020_CL:
                matrix = SWS_CS_BT2020;
                break;
            case AVCOL_SPC_BT470BG:
            case AVCOL_SPC_SMPTE170M:
                matrix = SWS_CS_ITU601;
                break;
            default:
                // An untagged 1280 x 720 picture takes BT.709, a 640 x 480 one BT.601.
                matrix = f.height >= 720 ? SWS_CS_ITU709 : SWS_CS_ITU601;
                break;
        }
        // Anything not marked as full range, including an unmarked picture, is read as limited
        // range, where luma runs from 16 to 235.
        const int fullRange = f.color_range == AVCOL_RANGE_JPEG ? 1 : 0;
        int* inTable = nullptr;
        int* outTable = nullptr;
        int inRange = 0, outRange = 0, brightness = 0, contrast = 0, saturation = 0;
        // Called for brightness, contrast and saturation, which are handed back unchanged below;
        // the tables and ranges it reports are not used. If it fails, the scaler keeps the colours
        // it has.
        if (sws_getColorspaceDetails(scaler.get(), &inTable, &inRange, &outTable, &outRange,
                                     &brightness, &contrast, &saturation) < 0)
            return;
        sws_setColorspaceDetails(scaler.get(), sws_getCoefficients(matrix), fullRange,
                                 sws_getCoefficients(SWS_CS_DEFAULT), 1, brightness, contrast,
                                 saturation);
    }

    Result<std::optional<VideoFrame>> convert(const AVFrame& f) {
        // The size can change within a stream, so each frame is checked. The limit also bounds the
        // pixel buffer at 4096 * 4096 * 4 bytes, or 64 MiB.
        if (f.width <= 0 || f.height <= 0 || f.width > kMaxSide || f.height > kMaxSide)
            return Error{"a picture of an unusable size"};
        const auto format = static_cast<AVPixelFormat>(f.format);
        // sws_getCachedContext takes over the old context: it returns it when size and format
        // still match, otherwise frees it and makes another. Hence release() rather than get(),
        // which would lead to a second free in reset().
        scaler.reset(sws_getCachedContext(scaler.release(), f.width, f.height, format, f.width,
                                          f.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr,
                                          nullptr));
        if (!scaler) return Error{"a picture in a form that cannot be converted"};
        // Repeated for each picture, because a reused scaler still has the colours of the one
        // before.
        matchColours(f);
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(f.width) * f.height * 4);
        std::uint8_t* planes[4] = {pixels.data(), nullptr, nullptr, nullptr};
        int strides[4] = {f.width * 4, 0, 0, 0};
        // The source rows are read by f.linesize, which may include padding; the output rows are
        // packed. The result is the number of rows written, so anything but the full height is a
        // failure.
        if (sws_scale(scaler.get(), f.data, f.linesize, 0, f.height, planes, strides) != f.height)
            return Error{"a picture that does not convert"};

        VideoFrame out;
        const AVRational base = demuxer->stream(stream)->time_base;
        const std::int64_t pts = f.best_effort_timestamp;
        const double step = info.frameRate > 0 ? 1 / info.frameRate : 0;
        // At 25 pictures a second, an untimed picture after one at 1.00 gets 1.04; with no picture
        // before it, it gets 0.
        const double following = lastTime ? *lastTime + step : 0.0;
        // With ticks of 1/90000 and a startTime of 2.0, a pts of 183600 is 2.04 s in the file and
        // 0.04 in the clip, which at 25 pictures a second is index 1.
        out.time = pts != AV_NOPTS_VALUE ? seconds(pts, base) - startTime : following;
        if (!std::isfinite(out.time)) out.time = following;
        // A timestamp before the stream's start is shown at 0 instead of at a negative time.
        out.time = std::max(out.time, 0.0);
        lastTime = out.time;
        // Rounded, not cut off: timestamps fall on whole ticks, so a product such as 0.9999 has to
        // become 1.
        const double at = info.frameRate > 0 ? std::round(out.time * info.frameRate) : ordinal;
        // Clamped while still a double, since casting a value outside int's range is undefined.
        out.index = static_cast<int>(std::clamp(at, 0.0, double(INT_MAX)));
        ++ordinal;
        out.picture = std::make_shared<Texture>(name, f.width, f.height, std::move(pixels));
        return std::optional<VideoFrame>(std::move(out));
    }
};

VideoDecoder::VideoDecoder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
VideoDecoder::~VideoDecoder() = default;

const VideoInfo& VideoDecoder::info() const {
    return impl_->info;
}

Result<VideoInfo> VideoDecoder::probe(std::string_view bytes) {
    auto d = openDemuxer(bytes);
    if (!d) return d.error();
    const int video = findStream(**d, AVMEDIA_TYPE_VIDEO, AV_CODEC_ID_H264);
    if (video < 0) return Error{"the file has no H.264 pictures"};
    return describe(**d, video);
}

Result<std::unique_ptr<VideoDecoder>> VideoDecoder::open(std::shared_ptr<const std::string> bytes,
                                                         std::string name) {
    if (!bytes) return Error{"no bytes"};
    auto impl = std::make_unique<Impl>();
    impl->bytes = std::move(bytes);
    impl->name = std::move(name);
    // Opened over the string that impl now shares, so the demuxer's view stays valid after this
    // call returns.
    auto d = openDemuxer(*impl->bytes);
    if (!d) return d.error();
    impl->demuxer = std::move(*d);
    impl->stream = findStream(*impl->demuxer, AVMEDIA_TYPE_VIDEO, AV_CODEC_ID_H264);
    if (impl->stream < 0) return Error{"the file has no H.264 pictures"};
    auto info = describe(*impl->demuxer, impl->stream);
    if (!info) return info.error();
    impl->info = *info;
    AVStream* st = impl->demuxer->stream(impl->stream);
    // Without a start time the timestamps are taken as counting from 0.
    if (st->start_time != AV_NOPTS_VALUE) impl->startTime = seconds(st->start_time, st->time_base);
    // Only the picture stream is read here.
    for (unsigned i = 0; i < impl->demuxer->format->nb_streams; ++i)
        if (static_cast<int>(i) != impl->stream)
            impl->demuxer->stream(static_cast<int>(i))->discard = AVDISCARD_ALL;
    auto codec = openCodec(st);
    if (!codec) return codec.error();
    impl->decoder =
        std::make_unique<StreamDecoder>(*impl->demuxer, impl->stream, std::move(*codec));
    if (!impl->decoder->ready()) return Error{"out of memory"};
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<VideoDecoder>(new VideoDecoder(std::move(impl)));
}

Result<std::optional<VideoFrame>> VideoDecoder::next() {
    auto frame = impl_->decoder->next();
    if (!frame) return Error{"pictures: " + frame.error().message};
    if (!*frame) return std::optional<VideoFrame>();
    return impl_->convert(**frame);
}

Status VideoDecoder::seek(double to) {
    AVStream* st = impl_->demuxer->stream(impl_->stream);
    // For 5.0 with a startTime of 2.0 and ticks of 1/90000, the target is 7.0 and ts is 630000.
    // Rounding down keeps the target from landing after the time asked for.
    const double target = std::clamp(to, 0.0, impl_->info.length) + impl_->startTime;
    const auto ts = static_cast<std::int64_t>(std::floor(target / av_q2d(st->time_base)));
    // Decoding can only begin at a key picture, so the pictures that follow may be earlier than
    // `to`; a caller that wants an exact time reads on until it is reached.
    if (int r = av_seek_frame(impl_->demuxer->format, impl_->stream, ts, AVSEEK_FLAG_BACKWARD);
        r < 0)
        return Error{"cannot seek (" + avError(r) + ")"};
    // Only after the demuxer has moved: pictures from the old place would otherwise still come
    // out. A failed seek returns before this and leaves the decoder's state alone.
    impl_->decoder->restart();
    impl_->lastTime.reset();
    return {};
}

Result<std::shared_ptr<AudioClip>> VideoDecoder::decodeSound(std::string_view bytes,
                                                             std::string name) {
    auto d = openDemuxer(bytes);
    if (!d) return d.error();
    Demuxer& demuxer = **d;
    const int audio = findStream(demuxer, AVMEDIA_TYPE_AUDIO, AV_CODEC_ID_AAC);
    if (audio < 0) return std::shared_ptr<AudioClip>();
    for (unsigned i = 0; i < demuxer.format->nb_streams; ++i)
        if (static_cast<int>(i) != audio)
            demuxer.stream(static_cast<int>(i))->discard = AVDISCARD_ALL;
    // Sound past the pictures' end is never heard: the player stops at the clip's length.
    const int video = findStream(demuxer, AVMEDIA_TYPE_VIDEO, AV_CODEC_ID_H264);
    // The description supplies the length that limits the sound, so a file with sound but no H.264
    // pictures is an error here, not a clip.
    auto info = video >= 0 ? describe(demuxer, video) : Result<VideoInfo>(Error{"no pictures"});
    if (!info) return info.error();
    auto codec = openCodec(demuxer.stream(audio));
    if (!codec) return Error{"sound: " + codec.error().message};
    StreamDecoder decoder(demuxer, audio, std::move(*codec));
    if (!decoder.ready()) return Error{"out of memory"};

    std::unique_ptr<SwrContext, SwrDeleter> resampler;
    int rate = 0, channels = 0, inFormat = -1;
    ChannelLayout inLayout;
    std::vector<std::int16_t> samples;
    std::int64_t maxFrames = 0;

    for (;;) {
        auto next = decoder.next();
        if (!next) {
            return Error{"sound: " + next.error().message};
        }
        AVFrame* f = *next;
        if (!f) break;
        // Set up from the first decoded frame rather than the header, so it fits what the decoder
        // really delivers.
        if (!resampler) {
            rate = f->sample_rate;
            if (rate < kMinSampleRate || rate > kMaxSampleRate || f->ch_layout.nb_channels <= 0) {
                return Error{"sound in an unusable form"};
            }
            // Mono stays mono; anything wider is mixed to stereo, so 5.1 becomes two channels. The
            // rate is kept.
            channels = f->ch_layout.nb_channels == 1 ? 1 : 2;
            inFormat = f->format;
            av_channel_layout_copy(&inLayout.layout, &f->ch_layout);
            ChannelLayout outLayout;
            av_channel_layout_default(&outLayout.layout, channels);
            SwrContext* swr = nullptr;
            int r =
                swr_alloc_set_opts2(&swr, &outLayout.layout, AV_SAMPLE_FMT_S16, rate, &f->ch_layout,
                                    static_cast<AVSampleFormat>(f->format), rate, 0, nullptr);
            // Owned before r is checked, so a failed setup is released as well.
            resampler.reset(swr);
            if (r < 0 || !resampler || swr_init(resampler.get()) < 0) {
                return Error{"sound cannot be converted"};
            }
            // One second of slack past the length: 10 s at 48000 Hz allow 528000 frames. A day at
            // 192000 Hz is over 16 thousand million, hence 64 bits.
            maxFrames = static_cast<std::int64_t>(std::ceil((info->length + 1) * rate));
        } else if (f->sample_rate != rate || f->format != inFormat ||
                   av_channel_layout_compare(&f->ch_layout, &inLayout.layout) != 0) {
            // The resampler is set up for one input form and would misread samples in another.
            return Error{"sound changes its form mid-way"};
        }
        // An upper bound in samples per channel. The vector grows by that much, the conversion
        // writes into it, and the resize below cuts it to what was made.
        const int room = swr_get_out_samples(resampler.get(), f->nb_samples);
        if (room < 0) {
            return Error{"sound cannot be converted"};
        }
        const std::size_t at = samples.size();
        samples.resize(at + static_cast<std::size_t>(room) * channels);
        // Taken after the resize, which may move the samples. The output is interleaved, so one
        // plane pointer serves both channels.
        auto* out = reinterpret_cast<std::uint8_t*>(samples.data() + at);
        const int made =
            swr_convert(resampler.get(), &out, room,
                        const_cast<const std::uint8_t**>(f->extended_data), f->nb_samples);
        if (made < 0) {
            return Error{"sound cannot be converted"};
        }
        samples.resize(at + static_cast<std::size_t>(made) * channels);
        if (static_cast<std::int64_t>(samples.size() / channels) >= maxFrames) break;
    }
    if (!resampler) return std::shared_ptr<AudioClip>();  // a sound track without sound
    // The last frame can overshoot the limit: 516 frames of 1024 make 528384, of which 528000 are
    // kept.
    if (maxFrames > 0 && static_cast<std::int64_t>(samples.size() / channels) > maxFrames)
        samples.resize(static_cast<std::size_t>(maxFrames) * channels);
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), channels, rate);
}

}  // namespace engine
