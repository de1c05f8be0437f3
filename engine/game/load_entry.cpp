// The library's one exported function.
#include <cstdint>

#include "quiz_library.h"

extern "C" __attribute__((visibility("default"))) std::int32_t _load(std::int32_t* rowNumbers, std::int32_t rowCount,
                                                                      std::int32_t tableNo) {
  return QuizLibrary::Shared().Load(rowNumbers, rowCount, tableNo);
}
