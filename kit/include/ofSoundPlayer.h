// A sound streamed: decoded from its file while it plays, as the mixer's one music, so
// that loading it holds back nothing (decoding a track whole would hold back the first
// frame). With no sound device the kit falls back to a silent driver, so every call
// stays harmless.
#pragma once

#include <memory>
#include <string>

class ofSoundPlayer {
public:
    ofSoundPlayer();
    ~ofSoundPlayer();
    ofSoundPlayer(const ofSoundPlayer&) = delete;
    ofSoundPlayer& operator=(const ofSoundPlayer&) = delete;

    // Opens the file, to decode it while it plays. A file that is missing, that does not
    // begin as its name says (.mp3, .wav) or that holds no sound fails with a log line.
    // Before a window's first frame is on screen the load (and play) is only noted, and
    // carried out right after that frame; a file that fails then is logged then, and
    // getDuration() is 0 until it is loaded. The mixer has one music stream: a player
    // that plays takes it over, and the player that had it stops.
    bool load(const std::string& filename);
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
// Players lose their stream with it and are unloaded.
void ofSoundShutdown();
