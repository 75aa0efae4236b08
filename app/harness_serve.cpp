// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/harness_serve.h"

#include <sstream>

namespace {

// Splits a line at its first blank run. "run 5" gives the word "run" with rest "5", and a blank
// line gives an empty word.
std::string firstWord(const std::string& line, std::string* rest) {
    std::istringstream in(line);
    std::string word;
    in >> word;
    std::getline(in >> std::ws, *rest);
    return word;
}

}  // namespace

int64_t serveCommands(int64_t frame, std::vector<ScriptHold>* holds, const ServeIo& io) {
    std::string line;
    while (io.readLine(&line)) {
        std::string arg;
        const std::string word = firstWord(line, &arg);
        // Comment lines are refused with an error in serve mode rather than being ignored.
        if (word.empty() || word[0] == '#') {
            io.reply("@error empty command");
        } else if (word == "quit") {
            io.reply("@bye");
            return -1;
        } else if (word == "run") {
            int64_t n = 0;
            if (!parseInt(arg, &n) || n < 1) {
                io.reply("@error run: expected a number of frames >= 1, got '" + arg + "'");
                continue;
            }
            // Written as a subtraction so that frame + n cannot overflow. At frame 10, n may be at
            // most HARNESS_MAX_FRAMES - 11.
            if (n > HARNESS_MAX_FRAMES - 1 - frame) {
                io.reply("@error run: " + arg + " frames from frame " + std::to_string(frame) +
                         " go past frame " + std::to_string(HARNESS_MAX_FRAMES - 1) +
                         ", the last the game counts");
                continue;
            }
            return frame + n;
        } else if (word == "dump" || word == "shot") {
            if (arg.empty()) {
                io.reply("@error " + word + ": expected a path");
                continue;
            }
            const bool written = word == "dump" ? io.writeDump(arg) : io.writeShot(arg);
            io.reply(written ? "@ok" : "@error " + word + ": cannot write '" + arg + "'");
        } else {
            std::vector<ScriptHold> more;
            std::string error;
            if (!parseInputScript(line, "stdin", &more, &error)) {
                io.reply("@error " + error);
                continue;
            }
            bool late = false;
            // If any hold starts at or before the last frame played, the whole line is refused and
            // nothing is added.
            for (const ScriptHold& h : more) late = late || h.first <= frame;
            if (late) {
                io.reply("@error frame " + std::to_string(frame) + " was already played");
                continue;
            }
            holds->insert(holds->end(), more.begin(), more.end());
            io.reply("@ok");
        }
    }
    // End of input stops the game like quit does, but without a "@bye" reply.
    return -1;
}
