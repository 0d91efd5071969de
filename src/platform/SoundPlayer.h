#pragma once
// WAV playback: asynchronous, a new sound replaces the playing one, a default sound when
// the file is missing.
#include <QString>

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void play(const QString& fileName) = 0;
    virtual void stop() = 0;
};
