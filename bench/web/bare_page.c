/* The floor of the browser's first frame: SDL2 opens the page's canvas as a window,
 * clears it to the game's background grey, makes and draws eleven textures of blank
 * pixels of the sizes the game's first frame shows (six 480x480, five 304x304, as the
 * desktop's floor, bench/bare_window.cpp --pictures, does) and presents it, once, then
 * marks the time as the game's page does at its first frame. Built with the game's
 * toolchain, flags and libraries (web/web.cmake), so the difference is the game's own
 * start: its data, its decoding, its fonts and its text. */
#include <SDL.h>
#include <emscripten.h>

#include <stdint.h>
#include <stdlib.h>

static SDL_Renderer* renderer;

static const int pictureSides[] = {480, 480, 480, 480, 480, 480, 304, 304, 304, 304, 304};

static void drawBlankPictures(void)
{
    uint32_t* blank = malloc(480 * 480 * 4);
    if (!blank)
        return;
    for (int i = 0; i < 480 * 480; ++i)
        blank[i] = 0xff808080u;
    int x = 0;
    for (size_t i = 0; i < sizeof pictureSides / sizeof pictureSides[0]; ++i) {
        const int side = pictureSides[i];
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, side, side);
        if (!texture || SDL_UpdateTexture(texture, NULL, blank, side * 4) != 0)
            continue;
        const SDL_Rect where = {x, 0, side, side};
        SDL_RenderCopy(renderer, texture, NULL, &where);
        x += side / 4;
    }
    free(blank);
}

static void frame(void)
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    SDL_SetRenderDrawColor(renderer, 60, 60, 60, 255);
    SDL_RenderClear(renderer);
    drawBlankPictures();
    SDL_RenderPresent(renderer);
    EM_ASM(performance.mark('first-frame'));
    emscripten_cancel_main_loop();
}

int main(void)
{
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    const int width = EM_ASM_INT(return Module['canvas'].width);
    const int height = EM_ASM_INT(return Module['canvas'].height);
    SDL_Window* window = SDL_CreateWindow("Bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                          SDL_WINDOW_OPENGL);
    renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : NULL;
    if (!renderer)
        return 1;
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
