#include "font_locator.h"

#include <fontconfig/fontconfig.h>

namespace {

// "WenQuanYi Zen Hei Mono", the monospaced face in that collection.
constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";
constexpr int kFallbackIndex = 1;

struct Match {
  FontFile file;
  bool isNamedFace = false;  // one of the matched font's family names is the one asked for
};

bool HasFamily(FcPattern* font, const std::string& face) {
  FcChar8* family = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
    if (FcStrCmpIgnoreCase(family, reinterpret_cast<const FcChar8*>(face.c_str())) == 0) return true;
  }
  return false;
}

std::optional<Match> MatchWithFontconfig(const std::string& face, bool bold, bool italic, bool monospaced) {
  if (FcInit() == FcFalse) return std::nullopt;
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return std::nullopt;
  if (!face.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  if (monospaced) FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* font = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (font == nullptr) return std::nullopt;
  std::optional<Match> found;
  FcChar8* file = nullptr;
  int index = 0;
  if (FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    found = Match{FontFile{reinterpret_cast<const char*>(file), index}, HasFamily(font, face)};
  }
  FcPatternDestroy(font);
  return found;
}

}  // namespace

std::optional<FontFile> LocateFont(const std::string& faceUtf8, bool bold, bool italic) {
  if (!faceUtf8.empty() && faceUtf8.front() == '/') return FontFile{faceUtf8, 0};
  // An installed face asked for by name is used as it is.
  if (auto named = MatchWithFontconfig(faceUtf8, bold, italic, false); named && named->isNamedFace) {
    return named->file;
  }
  // Otherwise (the usual Windows names such as "宋体" on this system) a monospaced
  // CJK face stands in: the game lays out every character below U+2000 half an
  // em wide, and only such a face's Latin letters and digits fit that width.
  if (auto monospaced = MatchWithFontconfig(faceUtf8, bold, italic, true)) return monospaced->file;
  return FontFile{kFallbackFont, kFallbackIndex};
}
