// Where the game's files live: the data directory holds material/ and the settings file.
#pragma once

#include <string>

void setDataDir(const std::string& dir);
const std::string& dataDir();
// dataDir joined with a relative path ("material/picture/enc/kao.enc").
std::string dataPath(const std::string& relative);
// The directory holding material/: beside the executable, else the current directory;
// if neither holds it, the executable's directory.
std::string findDataDir(const char* argv0);
