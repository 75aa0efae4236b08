// SPDX-License-Identifier: GPL-3.0-or-later
// The two ways the balance tool plays a battle: pressing 攻撃 on the first enemy every
// turn, and a player who heals, guards, gathers dark matter and uses traits, items and
// the recovery skill where they help. A policy only chooses keys for the next frame from
// what the screen shows (the battle, the trait page, the item menu); the game does the rest.
#pragma once

#include <cstdint>

enum class Policy { AttackOnly, Player };

// What one battle did, gathered frame by frame while the policy plays.
struct BattleLog {
    int64_t commandsUsed[10] = {};
    int deaths = 0;
    int hitsTaken[4] = {};
    int biggestHit[4] = {};   // the largest damage a party slot took from one enemy hit
    int64_t damageDealt[4] = {};
    int attacksLanded[4] = {};
};

// Prints each turn's choice on stderr.
void policyTrace(bool on);
// Starts a new battle's bookkeeping.
void policyReset();
// Keys for the next frame (kit key array); `frame` counts the battle's frames.
void policyKeys(Policy policy, int frame, uint8_t keys[256]);
// Called after each frame: watches hits and falls.
void policyObserve();
const BattleLog& policyLog();
