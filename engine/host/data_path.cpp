#include "data_path.h"

#include <cstdlib>
#include <dlfcn.h>
#include <sys/stat.h>

#include "ansi_text.h"

namespace {

bool HoldsData(const std::string& dir) {
  struct stat info {};
  return !dir.empty() && stat((dir + "/veltdata").c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string LinkedDir() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&EngineBaseDir), &info) != 0 && info.dli_fname != nullptr) {
    std::string file = info.dli_fname;
    size_t slash = file.rfind('/');
    if (slash != std::string::npos) return slash == 0 ? "/" : file.substr(0, slash);
  }
  return ".";
}

// Where the trainer keeps a learner's own copy of the data (XDG data directory).
std::string UserDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
    return std::string(xdg) + "/veltaro";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return std::string(home) + "/.local/share/veltaro";
  }
  return {};
}

}  // namespace

std::string ChooseEngineBaseDir(const char* home, const std::string& linkedDir,
                                const std::string& userDataDir) {
  if (home != nullptr && *home != '\0') return home;
  if (HoldsData(linkedDir)) return linkedDir;
  if (HoldsData(userDataDir)) return userDataDir;
  // An installed library lives in <prefix>/lib or <prefix>/lib/veltaro.
  for (const char* up : {"/../share/veltaro", "/../../share/veltaro"}) {
    if (HoldsData(linkedDir + up)) return linkedDir + up;
  }
  return linkedDir;
}

std::string EngineBaseDir() {
  return ChooseEngineBaseDir(std::getenv("VELTARO_HOME"), LinkedDir(), UserDataDir());
}

std::string NativePath(const char* stored) {
  if (stored == nullptr) return {};
  std::string path = AnsiOrUtf8ToUtf8(stored);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  if (!path.empty() && path.front() == '/') return path;
  std::string base = EngineBaseDir();
  if (base.empty() || base.back() != '/') base += '/';
  return base + path;
}
