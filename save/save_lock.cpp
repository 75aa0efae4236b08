// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "base/settings.h"
#include "save/records.h"
#include "save/save_file.h"
#include "save/save_io.h"

namespace {

int gLockFd = -1;
std::string gLockedDir;  // the directory gLockFd locks
int gState = SAVE_LOCK_NONE;

}  // namespace

int acquireSaveLock() {
    std::string dir = saveDirectory();
    // When the lock is already held on the same directory, nothing is reopened. This keeps the
    // repeated calls from savingAllowed cheap.
    if (gLockFd >= 0 && dir == gLockedDir) return gState = SAVE_LOCK_HELD;
    // The old lock is dropped before the new directory is locked, so this copy never keeps the
    // save directory it used to have.
    if (gLockFd >= 0) releaseSaveLock();  // the save directory has moved
    ::mkdir(dir.c_str(), 0755);
    // The mkdir result is not checked, because an existing directory makes it fail harmlessly;
    // this open decides. O_CLOEXEC keeps child processes from inheriting the descriptor, which
    // would otherwise keep the lock alive.
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return gState = SAVE_LOCK_NONE;
    // LOCK_NB makes a lock held by another copy fail at once instead of stalling the game.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        // The warning prints only when the state changes into SAVE_LOCK_OTHER_COPY, so polling
        // every time a screen opens does not repeat it.
        if (busy && gState != SAVE_LOCK_OTHER_COPY)
            std::fprintf(stderr, "save: another copy of the game uses %s; saving is off\n",
                         dir.c_str());
        // Any failure other than EWOULDBLOCK gives SAVE_LOCK_NONE, and savingAllowed treats that
        // as allowed.
        return gState = busy ? SAVE_LOCK_OTHER_COPY : SAVE_LOCK_NONE;
    }
    gLockFd = fd;
    gLockedDir = dir;
    return gState = SAVE_LOCK_HELD;
}

int saveLockState() {
    return gState;
}

bool savingAllowed() {
    return acquireSaveLock() != SAVE_LOCK_OTHER_COPY;
}

void releaseSaveLock() {
    if (gLockFd >= 0) ::close(gLockFd);  // closing the last descriptor drops the lock
    gLockFd = -1;
    gLockedDir.clear();
    gState = SAVE_LOCK_NONE;
}

void openSaveStorage() {
    if (acquireSaveLock() == SAVE_LOCK_HELD) {
        // Nobody else writes here, so every temporary file is a crash's leftover.
        removeLeftoverTemps(saveDirectory());
        removeLeftoverTemps(directoryOf(buildSettingsPath()));
    }
    readRecordsAtStartup();
    touchSlotBuffers();
}
