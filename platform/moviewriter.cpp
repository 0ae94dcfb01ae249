/*
 * Encodes pictures and PCM sound into a QuickTime movie through FFmpeg, in a temporary file that
 * takes the target's name only at the very end. Create makes that file, the encoder, the optional
 * sound stream and the header; pictures then come through PutFrame, or through NextPicture and
 * PutPicture, sound comes through PutSound, and Finish flushes, writes the trailer and renames.
 * They share one state, where a recorded failure or a stop is final: later pictures, sound and the
 * finish are refused. A writer destroyed without a successful Finish deletes its temporary file,
 * so the old movie stays as it was.
 */
#include "platform/moviewriter.h"

#include "core/limits.h"
#include "core/safesave.h"
#include "core/savebreak.h"
#include "core/savefailure.h"
#include "raster/blockbuffer.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace {

struct cCodecChoice {
    eMovieCodec codec;
    char const* name;
    char const* encoder;     // looked up by name first
    AVCodecID id;            // then by identifier
    AVPixelFormat withAlpha; // AV_PIX_FMT_NONE: the codec has no alpha form
    AVPixelFormat opaque;
};

// AvailableMovieCodecs lists the codecs in this order. AV_PIX_FMT_ARGB stands only in Animation's
// alpha form, the one case where the caller draws straight into the encoder's frames (see direct).
constexpr cCodecChoice kCodecs[] = {
    {eMovieCodec::kAnimation, "Animation", "qtrle", AV_CODEC_ID_QTRLE, AV_PIX_FMT_ARGB, AV_PIX_FMT_RGB24},
    {eMovieCodec::kPNG, "PNG", "png", AV_CODEC_ID_PNG, AV_PIX_FMT_RGBA, AV_PIX_FMT_RGB24},
    {eMovieCodec::kProRes4444, "Apple ProRes 4444", "prores_ks", AV_CODEC_ID_PRORES, AV_PIX_FMT_YUVA444P10,
     AV_PIX_FMT_YUV444P10},
    {eMovieCodec::kPhotoJPEG, "Photo - JPEG", "mjpeg", AV_CODEC_ID_MJPEG, AV_PIX_FMT_NONE, AV_PIX_FMT_YUVJ420P},
    {eMovieCodec::kH264, "H.264", "libx264", AV_CODEC_ID_H264, AV_PIX_FMT_NONE, AV_PIX_FMT_YUV420P},
};

cCodecChoice const* ChoiceOf(eMovieCodec codec)
{
    for (cCodecChoice const& c : kCodecs)
        if (c.codec == codec)
            return &c;
    return nullptr;
}

// The name comes first because one identifier can have several encoders, and OpenVideo sets
// private options that belong to particular ones. Null when the FFmpeg in use has neither.
AVCodec const* EncoderOf(cCodecChoice const& c)
{
    if (AVCodec const* e = avcodec_find_encoder_by_name(c.encoder))
        return e;
    return avcodec_find_encoder(c.id);
}

// PutSound copies the caller's bytes unchanged, so they must already be in this form: unsigned at
// 8 bits, signed little-endian above. Any other depth gives AV_CODEC_ID_NONE, on which OpenSound
// fails.
AVCodecID SoundCodec(int bits)
{
    switch (bits) {
    case 8:
        return AV_CODEC_ID_PCM_U8;
    case 16:
        return AV_CODEC_ID_PCM_S16LE;
    case 24:
        return AV_CODEC_ID_PCM_S24LE;
    case 32:
        return AV_CODEC_ID_PCM_S32LE;
    default:
        return AV_CODEC_ID_NONE;
    }
}

// The permissions an ordinary new file would get: a mask of 022 gives 0644. The mask can only be
// read by setting it, hence the second call that puts it back.
mode_t CreationMode()
{
    mode_t const mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

} // namespace

std::vector<cMovieCodecInfo> AvailableMovieCodecs()
{
    std::vector<cMovieCodecInfo> list;
    for (cCodecChoice const& c : kCodecs)
        if (EncoderOf(c))
            list.push_back({c.codec, c.name, c.withAlpha != AV_PIX_FMT_NONE});
    return list;
}

bool MovieCodecAvailable(eMovieCodec codec)
{
    cCodecChoice const* c = ChoiceOf(codec);
    return c && EncoderOf(*c);
}

// Owns all that the movie needs while it is made, so Create can return at any step and leave the
// destructor to release whatever exists by then.
struct cMovieWriter::cState {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* video = nullptr;
    AVStream* sound = nullptr;
    // Frames handed to the encoder in turn: it may keep the last ones it had.
    static constexpr int kFrames = 3;
    AVFrame* frames[kFrames] = {};
    int last = -1;                   // the frame sent last
    AVFrame* filling = nullptr;      // given out by NextPicture
    AVPixelFormat pixelFormat = AV_PIX_FMT_NONE;
    bool direct = false;             // the encoder takes our layout
    cBlockBuffer picture; // NextPicture's picture when not direct, through the block budget
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    std::string given, path, temporary; // the name as given, the file it resolves to, the new file
    int lock = -1; // the temporary file's descriptor, holding the save's lock
    cMovieWriterSetup setup;
    std::map<std::int64_t, int> durations; // by picture time, until its packet is out
    // The sum of the durations sent so far, in units of 1/timeScale: the start time of the next
    // picture.
    std::int64_t nextPts = 0;
    // Sample frames written so far; as the sound stream counts in 1/sampleRate, this is also the
    // next sound packet's time.
    std::int64_t soundFrames = 0;
    // One sample of every channel together: 2 channels of 16 bits make 4 bytes.
    int soundFrameBytes = 0;
    bool headerWritten = false, failed = false, finished = false;
    // Stopped on the break (why); whether a file was there to keep; whether
    // the user's stop applies (the movie was begun under a cUserStopScope).
    bool stopped = false, hadFile = false, userStops = false;
    eSaveBreak why = eSaveBreak::kNone;
    // The user was told why the movie failed (the file could not be made,
    // written or put in place).
    bool told = false;

    // The movie failed on its file for err: said once, unless it stopped.
    void FileFailed(int err)
    {
        failed = true;
        // A stop is told by the destructor, so a file error that follows one brings no second
        // message.
        if (!told && !stopped) {
            told = true;
            WarnSaveFailed(given.c_str(), err);
        }
    }
    // After a failure of FFmpeg's: a failure of the file's output is told.
    void CheckOutput()
    {
        // FFmpeg keeps the first write error in pb->error as a negative code, and AVUNERROR turns
        // it back into an errno value. When the encoder alone failed it is 0, and nothing is told.
        if (format && format->pb && format->pb->error < 0)
            FileFailed(AVUNERROR(format->pb->error));
    }

    // False once the movie failed or stopped: the break is polled here, before
    // each picture, sound packet and the finish.
    bool Continue()
    {
        // No polling after a failure, so why keeps the reason of the stop for the destructor's
        // message. A stop also sets failed, which is what makes the later calls refuse.
        if (!failed && !finished) {
            why = SaveBreakNow(userStops);
            if (why != eSaveBreak::kNone)
                failed = stopped = true;
        }
        return !failed;
    }

    ~cState()
    {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        for (AVFrame*& f : frames)
            av_frame_free(&f);
        avcodec_free_context(&codec);
        if (format) {
            // Null when Create ended before the file was opened, or when Finish has closed it
            // already.
            if (format->pb)
                avio_closep(&format->pb);
            avformat_free_context(format);
        }
        // After a successful Finish the temporary name has been renamed away and must be left
        // alone. Otherwise the unfinished file goes, and the lock is released only after that.
        if (!finished && !temporary.empty())
            ::unlink(temporary.c_str());
        if (lock >= 0)
            ::close(lock);
        if (stopped && !finished)
            WarnSaveStopped(why, hadFile);
    }

    bool Write(AVPacket* p)
    {
        // The muxer takes over the packet's data and leaves p blank, so Drain can use the same
        // packet again. It may hold packets back to put picture and sound in order of time, so an
        // output error can show in a later call.
        if (av_interleaved_write_frame(format, p) < 0) {
            failed = true;
            CheckOutput();
        }
        return !failed;
    }

    // Hands every packet the encoder has ready to the file.
    bool Drain()
    {
        for (;;) {
            int const r = avcodec_receive_packet(codec, packet);
            // Neither is an error: EAGAIN means that the encoder wants another frame first, EOF
            // that it is empty after the final flush.
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
                return !failed;
            if (r < 0)
                return !(failed = true);
            // Looked up before the rescale below, because the keys are times in the codec's time
            // base. The packet may belong to an earlier picture than the one just sent, so the
            // duration is found by time.
            auto const it = durations.find(packet->pts);
            if (it != durations.end()) {
                packet->duration = it->second;
                durations.erase(it);
            }
            packet->stream_index = video->index;
            // avformat_write_header may have changed the stream's time base, so the two are not
            // taken to be equal.
            av_packet_rescale_ts(packet, codec->time_base, video->time_base);
            if (!Write(packet))
                return false;
        }
    }

    bool OpenVideo(cCodecChoice const& choice)
    {
        AVCodec const* encoder = EncoderOf(choice);
        if (!encoder)
            return false;
        // Alpha asked of a codec that has no form for it is dropped without an error.
        bool const alpha = setup.alpha && choice.withAlpha != AV_PIX_FMT_NONE;
        AVPixelFormat pixels = alpha ? choice.withAlpha : choice.opaque;
        // 4:2:0 samples cover pixels two by two: a picture of an odd side is
        // kept in 4:4:4 (H.264 takes no odd side in 4:2:0, and the JPEG
        // encoder mixes the last half-covered sample with nothing).
        if (setup.width % 2 || setup.height % 2) {
            if (pixels == AV_PIX_FMT_YUV420P)
                pixels = AV_PIX_FMT_YUV444P;
            else if (pixels == AV_PIX_FMT_YUVJ420P)
                pixels = AV_PIX_FMT_YUVJ444P;
        }
        codec = avcodec_alloc_context3(encoder);
        video = avformat_new_stream(format, nullptr);
        if (!codec || !video)
            return false;
        codec->width = setup.width;
        codec->height = setup.height;
        codec->pix_fmt = pixels;
        // Durations count in this unit: with a timeScale of 600, a duration of 20 shows a picture
        // for 1/30 second. The rate below only informs the encoder; the times of the pictures come
        // from Send.
        codec->time_base = AVRational{1, setup.timeScale};
        codec->framerate = av_d2q(setup.rate, 100000);
        // An interval of zero or less makes every picture a key picture.
        codec->gop_size = setup.keyInterval > 0 ? setup.keyInterval : 1;
        // Without B-frames packets come out in the order of the pictures.
        codec->max_b_frames = 0;
        int const quality = setup.quality < 0 ? 0 : setup.quality > 100 ? 100 : setup.quality;
        switch (choice.codec) {
        case eMovieCodec::kPhotoJPEG:
            codec->flags |= AV_CODEC_FLAG_QSCALE;
            // Quality 100 gives quantiser 2 and quality 0 gives 31; at 75, 25 * 29 / 100 is 7 in
            // whole numbers, so 9. Smaller is finer.
            codec->global_quality = FF_QP2LAMBDA * (2 + (100 - quality) * 29 / 100);
            break;
        case eMovieCodec::kH264:
            // Runs the other way from quality: 100 gives 0, 50 gives 25.5, and 0 gives 51, the
            // coarsest.
            av_opt_set_double(codec->priv_data, "crf", 51.0 - quality * 0.51, 0);
            break;
        case eMovieCodec::kProRes4444:
            av_opt_set(codec->priv_data, "profile", "4444", 0);
            break;
        default:
            break;
        }
        // Such a container keeps the codec's setup data in its own header. The flag has to be set
        // before avcodec_open2, which produces that data.
        if (format->oformat->flags & AVFMT_GLOBALHEADER)
            codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (avcodec_open2(codec, encoder, nullptr) < 0)
            return false;
        video->time_base = codec->time_base;
        if (avcodec_parameters_from_context(video->codecpar, codec) < 0)
            return false;
        for (AVFrame*& f : frames)
            if (!(f = av_frame_alloc()))
                return false;
        packet = av_packet_alloc();
        if (!packet)
            return false;
        pixelFormat = pixels;
        direct = pixels == AV_PIX_FMT_ARGB;
        // Both sides have the same size, so only the pixel layout changes. It is made for the
        // direct case too, since PutFrame always converts through it.
        scaler = sws_getContext(setup.width, setup.height, AV_PIX_FMT_ARGB, setup.width, setup.height, pixels,
                                SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr, nullptr, nullptr);
        return scaler != nullptr;
    }

    // A frame no one else holds, with a buffer of its own; null when none can be made.
    AVFrame* FreeFrame()
    {
        // An encoder that still refers to a frame, as one that codes differences does with the
        // previous picture, makes it unwritable. Drawing into it would change what the encoder
        // compares with.
        int pick = -1;
        for (int i = 0; i < kFrames && pick < 0; ++i)
            if (!frames[i]->buf[0] || av_frame_is_writable(frames[i]))
                pick = i;
        // All held by the encoder: the oldest gets a new buffer.
        if (pick < 0)
            pick = (last + 1) % kFrames;
        AVFrame* f = frames[pick];
        if (f->buf[0] && av_frame_is_writable(f))
            return f;
        // Lets go of our reference only; the encoder's keeps the old buffer alive as long as it
        // needs it.
        av_frame_unref(f);
        f->format = pixelFormat;
        f->width = setup.width;
        f->height = setup.height;
        // With 0 FFmpeg chooses the row alignment, so rows may be longer than the picture is wide
        // and linesize must be used to step through them.
        return av_frame_get_buffer(f, 0) < 0 ? nullptr : f;
    }

    bool Send(AVFrame* f, int duration)
    {
        // Durations of 20, 20 and 40 give the times 0, 20 and 40, and leave nextPts at 80. The
        // duration is noted before the frame is sent because Drain, at the end, may already meet
        // its packet.
        f->pts = nextPts;
        durations[nextPts] = duration;
        nextPts += duration;
        if (avcodec_send_frame(codec, f) < 0)
            return !(failed = true);
        // NextPicture copies from this frame when it is asked to keep the previous picture.
        for (int i = 0; i < kFrames; ++i)
            if (frames[i] == f)
                last = i;
        return Drain();
    }

    bool OpenSound()
    {
        AVCodecID const id = SoundCodec(setup.bits);
        // These bounds also keep soundFrameBytes above zero, by which PutSound divides.
        if (id == AV_CODEC_ID_NONE || setup.channels < 1 || setup.channels > 64 || setup.sampleRate < 1)
            return false;
        // PCM needs no encoder: the stream is only described here, and PutSound makes its packets
        // itself.
        sound = avformat_new_stream(format, nullptr);
        if (!sound)
            return false;
        AVCodecParameters* par = sound->codecpar;
        par->codec_type = AVMEDIA_TYPE_AUDIO;
        par->codec_id = id;
        av_channel_layout_default(&par->ch_layout, setup.channels);
        par->sample_rate = setup.sampleRate;
        par->bits_per_coded_sample = setup.bits;
        par->block_align = setup.channels * setup.bits / 8;
        sound->time_base = AVRational{1, setup.sampleRate};
        soundFrameBytes = par->block_align;
        return true;
    }
};

cMovieWriter::cMovieWriter() : mState(new cState) {}

cMovieWriter::~cMovieWriter() = default;

std::unique_ptr<cMovieWriter> cMovieWriter::Create(char const* path, cMovieWriterSetup const& setup, bool* told)
{
    if (told)
        *told = false;
    // All checked before anything is made on disk. Written as !(rate > 0), the test refuses a rate
    // that is not a number as well.
    cCodecChoice const* choice = ChoiceOf(setup.codec);
    if (!path || !*path || !choice || setup.width < 1 || setup.height < 1 || setup.width > nLimits::kMovieSide
        || setup.height > nLimits::kMovieSide || setup.timeScale < 1 || !(setup.rate > 0))
        return nullptr;
    std::unique_ptr<cMovieWriter> writer(new cMovieWriter);
    cState& s = *writer->mState;
    s.setup = setup;
    s.given = s.path = path;
    s.userStops = UserStopApplies();
    // Whatever ends the making of the movie here, the caller hears whether it was told.
    struct cTold {
        cState& s;
        bool* told;
        // report is declared after writer and so destroyed before it: on a failed return the state
        // is still there to be read.
        ~cTold()
        {
            if (told)
                *told = s.told;
        }
    } const report{s, told};

    // The new movie is made beside the old file; its descriptor keeps the save's
    // lock until the writer is done.
    int const fd = CreateSaveTemp(s.path, s.temporary);
    if (fd < 0) {
        s.FileFailed(errno);
        return nullptr;
    }
    // Handed over at once, so that the destructor closes it on every return below.
    s.lock = fd;
    struct stat old;
    // Needed only for the message after a stop, which depends on whether an older file was there.
    s.hadFile = ::stat(s.path.c_str(), &old) == 0;
    bool const modeSet = ::fchmod(fd, CreationMode()) == 0;
    if (!modeSet) {
        s.FileFailed(errno);
        return nullptr;
    }

    if (avformat_alloc_output_context2(&s.format, nullptr, "mov", nullptr) < 0 || !s.format)
        return nullptr;
    if (!s.OpenVideo(*choice))
        return nullptr;
    // No channels means a silent movie. Both streams must exist before the header is written.
    if (setup.channels > 0 && !s.OpenSound())
        return nullptr;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    // The "file:" prefix keeps a name with a colon in it from being read as another protocol. This
    // opens the temporary file a second time, beside the descriptor in lock.
    int const opened = avio_open2(&s.format->pb, ("file:" + s.temporary).c_str(), AVIO_FLAG_WRITE, nullptr, &options);
    av_dict_free(&options);
    if (opened < 0) {
        s.FileFailed(AVUNERROR(opened));
        return nullptr;
    }
    // av_dict_free left options null, so a new dictionary starts here. The option makes the track
    // count in the caller's units, so that durations are stored exactly.
    av_dict_set_int(&options, "video_track_timescale", setup.timeScale, 0);
    int const header = avformat_write_header(s.format, &options);
    av_dict_free(&options);
    if (header < 0) {
        s.CheckOutput();
        return nullptr;
    }
    s.headerWritten = true;
    return writer;
}

// Takes rows of width * 4 bytes without gaps, in ARGB order. They are converted before the return,
// so the caller may reuse its buffer at once.
bool cMovieWriter::PutFrame(std::uint8_t const* pixels, int duration)
{
    cState& s = *mState;
    if (!s.Continue() || s.finished || !pixels || duration < 1)
        return false;
    // Withdraws a frame NextPicture gave out; in the direct case a PutPicture without a new
    // NextPicture then returns false.
    s.filling = nullptr;
    AVFrame* f = s.FreeFrame();
    if (!f)
        return !(s.failed = true);
    std::uint8_t const* src[4] = {pixels, nullptr, nullptr, nullptr};
    int const srcStride[4] = {s.setup.width * 4, 0, 0, 0};
    if (sws_scale(s.scaler, src, srcStride, 0, s.setup.height, f->data, f->linesize) != s.setup.height)
        return !(s.failed = true);
    return s.Send(f, duration);
}

// Gives the buffer to draw the next picture in: the encoder's own frame when direct, else one
// picture that PutPicture converts. Null here does not always mean that the movie failed, as a
// buffer that cannot be had leaves failed unset.
std::uint8_t* cMovieWriter::NextPicture(bool keep, std::ptrdiff_t& stride)
{
    cState& s = *mState;
    s.filling = nullptr;
    if (!s.Continue() || s.finished)
        return nullptr;
    std::size_t const row = std::size_t(s.setup.width) * 4;
    if (!s.direct) {
        // Made once and used for every picture, so keep needs no copy here: the last picture drawn
        // is still in it.
        if (s.picture.Empty()) {
            s.picture = cBlockBuffer(row * s.setup.height + kMovieWriterSlack, true);
            if (s.picture.Empty())
                return nullptr;
        }
        stride = std::ptrdiff_t(row);
        return s.picture.Data();
    }
    AVFrame* f = s.FreeFrame();
    // Callers step through rows in whole pixels of 4 bytes, so a stride that is no multiple of 4
    // is refused.
    if (!f || f->linesize[0] % 4)
        return nullptr;
    if (keep) {
        AVFrame const* before = s.last >= 0 ? s.frames[s.last] : nullptr;
        for (int y = 0; y < s.setup.height; ++y) {
            std::uint8_t* to = f->data[0] + std::ptrdiff_t(y) * f->linesize[0];
            // With no picture sent yet, keep starts from zeros, which is transparent black in
            // ARGB. If the free frame is itself the last one sent, it holds the pixels already.
            if (!before)
                std::memset(to, 0, row);
            else if (before != f)
                std::memcpy(to, before->data[0] + std::ptrdiff_t(y) * before->linesize[0], row);
        }
    }
    s.filling = f;
    stride = f->linesize[0];
    return f->data[0];
}

bool cMovieWriter::PutPicture(int duration)
{
    cState& s = *mState;
    if (!s.Continue() || s.finished || duration < 1)
        return false;
    if (!s.direct)
        return !s.picture.Empty() && PutFrame(s.picture.Data(), duration);
    AVFrame* f = s.filling;
    // One NextPicture serves one PutPicture; a second call finds null and returns false.
    s.filling = nullptr;
    return f && s.Send(f, duration);
}

bool cMovieWriter::Told() const
{
    // A stop counts as told although its message comes only when the writer is destroyed, so the
    // caller need not add its own.
    return mState->told || mState->stopped;
}

bool cMovieWriter::HasSound() const
{
    return mState->sound != nullptr;
}

bool cMovieWriter::PutSound(std::uint8_t const* bytes, int byteCount)
{
    cState& s = *mState;
    // Only whole sample frames are taken: at 4 bytes each, 4096 bytes are 1024 frames and 4098 are
    // refused. The test for a sound stream comes first because soundFrameBytes is 0 without one.
    if (!s.sound || !s.Continue() || s.finished || !bytes || byteCount < 0 || byteCount % s.soundFrameBytes)
        return false;
    if (byteCount == 0)
        return true;
    AVPacket* p = av_packet_alloc();
    if (!p || av_new_packet(p, byteCount) < 0) {
        av_packet_free(&p);
        return !(s.failed = true);
    }
    std::memcpy(p->data, bytes, std::size_t(byteCount));
    int const frames = byteCount / s.soundFrameBytes;
    p->pts = p->dts = s.soundFrames;
    p->duration = frames;
    p->stream_index = s.sound->index;
    p->flags |= AV_PKT_FLAG_KEY;
    s.soundFrames += frames;
    // Write has taken the data, so what is freed next is only the packet's shell.
    bool const ok = s.Write(p);
    av_packet_free(&p);
    return ok;
}

bool cMovieWriter::Finish()
{
    cState& s = *mState;
    if (s.finished)
        return false;
    // The null frame tells the encoder that no more will come, and Drain then runs until it is
    // empty.
    bool ok = s.Continue() && avcodec_send_frame(s.codec, nullptr) >= 0 && s.Drain();
    // Writes out the packets still held back and then the movie's index, without which the file
    // cannot be played.
    ok = ok && av_write_trailer(s.format) >= 0;
    if (ok)
        avio_flush(s.format->pb);
    // Has to come before the close, which takes pb and its error away.
    s.CheckOutput();
    ok = ok && s.format->pb->error == 0;
    // Closed after a failure too. The fsync below goes through lock, another descriptor of the
    // same file, and so still works.
    int const closed = avio_closep(&s.format->pb);
    if (closed < 0) {
        ok = false;
        s.FileFailed(AVUNERROR(closed));
    }
    // The data reaches the disk before the rename puts the file in place.
    if (ok && ::fsync(s.lock) != 0) {
        ok = false;
        s.FileFailed(errno);
    }
    // The rename replaces an old movie in one step; until then it is whole under its name,
    // whatever failed before.
    if (ok && (!SaveTargetReplaceable(s.path.c_str()) || std::rename(s.temporary.c_str(), s.path.c_str()) != 0)) {
        ok = false;
        s.FileFailed(errno);
    }
    if (!ok) {
        // finished stays false, so the destructor removes the temporary file.
        s.failed = true;
        return false;
    }
    s.finished = true;
    return true;
}
