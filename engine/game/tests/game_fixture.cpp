#include "game_fixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>

namespace fs = std::filesystem;

QuestionTable TwelveQuestionTable() {
  std::vector<QuestionRecord> rows = {{u"NULL", 12, u"NULL"}};
  for (int i = 1; i <= 12; ++i) {
    std::u16string text = u"第" + std::u16string(1, static_cast<char16_t>(u'0' + i % 10)) + u"题";
    int code = i <= 8 ? (i - 1) % 4 + 1 : (i % 2 == 1 ? 5 : 6);
    rows.push_back({text, code, i == 1 ? u"hb_4.jpg" : u""});
  }
  return QuestionTable(std::move(rows));
}

namespace {

void WriteSolid(const fs::path& path, int width, int height, std::uint32_t argb) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(surface, nullptr, argb);
  if (path.extension() == ".jpg") {
    IMG_SaveJPG(surface, path.c_str(), 90);
  } else {
    IMG_SavePNG(surface, path.c_str());
  }
  SDL_FreeSurface(surface);
}

// A preset that emits endlessly, small white particles fading out.
void WritePreset(const fs::path& path) {
  float record[32] = {};
  record[2] = -1.0f;                         // endless
  record[3] = 0.5f;                          // life
  record[4] = 1.0f;
  record[6] = 6.28f;                         // spread
  record[8] = 50.0f;                         // speed
  record[9] = 100.0f;
  record[16] = 1.0f;                         // size start, end
  record[17] = 0.5f;
  for (int i = 22; i < 26; ++i) record[i] = 1.0f;  // start colour
  std::int32_t emission = 100;
  std::memcpy(&record[1], &emission, 4);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(record), sizeof record);
}

}  // namespace

void WriteGameData(const fs::path& dir) {
  fs::path data = dir / "veltdata";
  fs::create_directories(data);
  WriteSolid(data / "particles.png", 128, 128, 0xFFFFFFFF);
  const char* targets[] = {"A.png", "b.png", "c.png", "d.png", "fileclose.png", "select.png"};
  for (int i = 0; i < 6; ++i) WriteSolid(data / targets[i], 128, 128, 0xFF000000 | (0x202020u * (i + 1)));
  WriteSolid(data / "e.jpg", 1400, 1100, 0xFF204060);
  WriteSolid(data / "hb_4.jpg", 120, 90, 0xFF808000);
  WritePreset(data / "particle6.psi");
  WritePreset(data / "particle7.psi");
}

float CentreX(const HostQuad& quad) { return (quad.v[0].x + quad.v[2].x) / 2; }
float CentreY(const HostQuad& quad) { return (quad.v[0].y + quad.v[2].y) / 2; }

void GameTest::SetUp() {
  dir_ = fs::temp_directory_path() / ("veltaro_game_" + std::to_string(::getpid()));
  WriteGameData(dir_);
  setenv("VELTARO_HOME", dir_.c_str(), 1);
  host_ = RecordingHost::Install();
  library_ = std::make_unique<QuizLibrary>(tables_);
}

void GameTest::TearDown() {
  library_.reset();
  EXPECT_EQ(host_->RefCount(), 1) << "every sprite, system and font gave its engine reference back";
  host_->Release();
  unsetenv("VELTARO_HOME");
  fs::remove_all(dir_);
}

void GameTest::Open(std::vector<std::int32_t> rows, int tableNo) {
  rows.insert(rows.begin(), 0);  // element 0 is never read
  ASSERT_TRUE(library_->Open(rows.data(), static_cast<int>(rows.size()) - 1, tableNo));
}

void GameTest::Frame() {
  host_->quads.clear();
  if (library_->FrameStep()) return;
  library_->RenderStep();
}

void GameTest::Frames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

void GameTest::AimAt(float x, float y) {
  host_->mouseX = x;
  host_->mouseY = y;
  Frame();
}

int GameTest::ShootFrom(float x, float y) {
  AimAt(x, y);
  host_->SetKey(kKeySpace, true);
  Frame();
  host_->SetKey(kKeySpace, false);
  int frames = 1;
  while (library_->HasShot() && frames < 100) {
    Frame();
    ++frames;
  }
  return frames;
}

float GameTest::TargetX(int code) {
  const float xs[] = {100, 300, 500, 700, 300, 100};
  return xs[code - 1] + 64;
}

QuadKind GameTest::KindOf(const HostQuad& quad) const {
  const GameResources& r = library_->Resources();
  if (quad.tex == r.backgroundTexture) return QuadKind::Background;
  if (quad.tex == r.pictureTexture) return QuadKind::Picture;
  if (quad.tex == r.particleTexture) return quad.blend == kBlendAlpha ? QuadKind::Aim : QuadKind::Particle;
  for (TextureHandle tex : r.targetTextures) {
    if (quad.tex == tex) return QuadKind::Target;
  }
  return QuadKind::Glyph;
}

std::vector<QuadKind> GameTest::Kinds() const {
  std::vector<QuadKind> kinds;
  for (const HostQuad& quad : host_->quads) {
    if (kinds.empty() || kinds.back() != KindOf(quad)) kinds.push_back(KindOf(quad));
  }
  return kinds;
}

std::u16string GameTest::Spelled(const GfxFont& font, std::size_t first, std::size_t count,
                                 const std::u16string& alphabet) const {
  auto& glyphs = const_cast<GfxFont&>(font);
  std::u16string text;
  for (std::size_t i = first; i < first + count && i < host_->quads.size(); ++i) {
    char16_t found = u'?';
    for (char16_t c : alphabet) {
      const GfxFont::Glyph* glyph = glyphs.GlyphOf(c);
      if (glyph != nullptr && glyph->tex == host_->quads[i].tex) found = c;
    }
    text += found;
  }
  return text;
}

bool GameTest::NoticeShown() const {
  return Spelled(*library_->Resources().noticeFont, 0, host_->quads.size(), u"回").find(u'回') !=
         std::u16string::npos;
}

std::vector<const HostQuad*> GameTest::Quads(QuadKind kind) const {
  std::vector<const HostQuad*> found;
  for (const HostQuad& quad : host_->quads) {
    if (KindOf(quad) == kind) found.push_back(&quad);
  }
  return found;
}
