// SPDX-License-Identifier: GPL-3.0-or-later
// The asset generator's two halves. Each writes its files under OUTDIR/material/ and
// returns false (after printing why) on failure.
#pragma once

#include <string>

bool generateArt(const std::string& outDir);
bool generateAudio(const std::string& outDir);

// With `on`, generateArt also writes a PNG of every sheet to OUTDIR/preview/ (for
// looking at the pictures while drawing them).
void setArtPreview(bool on);
