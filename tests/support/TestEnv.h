#pragma once
// The state every test class starts from: a fresh temp program folder with its
// log folders, the PC clock, recording message boxes and the fakes of the
// platform layers. Tests that change globals restore them through here.
#include <QByteArray>
#include <QString>
#include <functional>

class RecordingPresenter;

namespace testing_support {

// Called before every test class (and after the last one).
void resetEnvironment();
// Adds a step to resetEnvironment (fakes of a layer, globals of a unit).
// Use from a support file: static const int r = testing_support::addResetHook([]{ ... });
int addResetHook(std::function<void()> hook);

// The temp program folder of the running class (ends with "/").
QString programDir();
// Writes a file of the program folder (name relative to it), making its folder.
void writeProgramFile(const QString &name, const QByteArray &bytes);
// The message boxes shown since the class started.
RecordingPresenter &messages();

} // namespace testing_support
