/*
 * Loads a texture the first time its path is asked for and answers later requests from a map. The
 * cache owns the textures, so callers must not destroy them, and it must be gone before the
 * renderer is.
 */
#include "engine/backends/sdl/sdl_image_cache.h"

#include <SDL_image.h>

#include <filesystem>

#include "platform/engine/log.h"

namespace engine {

SdlImageCache::SdlImageCache(SDL_Renderer* renderer, std::string contentDir)
    : renderer_(renderer), contentDir_(std::move(contentDir)) {}

SdlImageCache::~SdlImageCache() {
  for (auto& [path, texture] : textures_) {
    if (texture) SDL_DestroyTexture(texture);
  }
}

SDL_Texture* SdlImageCache::Get(const std::string& path) {
  // A null found here is a past failure, returned without another try.
  if (auto it = textures_.find(path); it != textures_.end()) return it->second;
  std::string file = (std::filesystem::path(contentDir_) / path).string();
  SDL_Texture* texture = IMG_LoadTexture(renderer_, file.c_str());
  if (texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  } else {
    // Remembered as missing, so a broken path costs one log line and not one per frame.
    Debug::LogWarning("Cannot load the image '" + file + "': " + IMG_GetError());
  }
  textures_.emplace(path, texture);
  return texture;
}

}  // namespace engine
