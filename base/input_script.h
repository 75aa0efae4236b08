// SPDX-License-Identifier: GPL-3.0-or-later
// Input scripts of the harness: one command per line, `#` starts a comment;
// `START[-END] KEY...` holds the named keys during main-loop frames START..END;
// `FRAME Text:WORDS` types WORDS (UTF-8, the rest of the line) into the active text entry
// on that frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A whole decimal integer (no sign other than '-', nothing after it).
bool parseInt(const std::string& text, int64_t* out);

// One scripted hold: keys and pad bits held during frames first..last.
struct ScriptHold {
    int64_t first = 0;
    int64_t last = 0;
    std::vector<int> keys;
    int padBits = 0;
    std::string text;  // typed on frame `first` (a Text: line)
};

// Parses an input script. On error writes "FILE:LINE: reason" to `error`.
bool parseInputScript(const std::string& text, const std::string& fileName,
                      std::vector<ScriptHold>* out, std::string* error);

// The keys and pad bits a script holds during one frame.
void scriptedInputForFrame(const std::vector<ScriptHold>& holds, int64_t frame, uint8_t keys[256],
                           int* padBits);

// The text a script types on one frame (its Text: lines for that frame, in order).
std::string scriptedTextForFrame(const std::vector<ScriptHold>& holds, int64_t frame);

// Plays a script's holds frame after frame, as scriptedInputForFrame and
// scriptedTextForFrame would, but looks only at the holds that have begun and not yet
// ended: a script of a whole game costs no more per frame than a short one. Holds added
// since the last call (serve mode) or a frame before the last one start it over.
class ScriptCursor {
   public:
    void frame(const std::vector<ScriptHold>& holds, int64_t frame, uint8_t keys[256],
               int* padBits, std::string* typed);

   private:
    std::vector<size_t> order_;   // the holds by first frame, script order among equals
    size_t next_ = 0;             // order_[next_] is the first hold not yet begun
    std::vector<size_t> active_;  // begun and not yet ended
    size_t seen_ = 0;             // holds.size() when order_ was made
    int64_t last_ = -1;           // the frame of the last call
};
