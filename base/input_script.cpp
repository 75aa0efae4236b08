// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/input_script.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <sstream>

#include "platform/kit.h"

// The whole string must be a decimal integer. from_chars takes a leading '-' but not '+' or
// spaces.
bool parseInt(const std::string& text, int64_t* out) {
    if (text.empty()) return false;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, *out);
    return ec == std::errc() && ptr == end;
}

// Each line holds a frame or START-END, then key names, "Pad:N" bits or "Text: ...", and '#'
// starts a comment. On an error, *out keeps its old content and *error reads "file:line: reason".
bool parseInputScript(const std::string& text, const std::string& fileName,
                      std::vector<ScriptHold>* out, std::string* error) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    std::vector<ScriptHold> holds;
    auto fail = [&](const std::string& reason) {
        *error = fileName + ":" + std::to_string(lineNo) + ": " + reason;
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::vector<std::string> tokens;
        for (std::string w; words >> w;) tokens.push_back(w);
        if (tokens.empty()) continue;

        ScriptHold hold;
        const std::string& range = tokens[0];
        // The split is at the first '-'. "10-20" gives 10 to 20, while "-3" leaves an empty start
        // and is refused.
        size_t dash = range.find('-');
        if (dash == std::string::npos) {
            if (!parseInt(range, &hold.first) || hold.first < 0)
                return fail("expected a frame number or START-END, got '" + range + "'");
            hold.last = hold.first;
        } else {
            if (!parseInt(range.substr(0, dash), &hold.first) ||
                !parseInt(range.substr(dash + 1), &hold.last) || hold.first < 0)
                return fail("expected a frame number or START-END, got '" + range + "'");
            if (hold.last < hold.first) return fail("frame range ends before it starts");
        }
        if (tokens.size() < 2) return fail("no key named after the frames");
        if (tokens[1].rfind("Text:", 0) == 0) {
            if (hold.last != hold.first) return fail("text is typed on one frame, not a range");
            size_t at = line.find("Text:");
            // The text is taken from the raw line, so inner and leading spaces stay. "5 Text: hi"
            // types " hi", and anything after '#' is already gone.
            hold.text = line.substr(at + 5);
            while (!hold.text.empty() && (hold.text.back() == ' ' || hold.text.back() == '\t' ||
                                          hold.text.back() == '\r'))
                hold.text.pop_back();
            if (hold.text.empty()) return fail("nothing to type after 'Text:'");
            holds.push_back(hold);
            continue;
        }
        // Key names may be two words ("Keypad 8", "Right Shift"): try the longer first.
        for (size_t t = 1; t < tokens.size();) {
            const std::string& tok = tokens[t];
            if (tok.rfind("Pad:", 0) == 0) {
                int64_t bit = 0;
                // bit & (bit - 1) is zero only for powers of two: 48 gives 32 and is refused,
                // while 64 gives 0 and passes.
                if (!parseInt(tok.substr(4), &bit) || bit <= 0 || bit > 16384 ||
                    (bit & (bit - 1)) != 0)
                    return fail("bad pad bit '" + tok + "' (a power of two 1..16384)");
                hold.padBits |= static_cast<int>(bit);
                ++t;
                continue;
            }
            // The two-word name is tried first, so "Keypad 8" is read as one key rather than
            // "Keypad" then "8".
            if (t + 1 < tokens.size()) {
                int code = kit::keyCodeFromName((tok + " " + tokens[t + 1]).c_str());
                if (code >= 0) {
                    hold.keys.push_back(code);
                    t += 2;
                    continue;
                }
            }
            int code = kit::keyCodeFromName(tok.c_str());
            if (code < 0) return fail("unknown key '" + tok + "'");
            hold.keys.push_back(code);
            ++t;
        }
        holds.push_back(hold);
    }
    *out = std::move(holds);
    return true;
}

// This scans every hold. Overlapping holds combine their keys and pad bits, and key codes are
// masked to 0..255.
void scriptedInputForFrame(const std::vector<ScriptHold>& holds, int64_t frame, uint8_t keys[256],
                           int* padBits) {
    std::memset(keys, 0, 256);
    *padBits = 0;
    for (const ScriptHold& h : holds) {
        if (frame < h.first || frame > h.last) continue;
        for (int k : h.keys) keys[k & 255] = 1;
        *padBits |= h.padBits;
    }
}

// Texts of all holds starting on that frame are joined in file order.
std::string scriptedTextForFrame(const std::vector<ScriptHold>& holds, int64_t frame) {
    std::string out;
    for (const ScriptHold& h : holds)
        if (h.first == frame) out += h.text;
    return out;
}

void ScriptCursor::frame(const std::vector<ScriptHold>& holds, int64_t frame, uint8_t keys[256],
                         int* padBits, std::string* typed) {
    // The order and active list are rebuilt when the number of holds changes or the frame goes
    // back. Otherwise each call advances from where the last one stopped, so frames are expected
    // to increase.
    if (holds.size() != seen_ || frame < last_) {
        order_.resize(holds.size());
        for (size_t i = 0; i < order_.size(); ++i) order_[i] = i;
        // The sort is stable, so holds starting on the same frame keep their file order. Their
        // texts are then joined as scriptedTextForFrame joins them.
        std::stable_sort(order_.begin(), order_.end(),
                         [&](size_t a, size_t b) { return holds[a].first < holds[b].first; });
        next_ = 0;
        active_.clear();
        seen_ = holds.size();
    }
    last_ = frame;
    std::memset(keys, 0, 256);
    *padBits = 0;
    typed->clear();
    for (; next_ < order_.size() && holds[order_[next_]].first <= frame; ++next_) {
        const ScriptHold& h = holds[order_[next_]];
        // A hold that started and ended between two calls is skipped; neither its keys nor its
        // text reach any frame.
        if (h.last < frame) continue;
        active_.push_back(order_[next_]);
        if (h.first == frame) *typed += h.text;
    }
    // Holds whose last frame has passed are dropped; the rest go on giving their keys.
    std::erase_if(active_, [&](size_t i) { return holds[i].last < frame; });
    for (size_t i : active_) {
        for (int k : holds[i].keys) keys[k & 255] = 1;
        *padBits |= holds[i].padBits;
    }
}
