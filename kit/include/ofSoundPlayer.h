// A sound, either decoded whole into memory and played on a mixer channel of its
// own, or streamed: decoded from its file while it plays, as the mixer's one music.
// With no sound device the kit falls back to a silent driver, so every call stays
// harmless.
#pragma once

#include <memory>
#include <string>

class ofSoundPlayer {
public:
    ofSoundPlayer();
    ~ofSoundPlayer();
    ofSoundPlayer(const ofSoundPlayer&) = delete;
    ofSoundPlayer& operator=(const ofSoundPlayer&) = delete;

    // stream = false decodes the whole file now; stream = true only opens it and
    // decodes while playing. Before a window's first frame is on screen the load (and
    // play) is only noted, and carried out right after that frame; a file that fails
    // then is logged then, and getDuration() is 0 until it is loaded. The mixer has one music stream: a streamed player that
    // plays takes it over, and the streamed player that had it stops.
    bool load(const std::string& filename, bool stream = false);
    void unload();
    bool isLoaded() const;
    // Length of the sound in seconds; 0 when unloaded.
    double getDuration() const;

    void setLoop(bool loop);
    void play();                 // from the beginning
    void stop();
    bool isPlaying() const;      // false when stopped or never loaded

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// Closes the sound device; the run loop calls it after the application is destroyed.
// Streamed players lose their stream with it and are unloaded; others keep their sound.
void ofSoundShutdown();
