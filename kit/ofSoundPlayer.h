// A sound decoded whole into memory and played on a mixer channel of its own.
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

    // stream is accepted for compatibility; the whole file is always decoded at load.
    bool load(const std::string& filename, bool stream = false);
    void unload();
    bool isLoaded() const;
    // Length of the decoded sound in seconds at the device's rate; 0 when unloaded.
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
void ofSoundShutdown();
