#pragma once
// Textures of the image files sprites and UI images name, loaded once each.

#include <SDL.h>

#include <string>
#include <unordered_map>

namespace engine {

class SdlImageCache {
 public:
  SdlImageCache(SDL_Renderer* renderer, std::string contentDir);
  ~SdlImageCache();
  SdlImageCache(const SdlImageCache&) = delete;
  SdlImageCache& operator=(const SdlImageCache&) = delete;

  // The texture for a path under the content folder; nullptr (logged once) if it can't be read.
  SDL_Texture* Get(const std::string& path);

 private:
  SDL_Renderer* renderer_;
  std::string contentDir_;
  std::unordered_map<std::string, SDL_Texture*> textures_;
};

}  // namespace engine
