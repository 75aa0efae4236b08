#include "save/save_io.h"

#include "base/paths.h"

std::string saveDirectory() {
    return userDataDir();
}
