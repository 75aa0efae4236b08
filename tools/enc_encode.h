// SPDX-License-Identifier: GPL-3.0-or-later
// Writes .enc picture files (the format assets/enc.h reads). Build-time only: used by
// the enc-encode command and the asset generator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The byte value that occurs least often in the data (ties: the lowest value). The
// encoder uses it as the escape, since every literal escape costs two bytes.
uint8_t rarestByte(const uint8_t* data, size_t size);

// Encodes `size` bytes into a whole .enc file (header included) in *out. Copies use
// distances 1..254 and lengths 4..min(255, distance). Returns false only when the data
// is larger than the format allows (ENC_MAX_DECODED_SIZE).
bool encodeEnc(const uint8_t* data, size_t size, std::vector<uint8_t>* out);
