// Writes score1.jpg to score5.jpg into a folder: photo-like pictures of a given side
// (gradients under fine grain, so they compress as photos do), for the window, Windows
// and benchmark runs that play the game with ordinary large photos as its score pictures.
// Usage: make_photos FOLDER SIDE
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>

namespace {

bool writePhoto(const std::string& path, int side, unsigned seed)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, side, side, 24, SDL_PIXELFORMAT_RGB24);
    if (!surface)
        return false;
    std::mt19937 random(seed);
    for (int y = 0; y < side; ++y) {
        auto* row = static_cast<Uint8*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        for (int x = 0; x < side; ++x) {
            const int grain = static_cast<int>(random() % 48) - 24;
            const int base[3] = {x * 255 / side, y * 255 / side, (x + y + static_cast<int>(seed) * 97) % 256};
            for (int c = 0; c < 3; ++c)
                row[x * 3 + c] = static_cast<Uint8>(std::clamp(base[c] + grain, 0, 255));
        }
    }
    const bool written = IMG_SaveJPG(surface, path.c_str(), 90) == 0;
    SDL_FreeSurface(surface);
    return written;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 || std::atoi(argv[2]) <= 0) {
        std::fprintf(stderr, "usage: make_photos FOLDER SIDE\n");
        return 2;
    }
    for (int i = 1; i <= 5; ++i) {
        const std::string path = std::string(argv[1]) + "/score" + std::to_string(i) + ".jpg";
        if (!writePhoto(path, std::atoi(argv[2]), static_cast<unsigned>(i))) {
            std::fprintf(stderr, "make_photos: could not write %s: %s\n", path.c_str(), IMG_GetError());
            return 1;
        }
    }
    return 0;
}
