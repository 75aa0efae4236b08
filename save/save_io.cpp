// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/save_io.h"

#include "base/paths.h"

// The save files share the user data directory rather than having a folder of their own.
std::string saveDirectory() {
    return userDataDir();
}
