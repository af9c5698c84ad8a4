#pragma once
// One sender per receipt printer. A print composes its bytes (or pages) on the
// window's thread and hands them over as a job; the printer's own thread sends
// its jobs one after another in the order they came, with every try and pause
// of the printing, so the window never waits for a printer. A printer that
// failed a job is tried again with the next one.
#include <QString>
#include <functional>

class QObject;

struct TPrintJob
{
    int Printer = 0;  // 0 to 3
    QString OrderNo;  // the order's number, for the notice of a failed job
    QString Tail;     // the end of the job's log lines: "[iPrt]:sOrdNo,PRT_NUM:i,COM:name"
    // The port object the job writes through, when it is one of the program's
    // own: it is handed to the printer's thread while the printer has jobs and
    // comes back to the window's thread when it has none.
    QObject *Device = nullptr;
    // Runs on the printer's thread; true when the printer took the whole job.
    std::function<bool()> Send;
    // The answer on the window's thread, queued, in place of gPrintJobDone:
    // for the work on a printer that prints no order (its connection, its
    // test page). The printer has no job left by then unless another was
    // queued behind this one.
    std::function<void(bool Ok)> Done;
};

// Queues the job behind the printer's earlier jobs and returns at once.
void proc_QueuePrintJob(TPrintJob Job);

// Whether printer i has a job queued or being sent: its port objects belong
// to its thread meanwhile.
bool func_PrinterSending(int i);

// Whether every printer has sent all its jobs.
bool func_PrintQueuesIdle();

// Waits up to WaitMs for the printers to send what they hold, then logs each
// job that is left ("PRT_LEFT" + its tail), drops them and ends the printers'
// threads; the port objects of those that ended are back on the window's
// thread afterwards. The step a printer is in (a pause, a connect, a write, a question to the
// print system) gets kPrintStopStepMs past WaitMs to see the stop; a thread
// that has not ended by then (a print system that does not answer) is left
// to end by itself and logged ("PRT_THREAD_LEFT" with the printer), and the
// objects its job may still use go with proc_WhenPrinterEnds.
constexpr int kPrintStopStepMs = 250;
void proc_StopPrintQueues(int WaitMs);

// Runs Release (freeing printer i's port objects) now, or, when the last
// stop left printer i's thread running, on the window's thread once that
// thread has ended.
void proc_WhenPrinterEnds(int i, std::function<void()> Release);

// The printers' threads left running by stops that have not ended yet.
int func_PrintersLeftRunning();

// On a printer's thread: the program is stopping its printers, so a long
// wait ends now. False on any other thread.
bool func_PrintStopAsked();

// On a printer's thread, the last moment a job can be dropped (right before
// its bytes or pages go to the print system or the port): false when the
// printers are stopping (the stop logged the job as left, "PRT_LEFT"), so
// it must not print; else true, and a stop from now on counts the job as
// printing rather than left. True on any other thread.
bool func_PrintJobGoesOut();

// How many times the printers were stopped so far (window's thread). An
// answer that comes on the window's thread after a stop that came after its
// job was queued finds the printers' objects released: it hands the record
// none (proc_KeepPrinterObject).
quint64 func_PrintStopsMade();

// A pause on a printer's thread that ends early when the printers stop.
void proc_PrintPause(int Ms);

// Where each job's result goes, on the window's thread: printer, whether it
// printed, the order number.
extern std::function<void(int Printer, bool Ok, const QString &OrderNo)> gPrintJobDone;
// Tests: runs on a printer's thread in func_PrintJobGoesOut, between its
// check that the printers are not stopping and the job's start.
extern std::function<void()> gPrintJobGoingOut;
