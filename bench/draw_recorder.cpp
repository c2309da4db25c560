// The recorder stands in front of a few SDL render functions: the benchmark program
// defines them itself, so the kit's calls reach these first and are passed on to SDL
// unchanged. Outside a recording the only extra cost is one branch per call.
#include "draw_recorder.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace draw_recorder {
namespace {

// Everything the wrappers below share. The textures in recording_ and textureIndex belong
// together: each index points into that vector, so entries there are appended and not removed.
struct State {
    bool recording = false;
    Recording recording_;
    std::unordered_map<SDL_Texture*, int> textureIndex;   // live texture -> its pixels
    SDL_Color drawColour{255, 255, 255, 255};
    int unknownCopies = 0;
};

// Built on first use, so an SDL call made while other static objects are still being set up finds
// it ready.
State& state()
{
    static State s;
    return s;
}

// RTLD_NEXT looks in the libraries loaded after the caller's own object, so the lookup finds SDL's
// function and not the wrapper of the same name here, which would call itself forever. Each
// wrapper keeps the result in a static, so the search runs once per function.
template <typename Function>
Function real(const char* name)
{
    void* found = dlsym(RTLD_NEXT, name);
    if (!found) {
        std::fprintf(stderr, "draw_recorder: %s not found in SDL\n", name);
        // Without the real function the call cannot be passed on, so there is nothing to go on
        // with.
        std::abort();
    }
    return reinterpret_cast<Function>(found);
}

// Copies an upload into the texture's private pixels. Assumes 4 bytes a pixel, which holds because
// SDL_CreateTexture below indexes no other formats; textures without an index are skipped. A null
// rect means the whole texture.
void recordUpload(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch)
{
    auto found = state().textureIndex.find(texture);
    if (found == state().textureIndex.end() || !pixels)
        return;
    TexturePixels& shadow = state().recording_.textures[found->second];
    SDL_Rect area = rect ? *rect : SDL_Rect{0, 0, shadow.width, shadow.height};
    for (int row = 0; row < area.h; ++row) {
        // The source steps by the caller's pitch, which may include padding, while the shadow's
        // rows are packed. For a 4x1 area at x 2, y 3 in a texture 10 wide, row 0 lands at byte (3
        // * 10 + 2) * 4 = 128 and takes 16 bytes.
        const auto* from = static_cast<const uint8_t*>(pixels) + static_cast<size_t>(row) * pitch;
        uint8_t* to = shadow.bytes.data() + (static_cast<size_t>(area.y + row) * shadow.width + area.x) * 4;
        std::memcpy(to, from, static_cast<size_t>(area.w) * 4);
    }
}

}  // namespace

void startRecording()
{
    state().recording = true;
    // Only the draws are dropped. Textures stay, since a later frame may draw pictures that were
    // uploaded during an earlier recording.
    state().recording_.draws.clear();
}

Recording stopRecording()
{
    state().recording = false;
    // Returns a copy, so the pixels and their indexes remain here for the next recording.
    return state().recording_;
}

// A running total over all recordings; startRecording does not reset it.
int unknownTextureCopies()
{
    return state().unknownCopies;
}

// The calls here and in draw() pass through the wrappers below too, so a replay made or drawn
// during a recording would itself be recorded. The renderer is borrowed and must outlive the
// replay.
Replay::Replay(const Recording& recording, SDL_Renderer* renderer) : renderer_(renderer), draws_(recording.draws)
{
    for (const TexturePixels& pixels : recording.textures) {
        SDL_Texture* texture =
            SDL_CreateTexture(renderer, pixels.format, SDL_TEXTUREACCESS_STATIC, pixels.width, pixels.height);
        if (texture) {
            SDL_UpdateTexture(texture, nullptr, pixels.bytes.data(), pixels.width * 4);
            SDL_SetTextureBlendMode(texture, pixels.blend);
        }
        // A failed texture is kept as null, so that the positions still match Draw::texture.
        textures_.push_back(texture);
    }
}

Replay::~Replay()
{
    for (SDL_Texture* texture : textures_)
        if (texture)
            SDL_DestroyTexture(texture);
}

void Replay::draw() const
{
    for (const Draw& draw : draws_) {
        if (draw.texture >= 0) {
            SDL_RenderCopyF(renderer_, textures_[draw.texture], draw.wholeTexture ? nullptr : &draw.source,
                            &draw.target);
            continue;
        }
        SDL_SetRenderDrawColor(renderer_, draw.colour.r, draw.colour.g, draw.colour.b, draw.colour.a);
        if (draw.fill)
            SDL_RenderFillRectF(renderer_, &draw.target);
        else
            SDL_RenderDrawRectF(renderer_, &draw.target);
    }
}

}  // namespace draw_recorder

using draw_recorder::state;

extern "C" {

SDL_Texture* SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h)
{
    // The static is filled on the first call only; later calls go straight to SDL.
    static auto next = draw_recorder::real<decltype(&SDL_CreateTexture)>("SDL_CreateTexture");
    SDL_Texture* texture = next(renderer, format, access, w, h);
    if (texture && state().recording && SDL_BYTESPERPIXEL(format) == 4) {
        auto& textures = state().recording_.textures;
        draw_recorder::TexturePixels shadow{format, w, h, SDL_BLENDMODE_NONE,
                                            std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
        textures.push_back(std::move(shadow));
        // Assigning also replaces the index of an earlier texture that had this address.
        state().textureIndex[texture] = static_cast<int>(textures.size()) - 1;
    } else if (texture) {
        state().textureIndex.erase(texture);   // a reused address is a different texture
    }
    return texture;
}

int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch)
{
    static auto next = draw_recorder::real<decltype(&SDL_UpdateTexture)>("SDL_UpdateTexture");
    if (state().recording)
        draw_recorder::recordUpload(texture, rect, pixels, pitch);
    return next(texture, rect, pixels, pitch);
}

// Pixels written into a locked texture count when it is unlocked, as an upload would.
namespace {
struct LockedTexture {
    SDL_Rect area;
    bool whole = true;
    void* pixels = nullptr;
    int pitch = 0;
};
std::unordered_map<SDL_Texture*, LockedTexture>& lockedTextures()
{
    static std::unordered_map<SDL_Texture*, LockedTexture> locked;
    return locked;
}
}  // namespace

int SDL_LockTexture(SDL_Texture* texture, const SDL_Rect* rect, void** pixels, int* pitch)
{
    static auto next = draw_recorder::real<decltype(&SDL_LockTexture)>("SDL_LockTexture");
    const int result = next(texture, rect, pixels, pitch);
    // The pixels are not written yet at this point, so only the place to read them from is noted.
    // A whole lock leaves the area empty and relies on the flag.
    if (result == 0 && state().recording)
        lockedTextures()[texture] = LockedTexture{rect ? *rect : SDL_Rect{}, rect == nullptr, *pixels, *pitch};
    return result;
}

void SDL_UnlockTexture(SDL_Texture* texture)
{
    static auto next = draw_recorder::real<decltype(&SDL_UnlockTexture)>("SDL_UnlockTexture");
    auto found = lockedTextures().find(texture);
    if (found != lockedTextures().end()) {
        const LockedTexture& lock = found->second;
        // Must come before the real unlock, after which SDL may take the pixel memory back.
        draw_recorder::recordUpload(texture, lock.whole ? nullptr : &lock.area, lock.pixels, lock.pitch);
        lockedTextures().erase(found);
    }
    next(texture);
}

int SDL_SetTextureBlendMode(SDL_Texture* texture, SDL_BlendMode blendMode)
{
    static auto next = draw_recorder::real<decltype(&SDL_SetTextureBlendMode)>("SDL_SetTextureBlendMode");
    auto found = state().textureIndex.find(texture);
    if (state().recording && found != state().textureIndex.end())
        state().recording_.textures[found->second].blend = blendMode;
    return next(texture, blendMode);
}

int SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a)
{
    static auto next = draw_recorder::real<decltype(&SDL_SetRenderDrawColor)>("SDL_SetRenderDrawColor");
    // Kept outside recordings as well, because a recorded rectangle may use a colour set before
    // the recording began.
    state().drawColour = SDL_Color{r, g, b, a};
    return next(renderer, r, g, b, a);
}

int SDL_RenderCopyF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect* target)
{
    static auto next = draw_recorder::real<decltype(&SDL_RenderCopyF)>("SDL_RenderCopyF");
    if (state().recording) {
        auto found = state().textureIndex.find(texture);
        // A copy without a target has no rectangle to replay, so it is counted along with the
        // unknown textures.
        if (found == state().textureIndex.end() || !target) {
            state().unknownCopies++;
        } else {
            draw_recorder::Draw draw;
            draw.texture = found->second;
            draw.wholeTexture = source == nullptr;
            draw.source = source ? *source : SDL_Rect{};
            draw.target = *target;
            state().recording_.draws.push_back(draw);
        }
    }
    return next(renderer, texture, source, target);
}

// Leaves Draw::texture at -1, which is how Replay::draw tells a rectangle from a copy. The colour
// is stored with each rectangle, so colour changes need no entry of their own.
static void recordRectangle(const SDL_FRect* rect, bool fill)
{
    if (!state().recording || !rect)
        return;
    draw_recorder::Draw draw;
    draw.target = *rect;
    draw.fill = fill;
    draw.colour = state().drawColour;
    state().recording_.draws.push_back(draw);
}

int SDL_RenderDrawRectF(SDL_Renderer* renderer, const SDL_FRect* rect)
{
    static auto next = draw_recorder::real<decltype(&SDL_RenderDrawRectF)>("SDL_RenderDrawRectF");
    recordRectangle(rect, false);
    return next(renderer, rect);
}

int SDL_RenderFillRectF(SDL_Renderer* renderer, const SDL_FRect* rect)
{
    static auto next = draw_recorder::real<decltype(&SDL_RenderFillRectF)>("SDL_RenderFillRectF");
    recordRectangle(rect, true);
    return next(renderer, rect);
}

}  // extern "C"
