// What the scene graph needs from a drawing backend. All rectangles here are in target pixels,
// y down from the top, as the backend sees them.
#pragma once

#include <memory>

#include "engine/base/geometry.h"
#include "engine/image/image.h"

namespace engine {

class Texture {
 public:
  virtual ~Texture() = default;
  int pixelWidth() const { return width_; }
  int pixelHeight() const { return height_; }

 protected:
  Texture(int w, int h) : width_(w), height_(h) {}

 private:
  int width_, height_;
};

struct PixelRect {
  float x = 0, y = 0, w = 0, h = 0;
};

struct ClipRect {
  int x = 0, y = 0, w = 0, h = 0;
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual std::shared_ptr<Texture> createTexture(const Image& image) = 0;

  virtual int pixelWidth() const = 0;
  virtual int pixelHeight() const = 0;

  virtual void clear(Color4 color) = 0;
  // Draws src (texture pixels) into dst, turned clockwise by angle degrees about dst's centre,
  // mirrored when flipX / flipY, with alpha 0..255 and a colour tint.
  virtual void drawTexture(const Texture& texture, const PixelRect& src, const PixelRect& dst,
                           float angle, bool flipX, bool flipY, std::uint8_t alpha, Color3 tint) = 0;
  virtual void fillRect(const PixelRect& dst, Color4 color) = 0;
  // Restricts drawing to clip; null lifts the restriction.
  virtual void setClip(const ClipRect* clip) = 0;
  virtual void present() = 0;
  // The last frame drawn, as an opaque RGBA picture.
  virtual bool readPixels(Image& out) = 0;
};

}  // namespace engine
