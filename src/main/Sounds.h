#pragma once
// Alert sounds: every sound of the program goes through proc_playsound.

// Plays sound iIdx (WAVE<iIdx>) unless MuteSound of gUserSet is other than
// "0". Returns at once: the sound is started by a queued call on the
// user-interface thread, which checks the mute switch again first.
void proc_playsound(int iIdx);
