/*
 * Stands in for real sound output by logging each play, stop and volume change as an event.
 * LoadClip takes a clip's length from the registered names first, then from the WAV or Ogg data of
 * its file, and gives out an id that Play later turns back into a name. The file readers look only
 * at the headers and positions they need and decode no audio.
 */
#include "platform/audio/RecordingAudioBackend.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace platform {

namespace {

// The whole file is read into memory, so larger ones (over 32 MiB) are refused first.
constexpr std::size_t kMaxClipFileBytes = 32u << 20;

// Reads four bytes, lowest first: 44 AC 00 00 gives 0xAC44, or 44100. The caller must have checked
// that they lie inside `b`. The unsigned cast keeps bytes of 0x80 and up from sign-extending.
std::uint32_t Le32(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

std::uint64_t Le64(const std::string& b, std::size_t at) {
    return static_cast<std::uint64_t>(Le32(b, at)) | (static_cast<std::uint64_t>(Le32(b, at + 4)) << 32);
}

// Seconds of a PCM WAV file: data bytes over bytes per second.
std::optional<float> WavLength(const std::string& b) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return std::nullopt;
    std::uint32_t byteRate = 0;
    // Walks the chunks after the 12-byte RIFF header; each has a 4-byte tag, a 4-byte size and
    // then its body.
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t size = Le32(b, at + 4);
        if (b.compare(at, 4, "fmt ") == 0 && size >= 16 && at + 8 + 12 <= b.size()) byteRate = Le32(b, at + 8 + 8);
        if (b.compare(at, 4, "data") == 0) {
            // The rate must come from a "fmt " chunk ahead of the data; without it no length can
            // be worked out.
            if (byteRate == 0) return std::nullopt;
            const std::uint64_t available = b.size() - (at + 8);
            // A declared size beyond the end of the file is cut to the bytes present. For example,
            // 176400 bytes at 88200 per second give 2 s.
            return static_cast<float>(std::min<std::uint64_t>(size, available)) / static_cast<float>(byteRate);
        }
        // Chunk bodies are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14.
        at += 8 + static_cast<std::size_t>(size) + (size & 1u);
    }
    return std::nullopt;
}

// Seconds of an Ogg Vorbis file: the last page's sample position over the identification header's rate.
std::optional<float> OggLength(const std::string& b) {
    const std::size_t ident = b.find("\x01vorbis");
    // The sample rate takes the four bytes from ident + 12, hence the check for 16.
    if (b.compare(0, 4, "OggS") != 0 || ident == std::string::npos || ident + 16 > b.size()) return std::nullopt;
    const std::uint32_t rate = Le32(b, ident + 12);
    const std::size_t last = b.rfind("OggS");
    // The file starts with "OggS", so rfind always finds a page; its 8-byte position starts at
    // offset 6 and needs 14 bytes.
    if (rate == 0 || last + 14 > b.size()) return std::nullopt;
    return static_cast<float>(static_cast<double>(Le64(b, last + 6)) / rate);
}

}  // namespace

std::optional<LoadedClip> RecordingAudioBackend::LoadClip(const std::string& name, const std::string& path) {
    std::optional<float> length;
    // A registered length wins over a file of the same name.
    if (const auto it = registered_.find(name); it != registered_.end()) {
        length = it->second;
    } else if (!path.empty()) {
        std::error_code ec;
        const auto fileSize = std::filesystem::file_size(path, ec);
        if (!ec && fileSize <= kMaxClipFileBytes) {
            std::ifstream in(path, std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            length = bytes.compare(0, 4, "OggS") == 0 ? OggLength(bytes) : WavLength(bytes);
        }
    }
    if (!length) return std::nullopt;
    // Loading a name again adds another entry and gives a new id; earlier ids stay valid.
    clipNames_.push_back(name);
    return LoadedClip{static_cast<int>(clipNames_.size()), *length};
}

void RecordingAudioBackend::Play(int channel, int clipId, bool loop, float volume) {
    const bool known = clipId >= 1 && static_cast<std::size_t>(clipId) <= clipNames_.size();
    // An unknown id is still recorded, with an empty clip name.
    events_.push_back(
        {Kind::Play, channel, known ? clipNames_[static_cast<std::size_t>(clipId) - 1] : std::string(), loop, volume});
}

void RecordingAudioBackend::Stop(int channel) {
    events_.push_back({Kind::Stop, channel, {}, false, 0.f});
}

void RecordingAudioBackend::SetVolume(int channel, float volume) {
    events_.push_back({Kind::Volume, channel, {}, false, volume});
}

void RecordingAudioBackend::AddClip(const std::string& name, float length) {
    registered_[name] = length;
}

RecordingAudioBackend* RecordingAudioBackend::Installed() {
    return dynamic_cast<RecordingAudioBackend*>(&Audio::Backend());
}

}  // namespace platform
