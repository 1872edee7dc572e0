/*
 * Loads picture files into a PixelImage and writes one out as PNG, both as tightly packed RGBA
 * bytes, row after row with no padding. Failures come back as values: an empty optional with the
 * reason in `error` when the caller gave one, or a returned message that is empty on success.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/engine/window.h"

namespace engine {

Color PixelImage::At(int x, int y) const {
  // x and y are used as given, so they must lie inside the image. With width 10, the pixel (3, 2)
  // starts at byte (2 * 10 + 3) * 4 = 92.
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

std::optional<PixelImage> LoadPicture(const std::string& path, std::string* error) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    if (error) *error = IMG_GetError();
    return std::nullopt;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    if (error) *error = SDL_GetError();
    return std::nullopt;
  }
  PixelImage image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  // Copied row by row because SDL may pad its rows: pitch can exceed w * 4, while the image keeps
  // no padding.
  for (int row = 0; row < rgba->h; ++row) {
    std::memcpy(&image.rgba[static_cast<size_t>(row) * rgba->w * 4],
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

std::string SavePicture(const PixelImage& image, const std::string& path) {
  // SDL only reads the pixels through the surface; the image stays as it is.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                         image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return std::string("cannot make a picture: ") + SDL_GetError();
  std::string error;
  if (IMG_SavePNG(surface, path.c_str()) != 0) {
    error = "cannot write '" + path + "': " + IMG_GetError();
  }
  SDL_FreeSurface(surface);
  return error;
}

}  // namespace engine
