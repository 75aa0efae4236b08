// SPDX-License-Identifier: GPL-3.0-or-later
// The player's files on disk: reading one whole, and replacing one so that a crash or a
// second copy of the game never leaves it half written. Saves, records and settings all
// use the same replacement.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

enum : long { READ_MISSING = -1, READ_NOT_A_FILE = -2 };
// The whole file into `buffer` when it is at most `capacity` bytes long. READ_MISSING
// when it cannot be opened, READ_NOT_A_FILE when the name is a directory, a named pipe
// or a device (refused without waiting on it); otherwise its length (capacity + 1 when
// it is longer). `realSize`, when given, receives the file's whole length.
long readFileBytes(const std::string& path, uint8_t* buffer, size_t capacity,
                   long long* realSize = nullptr);

enum : int { REPLACE_OK = 1, REPLACE_CREATE_FAILED = 0, REPLACE_FAILED = -1 };
// Writes `bytes` to a temporary file of a name of its own beside `path`, forces it to
// disk, renames it over `path` and forces the directory entry to disk. A crash at any
// moment leaves the old file or the new one; two writers at once never share a
// temporary file. When `path` is a symbolic link the file it leads to is replaced (the
// temporary file beside it), so the link stays and keeps leading to the game's file.
// REPLACE_CREATE_FAILED when no temporary file could be made, REPLACE_FAILED when
// writing or renaming failed (the old file is untouched); either way the step, the
// path and the system's reason go to stderr.
int replaceFile(const std::string& path, const void* bytes, size_t size);

// The file a path leads to: `path` itself, or where its chain of symbolic links ends
// (relative links are taken from the link's own directory). The last name need not
// exist.
std::string resolveLinks(const std::string& path);

// Whether a directory entry is one of replaceFile's temporary files.
bool isReplaceTempName(const std::string& name);
// Removes replaceFile's temporary files (and nothing else) from `dir`; the number
// removed.
int removeLeftoverTemps(const std::string& dir);

// Renames a damaged file to "<path>.damaged-N" with the first N not taken, never
// replacing another file. Only a regular file is moved (through a symbolic link, the
// file it leads to); a directory or anything else is left where it is. The new name,
// or "" when it was not moved.
std::string keepAside(const std::string& path);

// The directory part of a path ("." when it has none).
std::string directoryOf(const std::string& path);
