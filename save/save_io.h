// SPDX-License-Identifier: GPL-3.0-or-later
// Where the slot, summary and record files live, and the file helpers they are read
// and replaced with.
#pragma once

#include <string>

#include "base/files.h"

// The directory of the slot, summary and record files. Every save file name is built
// from this one value.
std::string saveDirectory();
