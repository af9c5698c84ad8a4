#pragma once
// The state every test class starts from: a fresh temp program folder with its
// log folders, the PC clock, recording message boxes and the fakes of the
// platform layers. Tests that change globals restore them through here.
#include <QByteArray>
#include <QPoint>
#include <QString>
#include <qnamespace.h>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

class RecordingPresenter;

class QWidget;

namespace testing_support {

// Called before every test class (and after the last one).
void resetEnvironment();
// Adds a step to resetEnvironment (fakes of a layer, globals of a unit).
// Use from a support file: static const int r = testing_support::addResetHook([]{ ... });
int addResetHook(std::function<void()> hook);

// Installs a hook (a global std::function the program calls) or a value a
// test may set (a shorter time limit) for the rest of the enclosing test and
// puts back the one before when the test ends, also when a failed check
// leaves it early: a lambda that captures the test's locals must never be
// called by a later test.
//   testing_support::ScopedHook login(gLoginStep, [&] { ++calls; return true; });
template <typename Hook>
class ScopedHook
{
public:
    ScopedHook(Hook &global, std::type_identity_t<Hook> hook)
        : m_global(global), m_saved(std::exchange(global, std::move(hook)))
    {
    }
    ~ScopedHook() { m_global = std::move(m_saved); }
    ScopedHook(const ScopedHook &) = delete;
    ScopedHook &operator=(const ScopedHook &) = delete;

private:
    Hook &m_global;
    Hook m_saved;
};

// The temp program folder of the running class (ends with "/").
QString programDir();
// Writes a file of the program folder (name relative to it), making its folder.
void writeProgramFile(const QString &name, const QByteArray &bytes);
// The message boxes shown since the class started.
RecordingPresenter &messages();

// A press and release that arrive while a request runs: posted now,
// delivered when the program next processes events.
void queueClick(QWidget *w);

// Input as the window system hands it over: queued now for the widget's
// window (shown), delivered when the program next processes events, after
// anything posted before. A press and release of the left button over the
// centre of w, or over the point at of w (twice: a double click); a press and
// release of a key to the window's focus widget.
void queueWindowSystemClick(QWidget *w, int clicks = 1, std::optional<QPoint> at = std::nullopt);
void queueWindowSystemKey(QWidget *w, Qt::Key key, const QString &text = QString());
// Processes events until the window system's queue is empty.
void deliverWindowSystemQueue();

} // namespace testing_support
