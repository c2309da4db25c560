/* The floor of the browser's first frame: SDL2 opens the page's canvas as a window,
 * clears it to the game's background grey and presents it, once, then marks the time
 * as the game's page does at its first frame. Built with the game's toolchain, flags
 * and libraries (web/web.cmake), so the difference is the game's own start. */
#include <SDL.h>
#include <emscripten.h>

static SDL_Renderer* renderer;

static void frame(void)
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    SDL_SetRenderDrawColor(renderer, 60, 60, 60, 255);
    SDL_RenderClear(renderer);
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
