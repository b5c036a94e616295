/*
 * Lays PNG pictures out on one sheet, twelve to a row with their names below, and returns the
 * sheet as PNG bytes. drawSheet decodes each picture from memory through readBytes, with a Reader
 * holding the position, and gathers the encoded sheet through appendBytes. Problems go into error
 * and the result is then empty. The caller must pass error in empty, because text already in it
 * stops the encoding.
 */
#include "tools/assetgen/sheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

// Borrows the bytes, which must outlive the read. A new Reader per picture starts again at 0.
struct Reader {
  const std::vector<std::uint8_t>* bytes;
  size_t at = 0;
};

cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length) {
  auto* r = static_cast<Reader*>(closure);
  // A request is met in full or fails: with 100 bytes and at 96, 4 succeed and 8 do not.
  if (r->at + length > r->bytes->size()) return CAIRO_STATUS_READ_ERROR;
  std::copy(r->bytes->begin() + r->at, r->bytes->begin() + r->at + length, data);
  r->at += length;
  return CAIRO_STATUS_SUCCESS;
}

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::vector<std::uint8_t> drawSheet(const std::vector<SheetEntry>& pictures, std::string& error) {
  const int tile = 220, label = 26, columns = 12;
  // Rounds up: 12 pictures give 23 / 12 = 1 row, 13 give 2.
  const int rows = int((pictures.size() + columns - 1) / columns);
  const int width = columns * tile, height = rows * (tile + label);
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.22);
  cairo_paint(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  for (size_t i = 0; i < pictures.size(); ++i) {
    const int x = int(i % columns) * tile, y = int(i / columns) * (tile + label);
    // Checkerboard behind the picture shows its transparent parts.
    for (int cy = 0; cy < tile - 4; cy += 10)
      for (int cx = 0; cx < tile - 4; cx += 10) {
        bool light = ((cx / 10) + (cy / 10)) % 2 == 0;
        cairo_set_source_rgb(cr, light ? 0.86 : 0.72, light ? 0.86 : 0.72, light ? 0.86 : 0.72);
        // The squares are trimmed at the edge: 216 is not a multiple of 10, so the last is 6 wide.
        cairo_rectangle(cr, x + 2 + cx, y + 2 + cy, std::min(10, tile - 4 - cx), std::min(10, tile - 4 - cy));
        cairo_fill(cr);
      }
    Reader reader{&pictures[i].png};
    cairo_surface_t* pic = cairo_image_surface_create_from_png_stream(readBytes, &reader);
    if (cairo_surface_status(pic) == CAIRO_STATUS_SUCCESS) {
      int pw = cairo_image_surface_get_width(pic), ph = cairo_image_surface_get_height(pic);
      // Shrinks to fit 212 but does not enlarge: a height of 1120 gives about 0.19, a 47 cell
      // stays at 1.
      double scale = std::min(1.0, std::min(double(tile - 8) / pw, double(tile - 8) / ph));
      cairo_save(cr);
      cairo_translate(cr, x + (tile - pw * scale) / 2, y + (tile - ph * scale) / 2);
      cairo_scale(cr, scale, scale);
      cairo_set_source_surface(cr, pic, 0, 0);
      cairo_paint(cr);
      cairo_restore(cr);
    } else {
      // The loop goes on, so error names the last unreadable picture.
      error = "cannot read back " + pictures[i].name;
    }
    cairo_surface_destroy(pic);
    // The name, shortened from the left when it does not fit.
    std::string name = pictures[i].name;
    if (name.compare(0, 5, "back/") == 0) name = name.substr(5);
    cairo_set_font_size(cr, 11);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, name.c_str(), &ext);
    // Stops at four characters even if the text is still too wide.
    while (ext.width > tile - 6 && name.size() > 4) {
      name = name.substr(1);
      cairo_text_extents(cr, name.c_str(), &ext);
    }
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, x + (tile - ext.width) / 2, y + tile + 16);
    cairo_show_text(cr, name.c_str());
  }
  cairo_destroy(cr);
  std::vector<std::uint8_t> png;
  if (error.empty() && cairo_surface_write_to_png_stream(sheet, appendBytes, &png) != CAIRO_STATUS_SUCCESS) {
    error = "PNG encoding failed";
    png.clear();
  }
  cairo_surface_destroy(sheet);
  return png;
}

}  // namespace assetgen
