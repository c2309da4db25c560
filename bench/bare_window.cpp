// The floor for start-up and memory: a plain SDL program that opens the same window
// and renderer the game gets, clears, presents once and quits. Nothing of the kit or
// the game is linked, so every cost above this one is the game's own.
// With --stay it keeps the window, clears and presents again whenever the window
// changes, and quits on Escape: the floor for a window that is resized.
// With --pictures its one frame also draws as many pictures of the same sizes as the
// game's first frame (made from blank pixels, nothing decoded): the floor of a frame
// that shows them at all.
#include <SDL.h>

#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The same choice of renderer as the kit: OpenGL unless SDL_RENDER_DRIVER says
// otherwise, accelerated with vsync, software when that cannot be had.
SDL_Renderer* openRenderer(SDL_Window* window)
{
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    return renderer ? renderer : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// The pictures of the game's first frame at 1920x1080: five empty slots and the turn
// button, 480 pixels square, and five score pictures, 304 square.
constexpr int kPictureSides[] = {480, 480, 480, 480, 480, 480, 304, 304, 304, 304, 304};

void drawBlankPictures(SDL_Renderer* renderer)
{
    std::vector<uint32_t> blank(480 * 480, 0xff808080u);
    int x = 0;
    for (int side : kPictureSides) {
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, side, side);
        if (!texture || SDL_UpdateTexture(texture, nullptr, blank.data(), side * 4) != 0)
            continue;
        const SDL_Rect where{x, 0, side, side};
        SDL_RenderCopy(renderer, texture, nullptr, &where);
        x += side / 4;
    }
}

void clearAndPresent(SDL_Renderer* renderer, bool withPictures = false)
{
    SDL_SetRenderDrawColor(renderer, 60, 60, 60, 255);
    SDL_RenderClear(renderer);
    if (withPictures)
        drawBlankPictures(renderer);
    SDL_RenderPresent(renderer);
}

void stayUntilEscape(SDL_Renderer* renderer)
{
    SDL_Event event;
    while (SDL_WaitEvent(&event)) {
        if (event.type == SDL_QUIT || (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE))
            return;
        if (event.type == SDL_WINDOWEVENT)
            clearAndPresent(renderer);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Bare Window", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1920, 1080,
                                          SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window ? openRenderer(window) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    const std::string option = argc > 1 ? argv[1] : "";
    clearAndPresent(renderer, option == "--pictures");
    // The same words the kit's run loop prints after its first frame, so the runner
    // times both programs by one line.
    std::fprintf(stderr, "[notice] bare_window: stopping after 1 frames\n");
    if (option == "--stay")
        stayUntilEscape(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
