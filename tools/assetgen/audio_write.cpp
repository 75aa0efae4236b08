// SPDX-License-Identifier: GPL-3.0-or-later
// File writers of the audio half: 16-bit PCM WAV, Ogg Vorbis (libvorbisenc) and
// Standard MIDI Files (format 1: a tempo track, then one track per part).
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/assetgen/audio.h"

namespace audio {

namespace {

// put16 and put32 write low byte first, the little-endian order of RIFF fields.
void put16(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(static_cast<uint8_t>(x & 0xFF));
    v.push_back(static_cast<uint8_t>((x >> 8) & 0xFF));
}
void put32(std::vector<uint8_t>& v, uint32_t x) {
    put16(v, x & 0xFFFF);
    put16(v, x >> 16);
}
void putTag(std::vector<uint8_t>& v, const char* tag) {
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(tag[i]));
}

// be16 and be32 write high byte first, the big-endian order of Standard MIDI File fields.
void be16(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(static_cast<uint8_t>((x >> 8) & 0xFF));
    v.push_back(static_cast<uint8_t>(x & 0xFF));
}
void be32(std::vector<uint8_t>& v, uint32_t x) {
    be16(v, x >> 16);
    be16(v, x & 0xFFFF);
}
// Seven bits go in each byte, and every byte except the last has bit 7 set; the groups are built
// low-first and emitted in reverse, so 200 becomes 0x81 0x48.
void varLen(std::vector<uint8_t>& v, uint32_t x) {
    uint8_t bytes[5];
    int n = 0;
    bytes[n++] = static_cast<uint8_t>(x & 0x7F);
    while ((x >>= 7) != 0) bytes[n++] = static_cast<uint8_t>((x & 0x7F) | 0x80);
    while (n > 0) v.push_back(bytes[--n]);
}

}  // namespace

std::vector<int16_t> toPcm16(const Buffer& samples) {
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // Clamping first keeps full-scale values in range; -1 maps to -32767, so -32768 never
        // occurs, and lrint rounds rather than truncates.
        float s = std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f;
        pcm[i] = static_cast<int16_t>(std::lrint(s));
    }
    return pcm;
}

std::vector<uint8_t> wavBytes(const std::vector<int16_t>& pcm, int rate, int channels) {
    std::vector<uint8_t> v;
    // Two bytes per sample, stored in the data chunk's size field.
    uint32_t data = static_cast<uint32_t>(pcm.size() * 2);
    v.reserve(44 + data);
    putTag(v, "RIFF");
    // The RIFF size counts everything after its own 8 bytes: the 36-byte rest of the header plus
    // the data.
    put32(v, 36 + data);
    putTag(v, "WAVE");
    putTag(v, "fmt ");
    put32(v, 16);
    put16(v, 1);  // PCM
    put16(v, static_cast<uint32_t>(channels));
    put32(v, static_cast<uint32_t>(rate));
    // The byte rate and block align are derived from 16-bit samples, two bytes per channel.
    put32(v, static_cast<uint32_t>(rate * channels * 2));
    put16(v, static_cast<uint32_t>(channels * 2));
    put16(v, 16);
    putTag(v, "data");
    put32(v, data);
    // The cast to uint16_t keeps the two's-complement bits of negative samples for put16.
    for (int16_t s : pcm) put16(v, static_cast<uint16_t>(s));
    return v;
}

bool oggBytes(const Buffer& samples, int rate, float quality, uint32_t serial,
              std::vector<uint8_t>& out, std::string& error) {
    out.clear();
    vorbis_info vi;
    vorbis_info_init(&vi);
    // The encoder is always set up for one channel; only this setup failure returns false, and it
    // frees the info before leaving.
    if (vorbis_encode_init_vbr(&vi, 1, rate, quality) != 0) {
        vorbis_info_clear(&vi);
        error = "vorbis_encode_init_vbr failed";
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "vesk-assetgen");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // The stream serial is masked to 31 bits so the int passed in is never negative.
    ogg_stream_init(&os, static_cast<int>(serial & 0x7FFFFFFF));

    auto append = [&](const ogg_page& og) {
        out.insert(out.end(), og.header, og.header + og.header_len);
        out.insert(out.end(), og.body, og.body + og.body_len);
    };
    ogg_packet header, headerComm, headerCode;
    vorbis_analysis_headerout(&vd, &vc, &header, &headerComm, &headerCode);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &headerComm);
    ogg_stream_packetin(&os, &headerCode);
    ogg_page og;
    while (ogg_stream_flush(&os, &og) != 0) append(og);

    constexpr size_t kChunk = 4096;
    size_t pos = 0;
    bool eos = false;
    while (!eos) {
        // Once every sample is in, n is 0; an empty buffer reaches this on the first pass.
        size_t n = std::min(kChunk, samples.size() - pos);
        if (n == 0) {
            // Writing zero samples tells the encoder the input has ended, so it emits its last
            // packets with the end-of-stream mark.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            std::copy(samples.begin() + static_cast<long>(pos),
                      samples.begin() + static_cast<long>(pos + n), buf[0]);
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            pos += n;
        }
        // Each complete block is analysed and passed through the bitrate manager, and every packet
        // it releases is paged; the loop ends once a page carries the end-of-stream flag.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op) != 0) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og) != 0) {
                    append(og);
                    if (ogg_page_eos(&og) != 0) eos = true;
                }
            }
        }
        if (n == 0 && !eos) {
            // Everything is flushed once the end-of-stream page is out.
            while (ogg_stream_flush(&os, &og) != 0) {
                append(og);
                if (ogg_page_eos(&og) != 0) eos = true;
            }
            // eos is set even if no flagged page came out, so the loop ends after the final flush.
            eos = true;
        }
    }
    // The encoder state is freed in reverse order of setup.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return true;
}

bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
    std::error_code ec;
    std::filesystem::path p(path);
    // A missing directory is created first; a path with no parent skips this and leaves ec clear.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    if (ec) {
        error = "cannot create " + p.parent_path().string() + ": " + ec.message();
        return false;
    }
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
    f.close();
    // The stream is checked after close, which catches a failed open as well as a failed write or
    // flush.
    if (!f) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

std::vector<uint8_t> smfBytes(const Song& song) {
    struct Event {
        int tick;
        // At equal ticks a note-off (5) sorts before a note-on (6), so a pitch repeated back to
        // back is released and struck again rather than cut short; setup events use 0 to 4.
        int order;  // note-offs before note-ons at the same tick
        std::vector<uint8_t> bytes;
    };
    auto chunk = [](std::vector<Event> events, int endTick) {
        // stable_sort keeps events with the same tick and order in insertion order, such as the
        // two text events of the conductor track.
        std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
            return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
        });
        std::vector<uint8_t> body;
        int now = 0;
        for (const Event& e : events) {
            // Each event is stored with its distance in ticks from the previous one.
            varLen(body, static_cast<uint32_t>(e.tick - now));
            now = e.tick;
            body.insert(body.end(), e.bytes.begin(), e.bytes.end());
        }
        // End-of-track sits at endTick, or right after the last event if that comes later.
        varLen(body, static_cast<uint32_t>(std::max(0, endTick - now)));
        body.insert(body.end(), {0xFF, 0x2F, 0x00});
        std::vector<uint8_t> c;
        putTag(c, "MTrk");
        be32(c, static_cast<uint32_t>(body.size()));
        c.insert(c.end(), body.begin(), body.end());
        return c;
    };
    auto text = [](uint8_t type, const std::string& s) {
        std::vector<uint8_t> b{0xFF, type};
        varLen(b, static_cast<uint32_t>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return b;
    };

    std::vector<uint8_t> out;
    putTag(out, "MThd");
    be32(out, 6);
    be16(out, 1);
    // The track count is one conductor track plus one track per part, matching format 1.
    be16(out, static_cast<uint32_t>(song.parts.size() + 1));
    be16(out, kPpq);

    // Conductor track: name, tempo, meter.
    std::vector<Event> conductor;
    // Meta type 0x03 names the track, and 0x01 is a text event.
    conductor.push_back({0, 0, text(0x03, song.title)});
    if (!song.form.empty())
        conductor.push_back({0, 0, text(0x01, "form: " + song.form + "; players: " + song.layout)});
    // The tempo is microseconds per quarter note, 60,000,000 / bpm, stored in three bytes; 120 bpm
    // gives 500000. A bpm below 1 is treated as 1.
    uint32_t uspq = static_cast<uint32_t>(60000000 / std::max(1, song.bpm));
    conductor.push_back({0,
                         1,
                         {0xFF, 0x51, 0x03, static_cast<uint8_t>(uspq >> 16),
                          static_cast<uint8_t>(uspq >> 8), static_cast<uint8_t>(uspq)}});
    // The time signature holds beatsPerBar over 2^2 = quarter notes, with 24 MIDI clocks per click
    // and 8 thirty-seconds per quarter.
    conductor.push_back(
        {0, 2, {0xFF, 0x58, 0x04, static_cast<uint8_t>(song.beatsPerBar), 2, 24, 8}});
    std::vector<uint8_t> c = chunk(conductor, song.endTick);
    out.insert(out.end(), c.begin(), c.end());

    for (const Part& part : song.parts) {
        std::vector<Event> ev;
        uint8_t ch = static_cast<uint8_t>(part.channel & 0x0F);
        ev.push_back({0, 0, text(0x03, part.name)});
        // The drum channel gets no program change.
        if (part.channel != kDrumChannel)
            ev.push_back(
                {0, 1, {static_cast<uint8_t>(0xC0 | ch), static_cast<uint8_t>(part.program)}});
        // Controllers 7, 10 and 91 set volume, pan and reverb depth at tick 0.
        ev.push_back(
            {0, 2, {static_cast<uint8_t>(0xB0 | ch), 7, static_cast<uint8_t>(part.volume)}});
        ev.push_back({0, 3, {static_cast<uint8_t>(0xB0 | ch), 10, static_cast<uint8_t>(part.pan)}});
        ev.push_back(
            {0, 4, {static_cast<uint8_t>(0xB0 | ch), 91, static_cast<uint8_t>(part.reverb)}});
        for (const Note& n : part.notes) {
            // A note-off is clipped to endTick; a note that starts at or after endTick, or has no
            // length, is dropped.
            int off = std::min(n.tick + n.dur, song.endTick);
            if (n.tick >= off) continue;
            uint8_t p = static_cast<uint8_t>(std::clamp(n.pitch, 0, 127));
            // Velocity is at least 1, because a note-on with velocity 0 would act as a note-off.
            uint8_t v = static_cast<uint8_t>(std::clamp(n.vel, 1, 127));
            ev.push_back({n.tick, 6, {static_cast<uint8_t>(0x90 | ch), p, v}});
            ev.push_back({off, 5, {static_cast<uint8_t>(0x80 | ch), p, 0}});
        }
        std::vector<uint8_t> t = chunk(std::move(ev), song.endTick);
        out.insert(out.end(), t.begin(), t.end());
    }
    return out;
}

}  // namespace audio
