// Records what a frame asks of the renderer (texture copies and rectangles, with a
// private copy of each texture's pixels as it is uploaded) and replays exactly those
// draws from textures made once: the cost of the pixels themselves, nothing else.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace draw_recorder {

// A texture as it was uploaded while recording.
struct TexturePixels {
    Uint32 format = 0;
    int width = 0;
    int height = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    std::vector<uint8_t> bytes;   // rows packed, 4 bytes a pixel
};

struct Draw {
    int texture = -1;             // index into Recording::textures; -1 for a rectangle
    SDL_Rect source{};
    bool wholeTexture = true;
    SDL_FRect target{};
    bool fill = false;            // for rectangles
    SDL_Color colour{};
};

struct Recording {
    std::vector<TexturePixels> textures;
    std::vector<Draw> draws;
};

// Textures must be made and uploaded while recording (draw the first frame on a new
// renderer), so their pixels are known; a copy from an unknown texture is counted.
void startRecording();
Recording stopRecording();
int unknownTextureCopies();

// The recorded draws, with their textures made once on the renderer.
class Replay {
public:
    Replay(const Recording& recording, SDL_Renderer* renderer);
    ~Replay();
    Replay(const Replay&) = delete;
    Replay& operator=(const Replay&) = delete;
    void draw() const;
    size_t drawCount() const { return draws_.size(); }

private:
    SDL_Renderer* renderer_;
    std::vector<SDL_Texture*> textures_;
    std::vector<Draw> draws_;
};

}  // namespace draw_recorder
