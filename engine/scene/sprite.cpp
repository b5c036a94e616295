/*
 * Shows one texture as a node, sized in points from the texture's pixels. The factories and
 * setPicture all lead to setTexture, which keeps texture and content size in step, and draw then
 * stretches the whole texture over that size.
 */
#include "engine/scene/sprite.h"

#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/draw_context.h"

namespace engine {

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

Sprite* Sprite::create(const std::string& path) {
  auto* s = new Sprite();
  s->setPicture(path);
  return s;
}

Sprite* Sprite::createWithImage(const Image& image) {
  auto* s = new Sprite();
  // An empty image leaves the sprite without a texture, and draw then skips it.
  if (!image.empty()) s->setTexture(Director::get()->textures().fromImage(image));
  return s;
}

Sprite* Sprite::createWithTexture(std::shared_ptr<Texture> texture) {
  auto* s = new Sprite();
  s->setTexture(std::move(texture));
  return s;
}

Sprite* Sprite::createEmpty() { return new Sprite(); }

void Sprite::setPicture(const std::string& path) {
  path_ = path;
  setTexture(Director::get()->textures().get(path));
}

void Sprite::setTexture(std::shared_ptr<Texture> texture) {
  texture_ = std::move(texture);
  // At a content scale of 2, a 200x100 pixel texture gives 100x50 points.
  const float scale = Director::get()->contentScale();
  if (texture_)
    setContentSize({texture_->pixelWidth() / scale, texture_->pixelHeight() / scale});
  else
    setContentSize({0, 0});
}

void Sprite::draw(DrawContext& ctx, const Affine& world, float opacity) {
  if (!texture_) return;
  Affine w = world;
  // Mirrors in local space before world applies: at width 100, x = 0 goes to 100 and 100 to 0, so
  // the picture keeps its rectangle.
  if (flipX_) w = world * Affine{-1, 0, 0, 1, contentSize().width, 0};
  const PixelRect src{0, 0, static_cast<float>(texture_->pixelWidth()),
                      static_cast<float>(texture_->pixelHeight())};
  drawQuad(ctx, *texture_, src, contentSize(), w, opacity, color());
}

}  // namespace engine
