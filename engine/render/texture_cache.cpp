#include "engine/render/texture_cache.h"

#include "engine/base/log.h"
#include "engine/platform/files.h"

namespace engine {

std::shared_ptr<Texture> TextureCache::get(const std::string& relativePath) {
  auto it = textures_.find(relativePath);
  if (it != textures_.end()) return it->second;
  std::shared_ptr<Texture> texture;
  Image image;
  const std::string path = files_.assetPath(relativePath);
  // The decoder has already said why a picture failed, naming the path.
  if (images::loadFile(path, image)) {
    texture = renderer_.createTexture(image);
    if (!texture) logLine("picture could not become a texture: " + path);
  }
  // A failed path is remembered too, so it is reported once and not retried every frame.
  textures_.emplace(relativePath, texture);
  return texture;
}

}  // namespace engine
