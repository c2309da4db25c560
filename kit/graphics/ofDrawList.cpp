// The draw list: recording drawing calls for the current target, comparing two frames
// and drawing a list. The only place where copies and rectangles reach SDL's renderer.
#include "graphics/ofDrawList.h"

#include <SDL.h>

namespace {

ofRecording& recording()
{
    return ofGetRenderContext().recording;
}

// Only the target that was current when recording began is recorded: a canvas made
// while a frame is being recorded draws into itself at once, as always.
ofDrawList* listRecordingNow()
{
    const ofRecording& now = recording();
    if (!now.list || now.generation != ofGetRenderContext().target.generation)
        return nullptr;
    return now.list;
}

void draw(const ofDrawCommand& command, SDL_Renderer* renderer)
{
    const SDL_FRect destination{command.destination.x, command.destination.y, command.destination.width,
                                command.destination.height};
    if (command.kind == ofDrawCommand::Kind::copy) {
        const SDL_Rect source{command.source.x, command.source.y, command.source.width, command.source.height};
        SDL_RenderCopyF(renderer, command.texture, command.wholeTexture ? nullptr : &source, &destination);
        return;
    }
    SDL_SetRenderDrawColor(renderer, command.color.r, command.color.g, command.color.b, command.color.a);
    if (command.kind == ofDrawCommand::Kind::fillRect)
        SDL_RenderFillRectF(renderer, &destination);
    else
        SDL_RenderDrawRectF(renderer, &destination);
}

void submit(const ofDrawCommand& command)
{
    if (ofDrawList* list = listRecordingNow())
        list->commands.push_back(command);
    else if (SDL_Renderer* renderer = ofGetRenderContext().target.renderer)
        draw(command, renderer);
}

// A text's glyphs share one owner: it is kept once, not once a glyph.
void keepOwner(const std::shared_ptr<const void>& owner)
{
    ofDrawList* list = listRecordingNow();
    if (list && owner && (list->owners.empty() || list->owners.back() != owner))
        list->owners.push_back(owner);
}

}  // namespace

bool ofDrawCommand::operator==(const ofDrawCommand& other) const
{
    return kind == other.kind && textureId == other.textureId && wholeTexture == other.wholeTexture &&
           (wholeTexture || source == other.source) && destination == other.destination && color == other.color;
}

bool ofDrawList::sameFrameAs(const ofDrawList& other) const
{
    return background == other.background && commands == other.commands;
}

void ofDrawList::clear()
{
    commands.clear();
    owners.clear();
}

void ofBeginRecording(ofDrawList& list)
{
    list.clear();
    list.background = ofGetRenderContext().background;
    recording() = ofRecording{&list, ofGetRenderContext().target.generation};
}

void ofEndRecording()
{
    recording() = ofRecording{};
}

void ofSubmitCopy(const ofTextureRef& texture, const ofIntRect* source, const ofRectangle& destination)
{
    if (!texture.texture)
        return;
    ofDrawCommand command;
    command.kind = ofDrawCommand::Kind::copy;
    command.textureId = texture.id;
    command.wholeTexture = source == nullptr;
    if (source)
        command.source = *source;
    command.destination = destination;
    command.texture = texture.texture;
    keepOwner(texture.owner);
    submit(command);
}

void ofSubmitRectangle(const ofRectangle& rect, bool fill, ofDrawColor color)
{
    ofDrawCommand command;
    command.kind = fill ? ofDrawCommand::Kind::fillRect : ofDrawCommand::Kind::outlineRect;
    command.destination = rect;
    command.color = color;
    submit(command);
}

namespace {

// SDL's GL renderers remember which texture their last copy bound, and bind another only
// when a copy names a different one. Setting a texture's scale mode, as pictures do while
// a frame is recorded, binds that texture behind the renderer's back: a frame whose first
// copy comes from the texture the previous frame's last copy used would draw from the
// wrong one (a phone's frame starts and ends with the small font's glyphs). Binding and
// unbinding that texture through SDL makes the renderer forget, so the first copy binds.
void forgetBoundTexture(const ofDrawList& list)
{
    for (const ofDrawCommand& command : list.commands) {
        if (command.kind != ofDrawCommand::Kind::copy || !command.texture)
            continue;
        if (SDL_GL_BindTexture(command.texture, nullptr, nullptr) == 0)
            SDL_GL_UnbindTexture(command.texture);
        return;
    }
}

}  // namespace

void ofDrawListOn(const ofDrawList& list, SDL_Renderer* renderer)
{
    if (!renderer)
        return;
    forgetBoundTexture(list);
    SDL_SetRenderDrawColor(renderer, list.background.r, list.background.g, list.background.b, 255);
    SDL_RenderClear(renderer);
    for (const ofDrawCommand& command : list.commands)
        draw(command, renderer);
}
