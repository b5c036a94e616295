// The asset tree the game reads by path, and small readers for its files.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/puzzle/neko_shapes.h"

namespace asset_tree {

// KK_ASSET_DIR is a macro the build has to define as a string; without it this header does not
// compile.
inline std::string root() { return KK_ASSET_DIR; }
inline std::string path(const std::string& name) { return root() + "/" + name; }

// Returns false only when the file cannot be opened, and then leaves `out` as it was. An empty
// file counts as a success with no bytes, so callers that need content check the size themselves.
inline bool readBytes(const std::string& name, std::vector<std::uint8_t>& out) {
  std::ifstream in(path(name), std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

inline std::vector<std::string> sounds() {
  return {"sound/Title.ogg",  "sound/Game1.ogg", "sound/Game2.ogg", "sound/Game3.ogg", "sound/Game4.ogg",
          "sound/end.ogg",    "sound/button.ogg", "sound/move.ogg", "sound/Nyan1.ogg", "sound/Nyan2.ogg",
          "sound/Clear.ogg",  "sound/close.ogg",  "sound/hint.ogg", "sound/Kiran.ogg"};
}

// Each of these names is also in sounds(). A track added here has to be added there too, or
// everyNamedFile() will not cover it.
inline std::vector<std::string> music() {
  return {"sound/Title.ogg", "sound/Game1.ogg", "sound/Game2.ogg", "sound/Game3.ogg", "sound/Game4.ogg", "sound/end.ogg"};
}

inline std::vector<std::string> animations() {
  return {"Rogo/Rogo.ExportJson",           "back/StageKuma/StageKuma.ExportJson", "Conplete/Blue/Blue.ExportJson",
          "Conplete/Green/Green.ExportJson", "Conplete/Orenge/Orenge.ExportJson",   "Conplete/Pink/Pink.ExportJson",
          "Conplete/Purple/Purple.ExportJson", "Conplete/Yellow/Yellow.ExportJson"};
}

// Every picture the game names.
inline std::vector<std::string> pictures() {
  std::vector<std::string> p = {
      "back/BG_Mask.png", "back/Button_Hint.png", "back/Button_Hint_Push.png", "back/Button_Retry.png",
      "back/Button_Retry_Push.png", "back/Button_Title.png", "back/Button_Title_Push.png", "back/Sinsaku.png",
      "back/Twitter.png", "back/DougaWindow/Bminai.png", "back/DougaWindow/Bminai_p.png", "back/DougaWindow/Bmiru.png",
      "back/DougaWindow/Bmiru_p.png", "back/DougaWindow/Close.png", "back/DougaWindow/Close_Mask.png",
      "back/DougaWindow/Douga2.png", "back/DougaWindow/Douga2_Push.png", "back/DougaWindow/HintHelp.png",
      "back/DougaWindow/HintHelp_Mask.png", "back/DougaWindow/Hint_Win.png", "back/DougaWindow/Hintmiru_Win.png",
      "back/Game/Masu.png", "back/Game/hint.png", "back/Review/Review_Kondo.png", "back/Review/Review_Kondo_Push.png",
      "back/Review/Review_Neko.png", "back/Review/Review_Window.png", "back/Review/Review_neko_Push.png",
      "back/Select/Masu.png", "back/Select/StageBack.png", "back/Select/TitleBack.png", "back/Select/TitleBack_Push.png",
      "back/Select/Point.png", "back/Select/Point_Mask2.png", "back/StageClear/Back_Stageclear.png",
      "back/StageClear/Button_Next.png", "back/StageClear/Button_Next_Push.png", "back/StageClear/Button_Stop.png",
      "back/StageClear/Button_Stop_Push.png", "back/StageClear/Button_Twitter.png",
      "back/StageClear/Button_Twitter_Push.png", "back/StageClear/StageClear.png", "back/Title/Game.png",
      "back/Title/GameSetumei.png", "back/Title/Game_Push.png", "back/Title/How To Play_Push.png",
      "back/Title/HowToPlay.png", "back/Title/Sound_Off.png", "back/Title/Sound_On.png", "back/Title/Start.png",
      "back/Title/Start_Push.png", "back/Title/Title_Back.png", "back/Title/Title_Name.png", "back/Title/Twitter.png",
      "back/Title/Twitter_Push.png"};
  // The two numberings differ: the game backgrounds run from Stage1 to Stage4, the selection backs
  // from Back0 to Back3.
  for (int i = 1; i <= 4; ++i) p.push_back("back/Game/Background/Stage" + std::to_string(i) + ".png");
  for (int i = 0; i <= 3; ++i) p.push_back("back/Select/Back" + std::to_string(i) + ".png");
  // Two pictures for each kind and rotation: kind 0, rotation 1 adds "Neko0_1.png" and
  // "Catch_Neko0_1.png". The counts come from neko_shapes, so a new shape extends the list without
  // an edit here.
  for (int k = 0; k < neko_shapes::kKinds; ++k)
    for (int r = 0; r < neko_shapes::kRotations; ++r) {
      std::string suffix = std::to_string(k) + "_" + std::to_string(r) + ".png";
      p.push_back("back/Game/NEko/Neko" + suffix);
      p.push_back("back/Game/NEko/Catch_Neko" + suffix);
    }
  return p;
}

// music() is left out on purpose of the joined list: its names are already in sounds(), and the
// asset test fails when a name appears twice.
inline std::vector<std::string> everyNamedFile() {
  std::vector<std::string> all = pictures();
  for (const auto& s : sounds()) all.push_back(s);
  for (const auto& a : animations()) all.push_back(a);
  all.push_back("Font/nikumaru.otf");
  return all;
}

// A decoded picture: straight alpha read back from cairo's premultiplied pixels.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> argb;  // premultiplied, as cairo holds it
  bool ok() const { return width > 0 && height > 0; }
  // Pixels are stored row by row without padding, so in a picture 10 wide the pixel (1, 2) is
  // element 21. Alpha is the top byte of the 32-bit value, whatever the machine's byte order.
  // Coordinates are not checked; the caller keeps them inside the picture.
  int alpha(int x, int y) const { return int(argb[size_t(y) * size_t(width) + size_t(x)] >> 24); }
};

// A file that is missing or does not decode yields a 0 x 0 picture, so ok() is the way to detect
// failure. Cairo reports errors through a surface with an error status, not a null pointer, which
// is why the surface is destroyed on both paths.
inline Picture load(const std::string& name) {
  Picture pic;
  cairo_surface_t* s = cairo_image_surface_create_from_png(path(name).c_str());
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    // Cairo asks for a flush before its pixel memory is read directly.
    cairo_surface_flush(s);
    pic.width = cairo_image_surface_get_width(s);
    pic.height = cairo_image_surface_get_height(s);
    // The stride is in bytes and may be larger than four times the width. Source rows are
    // therefore found through the stride, while the copy is packed tightly by width.
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    pic.argb.resize(size_t(pic.width) * size_t(pic.height));
    bool hasAlpha = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32;
    for (int y = 0; y < pic.height; ++y)
      for (int x = 0; x < pic.width; ++x) {
        std::uint32_t v = reinterpret_cast<const std::uint32_t*>(data + size_t(y) * size_t(stride))[x];
        // In a surface without alpha the top byte is unused and may hold anything. Setting it to
        // 255 makes such a picture read as opaque in alpha() and in pixel comparisons.
        pic.argb[size_t(y) * size_t(pic.width) + size_t(x)] = hasAlpha ? v : (v | 0xff000000u);
      }
  }
  cairo_surface_destroy(s);
  return pic;
}

}  // namespace asset_tree
