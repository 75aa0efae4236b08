// SPDX-License-Identifier: GPL-3.0-or-later
// The data directory: the one holding material/, read only. Every picture, sound and
// map the game loads is found from here.
#pragma once

#include <string>

void setDataDir(const std::string& dir);
const std::string& dataDir();
// dataDir joined with a relative path ("material/picture/enc/kao.enc").
std::string dataPath(const std::string& relative);
