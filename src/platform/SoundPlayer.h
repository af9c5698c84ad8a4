#pragma once
// Plays the program's alert sounds (WAVE<n> from the resources). Playing
// never waits for the sound to end; a new sound replaces the one playing.
#include <QMap>
#include <QPointer>
#include <QString>

class QSoundEffect;

class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;
    // Starts sound number n and returns at once.
    virtual void play(int number) = 0;
};

// The player in use (the QtMultimedia one unless a test installed another).
SoundPlayer &soundPlayer();
// Installs a player (not owned); nullptr restores the QtMultimedia one.
void setSoundPlayer(SoundPlayer *player);

// Resource path of sound number n (":/sounds/WAVE<n>.wav"), empty when the
// program carries no such sound.
QString soundResourcePath(int number);

// QSoundEffect on the resources; without an audio output it logs and skips,
// a number without a resource gives the system's default beep.
class QtSoundPlayer : public SoundPlayer
{
public:
    ~QtSoundPlayer() override;
    void play(int number) override;

private:
    // One effect per sound, created on first use and kept here, so no object
    // outlives its owner or piles up per call.
    QMap<int, QPointer<QSoundEffect>> m_effects;
};
