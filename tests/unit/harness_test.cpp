// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/harness.h"
#include "app/harness_serve.h"
#include "base/scene.h"
#include "test_support.h"

namespace {

// Checks the harness layer: the input-script parser, the two ways of reading parsed holds per
// frame, option parsing with its exact error texts, the serve-mode command loop and the JSON state
// dump. parseInputScript turns text into ScriptHold entries and uses the file name only as the
// prefix of its errors. scriptedInputForFrame and scriptedTextForFrame scan every hold for one
// frame. ScriptCursor must give the same answers while keeping state between calls. serveCommands
// reads lines through ServeIo callbacks, appends accepted holds and returns the frame to pause
// after, or -1 to stop.
class HarnessTest : public GameTest {};

TEST_F(HarnessTest, InputScriptHoldsKeysOverFrameRanges) {
    // Each line is a frame or an inclusive START-END range followed by key names. "#" starts a
    // comment, and blank lines give no hold. Key names may contain a space, as "Keypad 8" and
    // "Right Shift" show, and Pad:N names one pad bit.
    const std::string script =
        "# open the menu\n"
        "10 Return\n"
        "20-29 Down Z   # walk and confirm\n"
        "30 Keypad 8 Right Shift\n"
        "40-41 Pad:16 Pad:8\n"
        "\n";
    std::vector<ScriptHold> holds;
    std::string error;
    ASSERT_TRUE(parseInputScript(script, "s.txt", &holds, &error)) << error;
    // The comment line and the blank line add nothing; each of the four key lines becomes one
    // hold.
    ASSERT_EQ(holds.size(), 4u);

    uint8_t keys[256];
    int pad = 0;
    // A single-frame hold is down only on its frame: Return is 1 on frame 10 and 0 on frame 11.
    scriptedInputForFrame(holds, 10, keys, &pad);
    EXPECT_EQ(keys[kit::KEY_RETURN], 1);
    scriptedInputForFrame(holds, 11, keys, &pad);
    EXPECT_EQ(keys[kit::KEY_RETURN], 0);
    // Ranges include their end, so frame 29 still holds Down and Z from the 20-29 line.
    scriptedInputForFrame(holds, 29, keys, &pad);
    EXPECT_EQ(keys[kit::KEY_DOWN], 1);
    EXPECT_EQ(keys[kit::KEY_Z], 1);
    scriptedInputForFrame(holds, 30, keys, &pad);
    EXPECT_EQ(keys[kit::KEY_NUMPAD8], 1);
    EXPECT_EQ(keys[kit::KEY_RSHIFT], 1);
    scriptedInputForFrame(holds, 41, keys, &pad);
    // Pad bits held on the same frame are ORed into one word: Pad:16 and Pad:8 give 24.
    EXPECT_EQ(pad, 16 | 8);
}

// A Text: line types the rest of its line (spaces inside kept) on its one frame and holds
// no key.
TEST_F(HarnessTest, InputScriptTypesTextOnItsFrame) {
    std::vector<ScriptHold> holds;
    std::string error;
    // Frame 5 carries both a Text: line and a Z line, so text and keys can share a frame. The text
    // stops at the comment mark, its trailing spaces dropped and its inner space kept.
    ASSERT_TRUE(
        parseInputScript("5 Text:ナオ 2  # a name\n5 Z\n6 Text:B\n", "s.txt", &holds, &error))
        << error;
    EXPECT_EQ(scriptedTextForFrame(holds, 5), "ナオ 2");
    EXPECT_EQ(scriptedTextForFrame(holds, 6), "B");
    // A frame with no Text: line types nothing.
    EXPECT_EQ(scriptedTextForFrame(holds, 7), "");
    uint8_t keys[256];
    int pad = 0;
    scriptedInputForFrame(holds, 6, keys, &pad);
    EXPECT_EQ(keys[kit::KEY_B], 0) << "typed text is no key press";
    scriptedInputForFrame(holds, 5, keys, &pad);
    EXPECT_EQ(keys[kit::KEY_Z], 1);
}

// The cursor the game plays scripts with gives, frame by frame, what a scan of every hold
// gives: overlapping holds, holds out of order, text on a held frame, holds appended while
// playing (as serve mode does) and a frame earlier than the last.
TEST_F(HarnessTest, ScriptCursorAgreesWithAScanOfEveryHold) {
    std::vector<ScriptHold> holds;
    std::string error;
    // The holds are out of frame order and overlap. Frame 12 gets two Text: lines plus a key
    // range, and 20-20 is a one-frame range.
    ASSERT_TRUE(parseInputScript("30-40 Down\n5 Z\n10-50 Pad:16\n12 Text:ナナ\n12 Text: 2\n"
                                 "20-20 X\n12-14 Z Up\n60 Return\n",
                                 "s.txt", &holds, &error))
        << error;
    std::vector<ScriptHold> later;
    ASSERT_TRUE(parseInputScript("70-80 Left\n75 Text:A\n65 Z\n", "t.txt", &later, &error)) << error;

    // The cursor keeps state between calls, so it is first fed frames in rising order, as the game
    // plays them.
    ScriptCursor cursor;
    auto agree = [&](int64_t frame) {
        uint8_t want[256], got[256];
        int wantPad = 0, gotPad = 0;
        std::string typed;
        scriptedInputForFrame(holds, frame, want, &wantPad);
        cursor.frame(holds, frame, got, &gotPad, &typed);
        EXPECT_EQ(std::memcmp(want, got, 256), 0) << "keys on frame " << frame;
        EXPECT_EQ(gotPad, wantPad) << "pad on frame " << frame;
        EXPECT_EQ(typed, scriptedTextForFrame(holds, frame)) << "text on frame " << frame;
    };
    for (int64_t f = 0; f <= 62; ++f) agree(f);
    // Holds appended after play has started must be picked up by the same cursor, as happens when
    // serve mode adds lines.
    holds.insert(holds.end(), later.begin(), later.end());
    for (int64_t f = 63; f <= 85; ++f) agree(f);
    // Frames earlier than the last one asked must still agree with the scan, so the cursor cannot
    // rely on frames only rising.
    for (int64_t f : {11, 12, 13, 35, 76}) agree(f);
}

TEST_F(HarnessTest, InputScriptErrorsNameFileAndLine) {
    struct Case {
        const char* script;
        const char* error;
    };
    // Line numbers count every line, comments and blank lines included, so the third line of the
    // third case reports 3. A leading minus is read as a malformed frame token, not as a range.
    // Pad bits must be powers of two up to 16384, and text takes a single frame and at least one
    // non-space character.
    const Case cases[] = {
        {"10 Return\nx Return\n", "s.txt:2: expected a frame number or START-END, got 'x'"},
        {"10\n", "s.txt:1: no key named after the frames"},
        {"# c\n\n5 Returnn\n", "s.txt:3: unknown key 'Returnn'"},
        {"9-3 Z\n", "s.txt:1: frame range ends before it starts"},
        {"-3 Z\n", "s.txt:1: expected a frame number or START-END, got '-3'"},
        {"1 Pad:3\n", "s.txt:1: bad pad bit 'Pad:3' (a power of two 1..16384)"},
        {"1 Pad:x\n", "s.txt:1: bad pad bit 'Pad:x' (a power of two 1..16384)"},
        {"1-2-3 Z\n", "s.txt:1: expected a frame number or START-END, got '1-2-3'"},
        {"1-2 Text:A\n", "s.txt:1: text is typed on one frame, not a range"},
        {"3 Text:   \n", "s.txt:1: nothing to type after 'Text:'"},
    };
    for (const Case& c : cases) {
        std::vector<ScriptHold> holds;
        std::string error;
        EXPECT_FALSE(parseInputScript(c.script, "s.txt", &holds, &error)) << c.script;
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(HarnessTest, OptionsParseAndRejectBadValues) {
    {
        const char* argv[] = {"vesk",   "--headless",   "--fast",
                              "--seed", "42",           "--frames",
                              "300",    "--dump-state", "299:/tmp/vesk-dump.json"};
        HarnessOptions o;
        std::string error;
        // argc is 9, the count of argv entries including the program name.
        ASSERT_TRUE(parseHarnessOptions(9, const_cast<char**>(argv), &o, &error)) << error;
        EXPECT_TRUE(o.headless);
        EXPECT_TRUE(o.fast);
        EXPECT_EQ(o.seed, 42);
        EXPECT_EQ(o.frames, 300);
        // Dump requests are keyed by frame; 299 is the last frame a 300-frame run plays.
        ASSERT_EQ(o.dumps.count(299), 1u);
    }
    struct Case {
        std::vector<const char*> args;
        const char* error;
    };
    // Frames run 1..2147483647 and seeds 0..4294967295. A dump or screenshot frame must be at most
    // 2147483646 and below the --frames count, whatever the order of the options. Output paths are
    // checked while parsing: a missing directory or a directory given as the path is refused,
    // --data must name a directory and --serve needs --headless.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--frames"}, "--frames: missing value"},
        {{"--frames", "0"}, "--frames: expected a number 1..2147483647, got '0'"},
        {{"--frames", "2147483648"}, "--frames: expected a number 1..2147483647, got '2147483648'"},
        // A frame the run never reaches would end it with status 0 and nothing written.
        {{"--frames", "5", "--dump-state", "50:/tmp/F.json"},
         "--dump-state: frame 50 is never played (--frames 5 plays frames 0..4), so "
         "'/tmp/F.json' would not be written"},
        {{"--screenshot", "5:/tmp/F.png", "--frames", "5"},
         "--screenshot: frame 5 is never played (--frames 5 plays frames 0..4), so "
         "'/tmp/F.png' would not be written"},
        {{"--dump-state", "2147483647:/tmp/F.json"},
         "--dump-state: expected FRAME:PATH with FRAME 0..2147483646, got "
         "'2147483647:/tmp/F.json'"},
        {{"--seed", "abc"}, "--seed: expected a number 0..4294967295, got 'abc'"},
        {{"--screenshot", "12"},
         "--screenshot: expected FRAME:PATH with FRAME 0..2147483646, got '12'"},
        {{"--screenshot", "5:/nonexistent-dir/x.png"},
         "--screenshot: cannot write '/nonexistent-dir/x.png': directory /nonexistent-dir does "
         "not exist"},
        {{"--dump-state", "5:/tmp"}, "--dump-state: cannot write '/tmp': is a directory"},
        {{"--data", "/nonexistent-dir"}, "--data: '/nonexistent-dir' is not a directory"},
        {{"--serve"}, "--serve: runs headless only (add --headless)"},
    };
    for (const Case& c : cases) {
        // Each case gets the program name in front, so the parser sees the arguments from argv[1]
        // on as usual.
        std::vector<const char*> argv = {"vesk"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        HarnessOptions o;
        std::string error;
        EXPECT_FALSE(parseHarnessOptions(static_cast<int>(argv.size()),
                                         const_cast<char**>(argv.data()), &o, &error));
        EXPECT_EQ(error, c.error);
    }
}

// Serve mode: one conversation, command by command, with what the game answers and what
// it does. A bad command changes nothing; the loop gives back the frame to pause after.
TEST_F(HarnessTest, ServeModeAnswersEachCommandAndLetsTheGameGoOnOnlyWithRun) {
    struct Step {
        const char* command;
        const char* answer;  // nullptr: the command lets the game go on (no answer line)
    };
    // The session starts after frame 10. Lines for frames 12 and 15-20 are taken, and frame 10 is
    // refused as already played. A run count must keep 10 + N at or below 2147483646, so
    // 2147483637 (reaching 2147483647) is refused. A count too large for 64 bits is reported as
    // not a number, while the 64-bit maximum is refused as going too far.
    const Step steps[] = {
        {"12 Z", "@ok"},
        {"15-20 Down Pad:16", "@ok"},
        {"10 Z", "@error frame 10 was already played"},
        {"bogus", "@error stdin:1: expected a frame number or START-END, got 'bogus'"},
        {"run 0", "@error run: expected a number of frames >= 1, got '0'"},
        {"run x", "@error run: expected a number of frames >= 1, got 'x'"},
        {"run 9223372036854775807",
         "@error run: 9223372036854775807 frames from frame 10 go past frame 2147483646, the "
         "last the game counts"},
        {"run 2147483637",
         "@error run: 2147483637 frames from frame 10 go past frame 2147483646, the last the "
         "game counts"},
        {"run 9223372036854775808",
         "@error run: expected a number of frames >= 1, got '9223372036854775808'"},
        {"dump", "@error dump: expected a path"},
        {"dump /state.json", "@ok"},
        {"shot /no/such/dir/x.png", "@error shot: cannot write '/no/such/dir/x.png'"},
        {"", "@error empty command"},
        {"run 30", nullptr},
    };
    std::vector<std::string> input, answers, dumps;
    for (const Step& s : steps) input.push_back(s.command);
    size_t next = 0;
    ServeIo io;
    // Returning false reports the end of input, which serveCommands treats like quit.
    io.readLine = [&](std::string* line) {
        if (next >= input.size()) return false;
        *line = input[next++];
        return true;
    };
    io.reply = [&](const std::string& line) { answers.push_back(line); };
    // Every dump succeeds and records its path, so the test can check that exactly one dump
    // command reached it.
    io.writeDump = [&](const std::string& path) {
        dumps.push_back(path);
        return true;
    };
    // Any path under /no/such/ fails, which produces the shot error; other shots succeed.
    io.writeShot = [](const std::string& path) {
        return path.find("/no/such/") == std::string::npos;
    };

    std::vector<ScriptHold> holds;
    // run 30 gives no answer line, ends the loop and returns 10 + 30 = 40.
    EXPECT_EQ(serveCommands(10, &holds, io), 40) << "run 30 after frame 10 pauses after frame 40";
    std::vector<std::string> expected;
    for (const Step& s : steps)
        if (s.answer) expected.push_back(s.answer);
    EXPECT_EQ(answers, expected);
    EXPECT_EQ(dumps, std::vector<std::string>{"/state.json"});
    // Refused commands add no hold; only the two accepted hold lines are appended.
    ASSERT_EQ(holds.size(), 2u) << "only the two lines for later frames were taken";
    uint8_t keys[256];
    int pad = 0;
    scriptedInputForFrame(holds, 12, keys, &pad);
    EXPECT_EQ(keys[kit::KEY_Z], 1);
    scriptedInputForFrame(holds, 20, keys, &pad);
    EXPECT_EQ(keys[kit::KEY_DOWN], 1);
    EXPECT_EQ(pad, 16);

    // quit, and the end of input, stop the game.
    input = {"quit"};
    next = 0;
    answers.clear();
    EXPECT_EQ(serveCommands(40, &holds, io), -1);
    EXPECT_EQ(answers, std::vector<std::string>{"@bye"});
    input.clear();
    next = 0;
    EXPECT_EQ(serveCommands(40, &holds, io), -1);
}

TEST_F(HarnessTest, StateDumpNamesEverySceneFlagAndTheFade) {
    sceneFlag(SLOT_TITLE) = 1;
    scenes.nextScene = SCENE_EVENT;
    fade.fadeOutActive = 1;
    fade.screenBrightness = 120;
    // dumpGameState takes the frame to report and returns JSON text.
    auto j = nlohmann::json::parse(dumpGameState(12));
    EXPECT_EQ(j["frame"], 12);
    EXPECT_EQ(j["scenes"]["SCENE_TITLE"], 1);
    EXPECT_EQ(j["scenes"]["SCENE_FIELD"], 0);
    EXPECT_EQ(j["scenes"]["encounterWipe"], 0);
    // nextScene is written as its number; the test expects 16 for SCENE_EVENT.
    EXPECT_EQ(j["scenes"]["nextScene"], 16);
    EXPECT_EQ(j["fade"]["fadeOutActive"], 1);
    EXPECT_EQ(j["fade"]["screenBrightness"], 120);
    // The scenes object holds one key per scene slot plus two more, nextScene and visited.
    EXPECT_EQ(j["scenes"].size(), static_cast<size_t>(SLOT_COUNT + 2));  // with "visited"
    EXPECT_TRUE(j["input"].contains("dirRepeat"));
    EXPECT_TRUE(j["playClock"].contains("playHours"));
    EXPECT_TRUE(j["startup"].contains("loadStage"));
}

}  // namespace
