/*
 * Turns interleaved 16-bit PCM into an in-memory Ogg Vorbis stream, and back. Encoding follows the
 * libvorbis order: set up the format, comments, analysis state and Ogg stream, emit the three
 * header packets on their own pages, feed the audio in chunks while draining finished blocks into
 * packets and pages, then mark the end and flush. Decoding gives vorbisfile read, seek and tell
 * callbacks over the byte vector, so no temporary file is needed. It then collects the comment
 * lines and the 16-bit samples.
 */
#include "assetgen/sound/OggVorbis.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace bh::assetgen {
namespace {

// A page is written as its header bytes followed by its body bytes, which is its layout in an Ogg
// file.
void appendPage(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// A read cursor over a byte vector that it does not own; the vector must outlive the decoder that
// reads through it.
struct MemoryFile {
    const std::vector<std::uint8_t>* bytes;
    std::size_t at = 0;
};

// Works like fread: it copies up to size*count bytes from the cursor and returns whole elements
// read.
std::size_t readMemory(void* into, std::size_t size, std::size_t count, void* source) {
    auto* file = static_cast<MemoryFile*>(source);
    const std::size_t wanted = size * count;
    // Clamps at the end of the data, so a read past the end returns fewer bytes and zero at the
    // end, which vorbisfile treats as end of file.
    const std::size_t n = std::min(wanted, file->bytes->size() - file->at);
    std::memcpy(into, file->bytes->data() + file->at, n);
    file->at += n;
    // Guards the division when vorbisfile asks for zero-sized elements.
    return size == 0 ? 0 : n / size;
}

// Works like fseek: SEEK_SET uses the offset as is, SEEK_CUR adds the cursor, SEEK_END adds the
// size.
int seekMemory(void* source, ogg_int64_t offset, int whence) {
    auto* file = static_cast<MemoryFile*>(source);
    const auto size = static_cast<ogg_int64_t>(file->bytes->size());
    ogg_int64_t target = offset;
    if (whence == SEEK_CUR) target += static_cast<ogg_int64_t>(file->at);
    if (whence == SEEK_END) target += size;
    // A target outside 0..size fails with -1 and leaves the cursor where it was.
    if (target < 0 || target > size) return -1;
    file->at = static_cast<std::size_t>(target);
    return 0;
}

long tellMemory(void* source) { return static_cast<long>(static_cast<MemoryFile*>(source)->at); }

}  // namespace

// The encoder's objects are cleared in reverse order of set-up once the stream is finished; the
// same input, quality, serial and comments give the same bytes with the same library.
std::vector<std::uint8_t> encodeOggVorbis(const PcmSound& sound, double quality, int serial,
                                          const std::vector<std::string>& comments) {
    vorbis_info info;
    vorbis_info_init(&info);
    // On failure only `info` exists yet, so only it is cleared before throwing.
    if (vorbis_encode_init_vbr(&info, sound.channels, sound.rate, static_cast<float>(quality)) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("the Vorbis encoder refused the format");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    for (const std::string& line : comments) vorbis_comment_add(&comment, line.c_str());
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    std::vector<std::uint8_t> out;
    ogg_packet header, commentHeader, codeHeader;
    // The identification, comment and codebook headers must come first; the flush after them
    // forces them onto their own pages, so audio starts on a fresh page.
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) appendPage(out, page);

    // Audio is handed over in chunks of up to 4096 frames, so the encoder's buffer stays bounded.
    constexpr std::size_t kChunk = 4096;
    const std::size_t frames = sound.frames();
    const auto channels = static_cast<std::size_t>(sound.channels);
    // Pulls every block the encoder can finish, turns each into packets through the bitrate
    // manager, and writes out each page the stream completes.
    auto drain = [&] {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) appendPage(out, page);
            }
        }
    };
    for (std::size_t start = 0; start < frames; start += kChunk) {
        const std::size_t n = std::min(kChunk, frames - start);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t c = 0; c < channels; ++c) {
                // Deinterleaves and scales to floats in -1..1: -32768 becomes -1.0, 32767 about
                // 0.99997.
                buffer[c][i] = static_cast<float>(sound.samples[(start + i) * channels + c] / 32768.0);
            }
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        drain();
    }
    // Writing zero frames tells the encoder the input has ended, so the last drain and flush emit
    // the final partial blocks and the end-of-stream page.
    vorbis_analysis_wrote(&dsp, 0);  // the end of the stream
    drain();
    while (ogg_stream_flush(&stream, &page) != 0) appendPage(out, page);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

std::optional<DecodedOgg> decodeOggVorbis(const std::vector<std::uint8_t>& bytes) {
    // The cursor lives on this frame, which outlasts every vorbisfile call below before ov_clear.
    MemoryFile file{&bytes, 0};
    OggVorbis_File vf;
    // No close callback, since the bytes belong to the caller.
    const ov_callbacks callbacks{readMemory, seekMemory, nullptr, tellMemory};
    if (ov_open_callbacks(&file, &vf, nullptr, 0, callbacks) != 0) return std::nullopt;
    DecodedOgg decoded;
    // -1 asks for the current logical stream, whose rate and channel count describe the samples
    // read.
    const vorbis_info* info = ov_info(&vf, -1);
    decoded.sound.rate = static_cast<int>(info->rate);
    decoded.sound.channels = info->channels;
    if (const vorbis_comment* comment = ov_comment(&vf, -1)) {
        for (int i = 0; i < comment->comments; ++i) decoded.comments.emplace_back(comment->user_comments[i]);
    }
    std::vector<char> buffer(16384);
    int section = 0;
    for (;;) {
        // Asks for little-endian (0), 16-bit (2), signed (1) samples; a negative result is a
        // decode error, zero the end of the stream.
        const long n = ov_read(&vf, buffer.data(), static_cast<int>(buffer.size()), 0, 2, 1, &section);
        if (n < 0) {
            ov_clear(&vf);
            return std::nullopt;
        }
        if (n == 0) break;
        // Rebuilds each sample from its low and high byte; a trailing odd byte is skipped.
        for (long i = 0; i + 1 < n; i += 2) {
            const auto lo = static_cast<std::uint8_t>(buffer[static_cast<std::size_t>(i)]);
            const auto hi = static_cast<std::uint8_t>(buffer[static_cast<std::size_t>(i) + 1]);
            decoded.sound.samples.push_back(static_cast<std::int16_t>(lo | hi << 8));
        }
    }
    ov_clear(&vf);
    return decoded;
}

}  // namespace bh::assetgen
