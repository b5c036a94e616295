// One texture per picture file, shared by every sprite that shows it.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/renderer.h"

namespace engine {

class Files;

class TextureCache {
 public:
  TextureCache(Renderer& renderer, const Files& files) : renderer_(renderer), files_(files) {}

  // Null when the picture is missing or does not decode; logged once per path.
  std::shared_ptr<Texture> get(const std::string& relativePath);
  std::shared_ptr<Texture> fromImage(const Image& image) { return renderer_.createTexture(image); }
  void clear() { textures_.clear(); }

 private:
  Renderer& renderer_;
  const Files& files_;
  std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace engine
