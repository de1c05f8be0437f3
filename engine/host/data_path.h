#pragma once
// Where the engine finds its files. Stored paths keep the form the game data
// uses ("veltdata\\particles.png": backslashes, possibly GBK bytes); they become
// native paths only here, at the moment a file is opened.

#include <string>

// VELTARO_HOME when set; else the directory of the file this code was linked into when it
// holds veltdata/ (the runnable tree); else the learner's data directory that the trainer
// prepared; else an installation's shared data beside the library's lib/ directory.
std::string EngineBaseDir();

// The same choice with its inputs given: `home` may be null or empty, `linkedDir` is the
// directory of the library, `userDataDir` the learner's data directory (may be empty).
std::string ChooseEngineBaseDir(const char* home, const std::string& linkedDir,
                                const std::string& userDataDir);

// A stored path as a native one: "/" separators, UTF-8 text, relative paths
// placed under EngineBaseDir(). Absolute native paths are kept.
std::string NativePath(const char* stored);
