#include "app/state_dump.h"

#include <nlohmann/json.hpp>

#include "app/input.h"
#include "app/scene.h"
#include "app/startup.h"
#include "app/title.h"
#include "app/volume.h"
#include "assets/sound.h"
#include "platform/common_text.h"
#include "platform/kit.h"

namespace {

using Json = nlohmann::ordered_json;

Json dumpScenes() {
    Json j;
    for (int slot = 0; slot < SLOT_COUNT; ++slot) j[slotName(slot)] = scenes.active[slot];
    j["nextScene"] = scenes.nextScene;
    return j;
}

Json dumpFade() {
    return Json{{"fadeOutActive", fade.fadeOutActive},
                {"fadeInActive", fade.fadeInActive},
                {"sceneSwitchReady", fade.sceneSwitchReady},
                {"screenBrightness", fade.screenBrightness}};
}

Json dumpPlayClock() {
    return Json{{"playFrames", playClock.playFrames},
                {"playSeconds", playClock.playSeconds},
                {"playMinutes", playClock.playMinutes},
                {"playHours", playClock.playHours}};
}

Json dumpInput() {
    const int32_t* p = input.pressedThisFrame;
    return Json{{"padMode", input.padMode},
                {"keyboardMode", input.keyboardMode},
                {"dirRepeat", input.dirRepeat},
                {"dirHeld", input.dirHeld},
                {"padState", input.padState},
                {"pressConfirm", p[BUTTON_CONFIRM]},
                {"pressCancel", p[BUTTON_CANCEL]},
                {"pressButton2", p[BUTTON_2]},
                {"pressButton3", p[BUTTON_3]},
                {"pressButton4", p[BUTTON_4]},
                {"pressButton5", p[BUTTON_5]},
                {"heldSpace", input.heldSpace},
                {"heldZ", input.heldZ},
                {"keyDirTimer", input.keyDirTimer},
                {"keyButtonCooldown", input.keyButtonCooldown},
                {"padDirCounter", input.padDirCounter}};
}

Json dumpStartup() {
    return Json{{"loadStage", startup.loadStage},
                {"loadingTipIndex", startup.loadingTipIndex},
                {"windowTitle", kit::windowTitle()}};
}

Json dumpTitle() { return Json{{"step", title.step}, {"cursor", title.cursor}}; }

Json dumpVolume() {
    return Json{{"step", volumeScreen.step},
                {"cursor", volumeScreen.cursor},
                {"editor", volumeScreen.editor},
                {"returnToCamp", volumeScreen.returnToCamp},
                {"midiVolume", volumes.midiVolume},
                {"mp3Volume", volumes.mp3Volume},
                {"seVolume", volumes.seVolume}};
}

}  // namespace

std::string stateDumpJson(int64_t frame) {
    Json j;
    j["frame"] = frame;
    j["scenes"] = dumpScenes();
    j["fade"] = dumpFade();
    j["playClock"] = dumpPlayClock();
    j["input"] = dumpInput();
    j["startup"] = dumpStartup();
    j["title"] = dumpTitle();
    j["volume"] = dumpVolume();
    return j.dump(2) + "\n";
}
