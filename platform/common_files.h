// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a file the game reads: only a regular file, and never waiting on the way.
// A named pipe, a device or a directory at a file's name would otherwise hang the
// game in open() or read() (a pipe without a writer) or hand it endless bytes.
#pragma once

#include <cstdio>

// A read-only descriptor of the regular file at `path`, or -1 with errno set
// (EISDIR for a directory, EINVAL for a pipe, device or socket). The open itself
// never blocks.
int openRegularFile(const char* path);
// The same as a stdio stream ("rb"), or nullptr with errno set.
std::FILE* fopenRegularFile(const char* path);
// Whether `path` names a regular file (through symbolic links).
bool isRegularFile(const char* path);
