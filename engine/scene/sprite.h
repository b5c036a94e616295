// A node that shows a picture. Its content size is the picture's size in points (pixels divided
// by the content scale). A missing picture gives an empty sprite (logged once per path).
#pragma once

#include <memory>
#include <string>

#include "engine/image/image.h"
#include "engine/scene/node.h"

namespace engine {

class Texture;

class Sprite : public Node {
 public:
  // Relative asset path, e.g. "back/Game/Masu.png".
  static Sprite* create(const std::string& path);
  static Sprite* createWithImage(const Image& image);
  static Sprite* createWithTexture(std::shared_ptr<Texture> texture);
  static Sprite* createEmpty();

  // Changes the picture and the content size to match.
  void setPicture(const std::string& path);
  void setTexture(std::shared_ptr<Texture> texture);
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  const std::string& picturePath() const { return path_; }
  void setFlippedX(bool f) { flipX_ = f; }

  Sprite();

 protected:
  void draw(DrawContext& ctx, const Affine& world, float opacity) override;

 private:
  std::shared_ptr<Texture> texture_;
  std::string path_;
  bool flipX_ = false;
};

}  // namespace engine
